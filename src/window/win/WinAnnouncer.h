#pragma once

#include <windows.h>

#include <string>

// Speaks a text through a screen reader, as a UI Automation notification of
// the window's (Windows 10 1709 on), or on a system without the call as an
// MSAA alert whose name is the text. Nothing is shown.
namespace WinAnnouncer {

// The window's child that an MSAA reader hears the alert from.
constexpr int AlertId = 0xA1E;

// Whether the system took the notification or the alert.
bool announce(HWND window, const std::wstring& text);

} // namespace WinAnnouncer
