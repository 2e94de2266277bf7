#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace NumberText {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The caller keeps `pos` inside the text. An empty `decimal` must be ruled out, since comparing
// zero characters succeeds at any position.
bool decimalAt(const std::string& text, std::size_t pos, const std::string& decimal)
{
    if (text[pos] == '.')
        return true;
    return !decimal.empty() && text.compare(pos, decimal.size(), decimal) == 0;
}

struct Scan {
    std::string normal; // the number as from_chars reads it: '.' for the mark, no '+'
    std::size_t end = 0;
    bool hasDigits = false;
};

// Reads sign, digits, one decimal mark, digits and an exponent from `pos` on.
Scan scanNumber(const std::string& text, std::size_t pos, const std::string& decimal)
{
    Scan s;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        if (text[pos] == '-')
            s.normal += '-';
        ++pos;
    }
    bool seenMark = false;
    while (pos < text.size()) {
        if (isDigit(text[pos])) {
            s.normal += text[pos++];
            s.hasDigits = true;
        } else if (!seenMark && decimalAt(text, pos, decimal)) {
            seenMark = true;
            s.normal += '.';
            // A separator may take several bytes, and the scan has to step over the whole of it.
            pos += text[pos] == '.' ? 1 : decimal.size();
        } else {
            break;
        }
    }
    // An 'e' belongs to the number just when a digit follows it or its sign. "5e3" is taken whole;
    // "5e" ends before the 'e', so readField gives 5 and readStored gives nothing.
    if (s.hasDigits && pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t p = pos + 1;
        std::string exponent = "e";
        if (p < text.size() && (text[p] == '+' || text[p] == '-'))
            exponent += text[p++];
        if (p < text.size() && isDigit(text[p])) {
            while (p < text.size() && isDigit(text[p]))
                exponent += text[p++];
            s.normal += exponent;
            pos = p;
        }
    }
    s.end = pos;
    return s;
}

// from_chars says out of range both beyond the largest double and nearer to 0
// than the smallest; the decimal order of the leading digit tells which.
bool belowOne(const std::string& normal)
{
    const std::size_t ePos = std::min(normal.find('e'), normal.size());
    const std::size_t point = std::min(normal.find('.'), ePos);
    const std::size_t lead = normal.find_first_of("123456789");
    // No nonzero digit before the exponent: the number is 0 whatever the exponent says.
    if (lead >= ePos)
        return true;
    // The order is the n in 0.d... times ten to the n: "123" has 3, "0.001" has 1 + 1 - 4 = -2.
    // With exponents, "12e-400" comes to 2 - 400 = -398, an underflow, and "1e400" to 1 + 400 =
    // 401, an overflow.
    std::int64_t order = lead < point ? std::int64_t(point - lead) : std::int64_t(point) + 1 - std::int64_t(lead);
    std::int64_t exponent = 0;
    std::size_t i = ePos + 1;
    const bool negative = i < normal.size() && normal[i] == '-';
    if (i < normal.size() && (normal[i] == '-' || normal[i] == '+'))
        ++i;
    // The cap at each digit keeps a very long exponent from overflowing 64 bits.
    for (; i < normal.size(); ++i)
        exponent = std::min<std::int64_t>(exponent * 10 + (normal[i] - '0'), std::int64_t{1} << 40);
    order += negative ? -exponent : exponent;
    return order <= 0;
}

// NaN when the text overflows a double; one that underflows is 0.
double valueOf(const Scan& s)
{
    double value = 0;
    const char* first = s.normal.data();
    const char* last = first + s.normal.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range && ptr == last && belowOne(s.normal))
        return s.normal[0] == '-' ? -0.0 : 0.0;
    if (ec != std::errc() || ptr != last)
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

std::optional<double> readStored(const std::string& text, const std::string& decimal)
{
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const Scan s = scanNumber(text, pos, decimal);
    std::size_t end = s.end;
    while (end < text.size() && isBlank(text[end]))
        ++end;
    if (!s.hasDigits || end != text.size())
        return std::nullopt;
    const double value = valueOf(s);
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

template <typename Int>
std::optional<Int> readWhole(const std::string& text, const std::string& decimal)
{
    std::optional<double> value = readStored(text, decimal);
    // The default floating-point rounding mode rounds a half to the even neighbour.
    if (value)
        value = std::nearbyint(*value);
    if (!value || *value < std::numeric_limits<Int>::min() || *value > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(*value);
}

std::string formatted(double value, std::chars_format format, int precision)
{
    // The largest double has 309 digits before its mark, and the smallest makes product ask for
    // 338 decimals; 400 bytes hold either.
    char buf[400];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, format, precision);
    return std::string(buf, result.ptr);
}

void stripTrailingZeros(std::string& s)
{
    // Without a point the zeros carry value, as in 1500. With one, the loop stops at the point at
    // the latest.
    if (s.find('.') == std::string::npos)
        return;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
}

} // namespace

std::optional<std::int32_t> readInt32(const std::string& text, const std::string& decimal)
{
    return readWhole<std::int32_t>(text, decimal);
}

std::optional<std::int16_t> readInt16(const std::string& text, const std::string& decimal)
{
    return readWhole<std::int16_t>(text, decimal);
}

std::optional<double> readNumber(const std::string& text, const std::string& decimal)
{
    return readStored(text, decimal);
}

double readField(const std::string& text, const std::string& decimal)
{
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const Scan s = scanNumber(text, pos, decimal);
    if (!s.hasDigits)
        return 0;
    const double value = valueOf(s);
    // A pasted number too large for a double reads as the largest one, so
    // that it is still rejected or stored as huge rather than taken for 0.
    if (std::isnan(value))
        return s.normal[0] == '-' ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return value;
}

std::string integer(std::int64_t value) { return std::to_string(value); }

std::string product(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    // Catches negative zero too, which to_chars would write as "-0".
    if (value == 0)
        return "0";
    // to_chars, unlike printf, ignores the C locale, which a Qt program sets
    // from the environment: under a comma locale printf would write "3,6".
    std::string s = formatted(value, std::chars_format::general, 15);
    // General format turns to an exponent for very small or large values, so those are written
    // again in fixed form. For 0.00001234 the exponent is -5, which gives 14 + 5 = 19 decimals, 15
    // of them significant, before the zeros go.
    if (s.find('e') != std::string::npos) {
        const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        const int decimals = exponent >= 14 ? 0 : 14 - exponent;
        s = formatted(value, std::chars_format::fixed, decimals);
        stripTrailingZeros(s);
    }
    return s;
}

std::string tenths(double value, const std::string& decimal)
{
    std::string s = formatted(value, std::chars_format::fixed, 1);
    // A small negative such as -0.04 rounds to "-0.0" and loses its sign here, before the point is
    // replaced.
    if (s == "-0.0")
        s = "0.0";
    const std::size_t mark = s.find('.');
    if (mark != std::string::npos)
        s.replace(mark, 1, decimal.empty() ? "." : decimal);
    return s;
}

// Written in place, as the tick makes a time text every second.
static char* putTwoDigits(char* at, std::int32_t value)
{
    const std::int64_t wide = value;
    const auto magnitude = static_cast<std::uint64_t>(wide < 0 ? -wide : wide);
    if (wide < 0)
        *at++ = '-';
    if (magnitude < 10)
        *at++ = '0';
    return std::to_chars(at, at + 20, magnitude).ptr;
}

std::string twoDigits(std::int32_t value)
{
    char text[24];
    return std::string(text, putTwoDigits(text, value));
}

std::string timeText(std::int32_t hours, std::int32_t minutes, std::int32_t seconds)
{
    char text[64];
    char* end = putTwoDigits(text, hours);
    *end++ = ':';
    end = putTwoDigits(end, minutes);
    *end++ = ':';
    end = putTwoDigits(end, seconds);
    return std::string(text, end);
}

std::int32_t clampToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace NumberText
