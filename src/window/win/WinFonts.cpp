#include "WinFonts.h"

#include <cmath>

namespace WinFonts {

HFONT fontOf(LOGFONTW face, double points, double dpiY)
{
    face.lfHeight = -static_cast<LONG>(std::lround(points * dpiY / 72));
    return CreateFontIndirectW(&face);
}

LOGFONTW messageFace()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics.lfMessageFont;
}

SIZE textSize(HWND window, HFONT font, const std::wstring& text)
{
    SIZE size{0, 0};
    if (HDC dc = GetDC(window)) {
        const HGDIOBJ before = SelectObject(dc, font);
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, before);
        ReleaseDC(window, dc);
    }
    return size;
}

} // namespace WinFonts
