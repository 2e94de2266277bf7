/*
 * Passes alerts on to Windows.
 */
#include "WinAlerts.h"

#include <windows.h>

#include <utility>

WinAlerts::WinAlerts(std::function<void*()> window)
    : window_(std::move(window))
{
}

void WinAlerts::flash(std::int32_t invert)
{
    // With no window yet, the flash is skipped.
    if (const HWND window = static_cast<HWND>(window_()))
        FlashWindow(window, invert != 0);
}

void WinAlerts::beep(std::int32_t soundType)
{
    // The cast turns -1 into 0xFFFFFFFF, the simple beep.
    MessageBeep(static_cast<UINT>(soundType));
}
