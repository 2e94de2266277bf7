#pragma once

#include <windows.h>

#include <string>

// Speaks a text through a UI Automation screen reader, as a notification of
// the window's (Windows 10 1709 on); MSAA has no such event, and a system
// without the call says nothing. Nothing is shown.
namespace WinAnnouncer {

// Whether the system took the notification.
bool announce(HWND window, const std::wstring& text);

} // namespace WinAnnouncer
