/*
 * Answers each call from a WinClock made for it.
 */
#include "SystemClock.h"

#include "WinClock.h"

std::uint32_t SystemClock::tickCount() { return WinClock().tickCount(); }

CalendarDate SystemClock::today() { return WinClock().today(); }
