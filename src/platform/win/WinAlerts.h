#pragma once

#include "Alerts.h"

#include <functional>

// The title-bar flash and the system sounds. `window` gives the handle of the
// window to flash, asked at each call since it can change over a window's life.
class WinAlerts final : public Alerts {
public:
    explicit WinAlerts(std::function<void*()> window);

    void flash(std::int32_t invert) override;
    void beep(std::int32_t soundType) override;

private:
    std::function<void*()> window_;
};
