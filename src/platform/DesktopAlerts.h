#pragma once

#include "Alerts.h"

#include <QPointer>
#include <QWidget>

// The main window's title-bar flash and the alert sound. On X11 the window
// asks for attention (the _NET_WM_STATE demand and the urgency bit of
// WM_HINTS) for flag 1 and stops for flag 0, and the sound is the bell. On
// Wayland the window asks the compositor for attention once while it is in
// the background; elsewhere (offscreen) the flash does nothing.
class DesktopAlerts final : public Alerts {
public:
    void setWindow(QWidget* window) { window_ = window; }

    void flash(std::int32_t invert) override;
    void beep(std::int32_t soundType) override;

private:
    void askForAttention(bool on);

    QPointer<QWidget> window_;
    bool attention_ = false;          // what the window system was last told
    bool askedInBackground_ = false; // Wayland: asked since the user last had the window active
};
