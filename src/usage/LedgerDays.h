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

    bool operator==(const LedgerDays&) const = default;
};

namespace Ledger {

// Days from 1970-01-01 of a calendar date (proleptic Gregorian).
std::int64_t dayNumber(CalendarDate date);
CalendarDate dateOfDay(std::int64_t day);
// The date at the front of a row's time or period text; false when there is none.
bool parseDate(std::string_view text, CalendarDate& date);

// The days from `first` to `last` (at most 31 of them; a longer span is cut
// there) with rows of one period laid on them, one by one: a row counted with
// `sign` -1 is taken off again, so a view that follows a running session
// takes its row's last checkpoint off and the new one on, not every row anew.
// Rows dated after the last day count on it; rows before the first count in
// `usedBefore`.
class DayTally {
public:
    DayTally() = default;
    DayTally(CalendarDate first, CalendarDate last, std::int32_t allowance);

    void count(CalendarDate date, LedgerRow::Kind kind, std::int64_t seconds, int sign = 1);
    LedgerDays days() const;

    // Whether this is the tally a new one of these would start.
    bool isFor(CalendarDate first, CalendarDate last, std::int32_t allowance) const;

private:
    CalendarDate first_;
    std::int64_t firstDay_ = 0;
    std::int64_t days_ = 0;
    std::int32_t allowance_ = 0;
    std::vector<std::int64_t> online_;
    std::vector<std::int64_t> change_;
    // Time added on a day of the period raises the allowance from that day
    // on; `allowance` is the period's with all of it, so the days before an
    // addition spread only what there was then.
    std::vector<std::int64_t> added_;
    std::int64_t before_ = 0;
    std::int64_t usedBefore_ = 0;
};

// The tally of `count` rows from `from` on, as days.
LedgerDays layOut(const std::vector<LedgerRow>& rows, std::size_t from, std::size_t count, CalendarDate first,
                  CalendarDate last, std::int32_t allowance);

} // namespace Ledger
