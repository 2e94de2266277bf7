#pragma once

#include <cstdint>

struct CalendarDate {
    std::int16_t day = 1;   // 1 to 31
    std::int16_t month = 1; // 1 to 12
    std::int16_t year = 2001; // for the length of February and the month before January

    bool operator==(const CalendarDate&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds from a fixed point, only moving forward, taken modulo 2^32.
    virtual std::uint32_t tickCount() = 0;

    // Today's local calendar date.
    virtual CalendarDate today() = 0;
};
