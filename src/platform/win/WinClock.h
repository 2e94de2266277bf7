#pragma once

#include "Clock.h"

// The system's millisecond counter (it wraps after 49.7 days, as the session
// arithmetic expects) and the local calendar date.
class WinClock final : public Clock {
public:
    std::uint32_t tickCount() override;
    CalendarDate today() override;
};
