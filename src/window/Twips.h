#pragma once

#include "WindowLayout.h"

#include <QRect>

// The layout's twips to the pixels of a screen's logical DPI, on Qt's rectangles.
namespace Twips {

inline QRect toPixels(const QRect& twips, double dpiX, double dpiY)
{
    const WindowLayout::Rect p =
        WindowLayout::toPixels({twips.x(), twips.y(), twips.width(), twips.height()}, dpiX, dpiY);
    return {p.left, p.top, p.width, p.height};
}

} // namespace Twips
