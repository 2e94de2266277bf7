#pragma once

#include "Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// An account period, first and last day. The rollover and the forecast both
// take their periods from here, so the day the forecast names as the next
// period's first is the day the rollover starts it.
//
// A period runs from the day after one month's account day to the account
// day of the next month. A month without that day (28 in a common February,
// or a day beyond the month's end, which only a hand-edited store holds)
// ends its period on its last day, so the next one begins on the 1st. An
// account day below 1 gives the calendar month.
struct AccountPeriod {
    CalendarDate first;
    CalendarDate last;

    bool operator==(const AccountPeriod&) const = default;

    // The period that `date` falls in; a day beyond its month's end counts
    // as that month's last day.
    static AccountPeriod of(std::int16_t acctDay, CalendarDate date);

    // The period that ends on the account day of `month` in `year`, and the
    // one that begins the day after it.
    static AccountPeriod endingIn(std::int16_t acctDay, int year, int month);
    static AccountPeriod startingAfter(std::int16_t acctDay, int year, int month);

    // The period the rollover's bookkeeping names: with `dayFlag` 0 the one
    // that ends on the recorded month's account day, with any other flag
    // (done, or a hand-edited figure) the one that begins after it. The
    // store keeps no year, so the month is the latest such month on or
    // before `today`. Empty for a month outside 1 to 12, which names none.
    static std::optional<AccountPeriod> recorded(std::int16_t acctDay, std::int16_t storedMonth,
                                                 std::int16_t dayFlag, CalendarDate today);
};

// A day as YYYY-MM-DD, and back; a text of any other shape reads as none.
std::string isoDate(const CalendarDate& d);
std::optional<CalendarDate> readIsoDate(std::string_view text);

// Whether day `a` comes before day `b`.
bool isBefore(const CalendarDate& a, const CalendarDate& b);

// The day a forecast is seen from. The figures shown belong to the period
// of the last rollover check (`counted`) until the next one, which waits for
// a session to end: past that period's end, while `online`, the forecast is
// still of it, seen from its last day, never of the period the clock has
// moved into; before its start (a clock set back) from its first.
CalendarDate forecastDay(bool online, const std::optional<AccountPeriod>& counted, CalendarDate today);
