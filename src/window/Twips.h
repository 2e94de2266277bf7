#pragma once

#include <QRect>

#include <cmath>

// The layout is in twips, 1440 to the inch; pixels follow the screen's logical DPI.
namespace Twips {

inline constexpr int PerInch = 1440;

inline int toPixels(int twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / PerInch)); }

// Edges are converted rather than sizes, so elements that meet in twips meet in pixels.
inline QRect toPixels(const QRect& twips, double dpiX, double dpiY)
{
    const int left = toPixels(twips.x(), dpiX);
    const int top = toPixels(twips.y(), dpiY);
    return {left, top, toPixels(twips.x() + twips.width(), dpiX) - left,
            toPixels(twips.y() + twips.height(), dpiY) - top};
}

} // namespace Twips
