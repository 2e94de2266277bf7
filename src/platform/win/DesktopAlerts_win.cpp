#include "DesktopAlerts.h"

#include "WinAlerts.h"

namespace {

WinAlerts alertsFor(const QPointer<QWidget>& window)
{
    return WinAlerts([window]() -> void* {
        return window ? reinterpret_cast<void*>(window->winId()) : nullptr;
    });
}

} // namespace

// FlashWindow inverts the caption at every call with 1, so each call is made.
void DesktopAlerts::flash(std::int32_t invert)
{
    attention_ = invert != 0;
    alertsFor(window_).flash(invert);
}

void DesktopAlerts::beep(std::int32_t soundType) { alertsFor(window_).beep(soundType); }
