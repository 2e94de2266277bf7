#pragma once

#include <cstdint>

// The key filter of the setup fields: keeps the ten digits, the point,
// Backspace (8) and Enter (13); sets every other code to 0, which drops the key.
void ChkNumKey(std::int16_t& KeyAscii);
