#pragma once

#include <cstdint>
#include <string_view>

// The key filter of the setup fields: keeps the ten digits, the point, the
// locale's decimal separator (its code, from decimalKey), Backspace (8) and
// Enter (13); sets every other code to 0, which drops the key.
void ChkNumKey(std::int16_t& KeyAscii, std::int16_t decimalKey = '.');

// The code by which the filter knows the locale's decimal separator (UTF-8):
// the one character of the single-byte set it is, or else the point, so
// that a separator no key types still leaves the point.
std::int16_t decimalKey(std::string_view decimal);
