#pragma once

#include "Clock.h"

// A millisecond counter that stands still while the machine sleeps (it wraps
// after 49.7 days, as the session arithmetic expects) and the local date.
class WinClock final : public Clock {
public:
    std::uint32_t tickCount() override;
    CalendarDate today() override;
};
