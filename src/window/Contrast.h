#pragma once

#include <algorithm>
#include <cmath>

// The contrast a chart's lines and bars need against their background (at
// least 3:1), on plain colours, for both windows' history charts.
namespace Contrast {

struct Rgb {
    double r = 0, g = 0, b = 0; // 0 to 1 each
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr double Least = 3.0;

// Relative luminance as the contrast ratio defines it.
inline double luminance(const Rgb& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double ratio(const Rgb& a, const Rgb& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `wanted`, or the nearest mix of it with black (on a light background) or
// white (on a dark one) that stands out from `background` by the least ratio.
inline Rgb against(const Rgb& wanted, const Rgb& background)
{
    const double to = luminance(background) > 0.18 ? 0.0 : 1.0;
    for (int step = 0; step <= 20; ++step) {
        const double t = step / 20.0;
        const Rgb mixed{wanted.r + (to - wanted.r) * t, wanted.g + (to - wanted.g) * t, wanted.b + (to - wanted.b) * t};
        if (ratio(mixed, background) >= Least)
            return mixed;
    }
    return {to, to, to};
}

// The warning's own red, which no palette has.
inline constexpr Rgb OverPace{0xc2 / 255.0, 0x3b / 255.0, 0x30 / 255.0};

} // namespace Contrast
