#include "SystemClock.h"

#include <chrono>
#include <ctime>
#include <time.h>

// CLOCK_MONOTONIC stands still while the machine sleeps: time asleep is not
// online time, even where nothing tells of the sleep.
std::uint32_t SystemClock::tickCount()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u
                             + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms); // modulo 2^32
}

// GCC 12's <chrono> has no time zones yet, so the local date comes from
// localtime_r on the chrono system time.
CalendarDate SystemClock::today()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (now == dateOf_)
        return date_;
    std::tm local{};
    localtime_r(&now, &local);
    dateOf_ = now;
    date_ = {static_cast<std::int16_t>(local.tm_mday), static_cast<std::int16_t>(local.tm_mon + 1),
             static_cast<std::int16_t>(local.tm_year + 1900)};
    return date_;
}
