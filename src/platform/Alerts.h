#pragma once

#include <cstdint>

// The window's attention look and the audible alert, each driven by a flag.
class Alerts {
public:
    virtual ~Alerts() = default;

    // 1 switches the title bar to its attention look, 0 restores the normal one.
    virtual void flash(std::int32_t invert) = 0;

    // 0 is the platform's default alert sound; any other type may sound another.
    virtual void beep(std::int32_t soundType) = 0;
};
