#pragma once

#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>

// The history chart's colours, taken from the palette (a dark or a
// high-contrast theme is followed) and each moved towards black or white
// until it stands out from the chart's background by at least 3:1, as a
// graph's lines and bars must.
namespace ChartColours {

inline constexpr double LeastContrast = 3.0;

// Relative luminance as the contrast ratio defines it.
inline double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `wanted`, or the nearest mix of it with black (on a light background) or
// white (on a dark one) that reaches the least contrast.
inline QColor against(const QColor& wanted, const QColor& background)
{
    const QColor towards = luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 0; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed = QColor::fromRgbF(static_cast<float>(wanted.redF() + (towards.redF() - wanted.redF()) * t),
                                              static_cast<float>(wanted.greenF() + (towards.greenF() - wanted.greenF()) * t),
                                              static_cast<float>(wanted.blueF() + (towards.blueF() - wanted.blueF()) * t));
        if (contrast(mixed, background) >= LeastContrast)
            return mixed;
    }
    return towards;
}

struct Set {
    QColor background;
    QColor bars;  // online each day
    QColor pace;  // the allowance's pace
    QColor used;  // used so far, within the pace
    QColor over;  // used so far, past the pace
    QColor text;
};

inline Set of(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    return {base,
            against(palette.color(QPalette::Highlight), base),
            against(palette.color(QPalette::Mid), base),
            against(palette.color(QPalette::Link), base),
            // The warning keeps its red on every theme, made to stand out.
            against(QColor(0xc2, 0x3b, 0x30), base),
            against(palette.color(QPalette::Text), base)};
}

} // namespace ChartColours
