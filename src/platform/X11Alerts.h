#pragma once

#include "Alerts.h"

#include <QPointer>
#include <QWidget>

// Flash: the window asks for attention (the _NET_WM_STATE demand and the
// urgency bit of WM_HINTS) for flag 1 and stops for flag 0. Beep: the bell.
// Without an X server (offscreen, Wayland) the flash does nothing.
class X11Alerts final : public Alerts {
public:
    void setWindow(QWidget* window) { window_ = window; }

    void flash(std::int32_t invert) override;
    void beep(std::int32_t soundType) override;

private:
    QPointer<QWidget> window_;
    bool attention_ = false; // what the X server was last told
};
