/*
 * Reads the tick counter and the local date from Windows.
 */
#include "WinClock.h"

#include <windows.h>

std::uint32_t WinClock::tickCount()
{
    return GetTickCount();
}

CalendarDate WinClock::today()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    // Day comes first, then month and year.
    return {static_cast<std::int16_t>(now.wDay), static_cast<std::int16_t>(now.wMonth),
            static_cast<std::int16_t>(now.wYear)};
}
