#pragma once

#include "Clock.h"

#include <cstdint>

// The system's millisecond counter and the local calendar date.
class SystemClock final : public Clock {
public:
    std::uint32_t tickCount() override;
    CalendarDate today() override;

private:
    // The date of the last second asked: a tick asks more than once.
    std::int64_t dateOf_ = -1;
    CalendarDate date_{};
};
