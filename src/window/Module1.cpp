#include "Module1.h"

void ChkNumKey(std::int16_t& KeyAscii, std::int16_t decimalKey)
{
    if (KeyAscii >= '0' && KeyAscii <= '9')
        return;
    if (KeyAscii == '.' || KeyAscii == decimalKey || KeyAscii == 8 || KeyAscii == 13)
        return;
    KeyAscii = 0;
}

std::int16_t decimalKey(std::string_view decimal)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(decimal[i]); };
    if (decimal.size() == 1 && byte(0) >= 0x20 && byte(0) < 0x80)
        return static_cast<std::int16_t>(byte(0));
    // Two bytes of UTF-8 that stand for U+00A0 to U+00FF.
    if (decimal.size() == 2 && (byte(0) == 0xC2 || byte(0) == 0xC3) && (byte(1) & 0xC0) == 0x80) {
        const int code = ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        if (code >= 0xA0)
            return static_cast<std::int16_t>(code);
    }
    return '.';
}
