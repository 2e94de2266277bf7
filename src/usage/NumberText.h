#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The texts in which figures are stored and shown, and how texts become
// figures again. `decimal` is the user's locale's decimal separator.
namespace NumberText {

// A stored number: blanks around it, an optional sign, digits, an optional
// fraction after a point or `decimal`, an optional exponent; rounded half to
// even. Empty when the text is no such number or the value leaves the range.
std::optional<std::int32_t> readInt32(const std::string& text, const std::string& decimal);
std::optional<std::int16_t> readInt16(const std::string& text, const std::string& decimal);
// The same stored number unrounded.
std::optional<double> readNumber(const std::string& text, const std::string& decimal);

// The number that leads a setup field's text, 0 when none does: leading
// spaces, an optional sign, digits with at most one point (or `decimal`), an
// optional exponent; reading stops at the first character that does not fit.
double readField(const std::string& text, const std::string& decimal);

// Plain decimal digits, a leading minus when negative.
std::string integer(std::int64_t value);

// A computed figure: at most 15 significant digits, no trailing zeros, a
// point as decimal mark whatever the locale, never an exponent.
std::string product(double value);

// "#0.0": one decimal place, rounded to the nearest tenth, with `decimal`.
std::string tenths(double value, const std::string& decimal);

// "00": at least two digits, a leading minus when negative.
std::string twoDigits(std::int32_t value);

// Hours, minutes and seconds in "00" joined by ':', as in 15:00:00.
std::string timeText(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);

// Figures are 32-bit; sums and differences are taken wide and a
// result beyond the range stops at its edge rather than wrapping.
std::int32_t clampToInt32(std::int64_t value);

} // namespace NumberText
