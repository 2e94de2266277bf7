#pragma once

#include "Clock.h"

// The system's millisecond counter and the local calendar date.
class SystemClock final : public Clock {
public:
    std::uint32_t tickCount() override;
    CalendarDate today() override;
};
