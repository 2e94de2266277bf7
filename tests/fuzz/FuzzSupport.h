#pragma once

// What the fuzz targets share: how a broken invariant stops the run, and an
// independent reading of the texts the number code writes.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// A broken invariant aborts, which libFuzzer takes for a crash: it keeps the
// input and the run fails.
#define FUZZ_CHECK(cond) ((cond) ? void(0) : fuzzFail(#cond, __FILE__, __LINE__))

[[noreturn]] inline void fuzzFail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

// The decimal separators of real locales: point, comma, the Arabic one (two
// bytes in UTF-8), and none at all. A point or comma picks itself, so that
// seed inputs read plainly.
inline const std::string& fuzzDecimal(unsigned char selector)
{
    static const std::string decimals[] = {".", ",", "\xd9\xab", ""};
    if (selector == '.')
        return decimals[0];
    if (selector == ',')
        return decimals[1];
    return decimals[selector % 4];
}

inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a whole text by the C library (the targets leave the C locale
// alone, so its mark is the point): a reading that shares no code with
// NumberText.
inline std::optional<double> libcValue(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return v;
}

// The shape of a computed figure: an optional minus, digits without a
// needless leading zero, and a fraction after a point that ends in a digit
// other than 0; no exponent, no blank.
inline bool isFigureText(const std::string& s)
{
    std::size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
    const std::size_t intStart = i;
    while (i < s.size() && isAsciiDigit(s[i]))
        ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && s[intStart] == '0'))
        return false;
    if (i == s.size())
        return s != "-0";
    if (s[i] != '.' || i + 1 == s.size())
        return false;
    for (++i; i < s.size(); ++i)
        if (!isAsciiDigit(s[i]))
            return false;
    return s.back() != '0';
}
