#pragma once

#include "Clock.h"
#include "LedgerRow.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A period of the history day by day, as the chart draws it.
struct LedgerDays {
    CalendarDate first;                 // the period's first day
    std::vector<std::int64_t> online;   // seconds of sessions begun that day
    std::vector<std::int64_t> usedBy;   // used time at the day's end, every row counted
    std::vector<std::int64_t> pace;     // the allowance in force that day spread evenly, cumulated
    std::int64_t usedBefore = 0;        // rows dated before the first day (a late rollover)
};

namespace Ledger {

// Days from 1970-01-01 of a calendar date (proleptic Gregorian).
std::int64_t dayNumber(CalendarDate date);
CalendarDate dateOfDay(std::int64_t day);
// The date at the front of a row's time or period text; false when there is none.
bool parseDate(std::string_view text, CalendarDate& date);

// The days from `first` to `last` (at most 31 of them; a longer span is cut
// there) with the rows of one period laid on them. Rows dated after the last
// day count on it; rows before the first count in `usedBefore`.
LedgerDays layOut(const std::vector<LedgerRow>& rows, std::size_t from, std::size_t count, CalendarDate first,
                  CalendarDate last, std::int32_t allowance);

} // namespace Ledger
