// The number texts on arbitrary bytes. The first byte picks the locale's
// decimal separator, the rest is the text; the same bytes also give a raw
// double and three whole numbers for the writers.

#include "FuzzSupport.h"
#include "NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

using namespace NumberText;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Appends to `out` the mantissa that starts at `i`: an optional sign, digits
// and at most one mark; returns the number of digits read.
int takeMantissa(const std::string& text, std::size_t& i, std::size_t end, const std::string& decimal,
                 std::string& out)
{
    if (i < end && (text[i] == '+' || text[i] == '-'))
        out += text[i++];
    int digits = 0;
    bool mark = false;
    while (i < end) {
        if (isAsciiDigit(text[i])) {
            out += text[i++];
            ++digits;
        } else if (!mark && text[i] == '.') {
            mark = true;
            out += '.';
            ++i;
        } else if (!mark && !decimal.empty() && text.compare(i, decimal.size(), decimal) == 0) {
            mark = true;
            out += '.';
            i += decimal.size();
        } else {
            break;
        }
    }
    return digits;
}

// Appends an exponent ("e", an optional sign, at least one digit) when one
// starts at `i`.
bool takeExponent(const std::string& text, std::size_t& i, std::size_t end, std::string& out)
{
    if (i >= end || (text[i] != 'e' && text[i] != 'E'))
        return false;
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < end && (text[j] == '+' || text[j] == '-'))
        exponent += text[j++];
    const std::size_t digitsStart = j;
    while (j < end && isAsciiDigit(text[j]))
        exponent += text[j++];
    if (j == digitsStart)
        return false;
    out += exponent;
    i = j;
    return true;
}

// A stored text's value: the whole text, blanks around it aside, must be the
// number; the C library gives the value, rounded half to even.
std::optional<double> expectedStored(const std::string& text, const std::string& decimal)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    std::string normal;
    std::size_t i = begin;
    if (takeMantissa(text, i, end, decimal, normal) == 0)
        return std::nullopt;
    takeExponent(text, i, end, normal);
    if (i != end)
        return std::nullopt;
    const std::optional<double> v = libcValue(normal);
    FUZZ_CHECK(v.has_value());
    return std::nearbyint(*v);
}

// A field's value: the number that leads it after blanks, 0 when none does;
// one too large for a double saturates.
double expectedField(const std::string& text, const std::string& decimal)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::string normal;
    if (takeMantissa(text, i, text.size(), decimal, normal) == 0)
        return 0;
    takeExponent(text, i, text.size(), normal);
    const std::optional<double> v = libcValue(normal);
    FUZZ_CHECK(v.has_value());
    if (std::isinf(*v))
        return std::copysign(std::numeric_limits<double>::max(), *v);
    return *v;
}

template <typename Int>
void checkWhole(const std::optional<Int>& got, const std::optional<double>& expected)
{
    if (!expected || *expected < std::numeric_limits<Int>::min() || *expected > std::numeric_limits<Int>::max()) {
        FUZZ_CHECK(!got.has_value());
        return;
    }
    FUZZ_CHECK(got.has_value());
    FUZZ_CHECK(*got == *expected);
}

// From the first digit that is not 0 to the last: the zeros that end a plain
// whole number only place it (999999999999999.9 rounds to 15 digits as
// 1000000000000000, one significant digit).
int significantDigits(const std::string& s)
{
    int n = 0;
    int upToLastNonZero = 0;
    bool leading = true;
    for (const char c : s) {
        if (!isAsciiDigit(c))
            continue;
        if (leading && c == '0')
            continue;
        leading = false;
        ++n;
        if (c != '0')
            upToLastNonZero = n;
    }
    return upToLastNonZero;
}

// A computed figure keeps 15 significant digits in its own plain shape, and
// reads back as a stored number to the rounding of what it shows.
void checkFigure(double value)
{
    const std::string text = product(value);
    if (!std::isfinite(value))
        return;
    FUZZ_CHECK(isFigureText(text));
    FUZZ_CHECK(std::fabs(value) >= 1e15 || significantDigits(text) <= 15);
    const std::optional<double> shown = libcValue(text);
    FUZZ_CHECK(shown.has_value());
    FUZZ_CHECK(std::fabs(*shown - value) <= std::fabs(value) * 1e-14);

    const std::optional<std::int32_t> back = readInt32(text, ".");
    checkWhole(back, std::optional<double>(std::nearbyint(*shown)));
    FUZZ_CHECK(readInt32(text, ",") == back);
    if (back)
        FUZZ_CHECK(std::fabs(*back - std::nearbyint(value)) <= 1);
}

// "#0.0" with the locale's mark, read back by the field reading.
void checkTenths(double value, const std::string& decimal)
{
    const std::string text = tenths(value, decimal);
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return;
    const std::string& mark = decimal.empty() ? std::string(".") : decimal;
    FUZZ_CHECK(text.size() >= mark.size() + 2);
    FUZZ_CHECK(isAsciiDigit(text.back()));
    FUZZ_CHECK(text.compare(text.size() - 1 - mark.size(), mark.size(), mark) == 0);
    const double back = readField(text, decimal);
    FUZZ_CHECK(std::fabs(back - value) <= 0.05 + std::fabs(value) * 1e-15);
    FUZZ_CHECK(text[0] != '-' || back < 0);
}

void checkTimeText(const std::int32_t parts[3])
{
    const std::string text = timeText(parts[0], parts[1], parts[2]);
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t colon = i < 2 ? text.find(':', start) : text.size();
        FUZZ_CHECK(colon != std::string::npos);
        const std::string part = text.substr(start, colon - start);
        const std::size_t digits = part.size() - (part[0] == '-' ? 1 : 0);
        FUZZ_CHECK(digits >= 2);
        FUZZ_CHECK(readInt32(part, ".") == std::optional<std::int32_t>(parts[i]));
        FUZZ_CHECK(readInt32(integer(parts[i]), ",") == std::optional<std::int32_t>(parts[i]));
        start = colon + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string& decimal = fuzzDecimal(data[0]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::optional<double> stored = expectedStored(text, decimal);
    checkWhole(readInt32(text, decimal), stored);
    checkWhole(readInt16(text, decimal), stored);

    const double field = readField(text, decimal);
    FUZZ_CHECK(!std::isnan(field));
    FUZZ_CHECK(field == expectedField(text, decimal));

    unsigned char raw[12] = {};
    std::memcpy(raw, text.data(), std::min(text.size(), sizeof raw));
    double rawDouble;
    std::memcpy(&rawDouble, raw, sizeof rawDouble);
    std::int32_t rawParts[3];
    std::memcpy(rawParts, raw, sizeof rawParts);

    for (const double v : {field, field * 3600, rawDouble})
        checkFigure(v);
    for (const double v : {field, field / 3600, rawDouble})
        checkTenths(v, decimal);
    checkTimeText(rawParts);
    return 0;
}
