#pragma once

#include <cstdint>
#include <string>

// The figures of the allowance, owned by the main window for the life of the
// process. Times are whole seconds.
struct UsageState {
    std::int32_t Elapsed = 0;     // used in this period, the session being timed not counted
    std::int32_t Allowance = 0;   // allowed per period
    std::int32_t Added = 0;       // bought on top of it for the period counted; never negative
    std::int64_t DayShare = -1;   // today's share of the time left; -1 before the day's first online second
    std::int64_t DayStartUsed = 0; // the used time at that second
    std::int32_t Balance = 0;     // as of the last load: time left, or time over; never negative
    std::int32_t SessionSecs = 0; // of the session being timed; 0 when none is
    std::int16_t StoredMonth = 0; // "CurrentMonth" as last read; 0 when none is stored
    std::int16_t ThisMonth = 0;   // month of the last rollover check
    std::int16_t ThisDay = 0;     // day of the month of the last rollover check
    std::int16_t AcctDay = 0;     // last day of a period, 1 to 28; 0 for the calendar month
    std::int16_t DayFlag = 0;     // 1 once the account-day reset of the stored month is done
    std::string TimeText;         // the time text the tick formed last
    std::int32_t Hours = 0;       // CalcTime's split
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;
    std::int16_t FlashState = 0; // flash phase, turned over by every tick
};
