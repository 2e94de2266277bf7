#pragma once

#include "Contrast.h"

#include <QColor>
#include <QPalette>

// The history chart's colours, taken from the palette (a dark or a
// high-contrast theme is followed) and each moved towards black or white
// until it stands out from the chart's background by at least 3:1, as a
// graph's lines and bars must.
namespace ChartColours {

inline Contrast::Rgb rgb(const QColor& c) { return {c.redF(), c.greenF(), c.blueF()}; }

inline double contrast(const QColor& a, const QColor& b) { return Contrast::ratio(rgb(a), rgb(b)); }

inline QColor against(const QColor& wanted, const QColor& background)
{
    const Contrast::Rgb c = Contrast::against(rgb(wanted), rgb(background));
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b));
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
            against(QColor::fromRgbF(static_cast<float>(Contrast::OverPace.r), static_cast<float>(Contrast::OverPace.g),
                                     static_cast<float>(Contrast::OverPace.b)),
                    base),
            against(palette.color(QPalette::Text), base)};
}

} // namespace ChartColours
