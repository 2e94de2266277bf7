/*
 * Filters in place through the reference: 'A' (65) becomes 0, '7' stays 55.
 */
#include "Module1.h"

void ChkNumKey(std::int16_t& KeyAscii)
{
    if (KeyAscii >= '0' && KeyAscii <= '9')
        return;
    if (KeyAscii == '.' || KeyAscii == 8 || KeyAscii == 13)
        return;
    KeyAscii = 0;
}
