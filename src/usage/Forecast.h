#pragma once

#include "Clock.h"

#include <cstdint>
#include <optional>
#include <string>

// How the allowance fares in the account period that today falls in, at the
// pace of the period so far. The periods are the rollover's (AccountPeriod).
struct Forecast {
    CalendarDate periodStart;
    CalendarDate periodEnd;      // the account day, or the month's last day
    CalendarDate nextPeriod;     // the day after it
    std::int32_t daysGone = 0;   // days of the period before today
    std::int32_t daysLeft = 1;   // today and the days after it in the period
    std::int64_t left = 0;       // seconds: allowance less used; 0 or less once used up
    // The day the allowance runs out at the average daily use so far, today
    // counted as a day; empty when that lies beyond the period or nothing is used.
    std::optional<CalendarDate> runsOut;
    std::int64_t dailyBudget = 0; // seconds a day: left over daysLeft, 0 once used up

    // Plain lines for a tool tip or a notification. To the minute, they
    // hold until the time left moves a minute.
    enum class Figures { ToSecond, ToMinute };
    std::string text(Figures figures = Figures::ToSecond) const;
    // The daily budget as text() writes it to the second (00:47:19), for a view beside it.
    std::string dailyBudgetText() const;

    bool operator==(const Forecast&) const = default;
};

// `used` counts the session being timed.
Forecast makeForecast(std::int32_t allowance, std::int64_t used, std::int16_t acctDay, CalendarDate today);
