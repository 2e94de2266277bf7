#pragma once

#include <windows.h>

#include <string>

// The fonts the window draws with: the system's message face at a size in
// points, and what a text measures in one.
namespace WinFonts {

HFONT fontOf(LOGFONTW face, double points, double dpiY);
LOGFONTW messageFace();
SIZE textSize(HWND window, HFONT font, const std::wstring& text);

} // namespace WinFonts
