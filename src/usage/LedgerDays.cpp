#include "LedgerDays.h"

#include <algorithm>

namespace Ledger {

// After Howard Hinnant's days-from-civil.
std::int64_t dayNumber(CalendarDate date)
{
    // Years are counted from March, which puts the leap day last, so January and February belong
    // to the year before. An era is 400 years or 146097 days, and 719468 moves day 0 to
    // 1970-01-01: that date gives era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 -
    // 719468 = 0.
    const std::int64_t m = date.month;
    const std::int64_t y = date.year - (m <= 2 ? 1 : 0);
    // Division truncates towards zero, so a negative year is shifted first to get the era below
    // it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate dateOfDay(std::int64_t z)
{
    // Undoes dayNumber step by step, beginning with the same shift.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing, so the last day of a leap year does not spill into
    // the next year.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp + (mp < 10 ? 3 : -9);
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

bool parseDate(std::string_view t, CalendarDate& date)
{
    // Only the first ten characters are looked at, so a full time text works too. `date` is
    // written on success alone. The day is not held against its month: 31 February passes, and
    // dayNumber counts it on into March.
    if (t.size() < 10 || t[4] != '-' || t[7] != '-')
        return false;
    int parts[3] = {0, 0, 0};
    const std::size_t at[3] = {0, 5, 8};
    const std::size_t len[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (std::size_t i = at[p]; i < at[p] + len[p]; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            parts[p] = parts[p] * 10 + (t[i] - '0');
        }
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31)
        return false;
    date = {static_cast<std::int16_t>(parts[2]), static_cast<std::int16_t>(parts[1]), static_cast<std::int16_t>(parts[0])};
    return true;
}

DayTally::DayTally(CalendarDate first, CalendarDate last, std::int32_t allowance)
    : first_(first), firstDay_(dayNumber(first)), days_(std::clamp<std::int64_t>(dayNumber(last) - firstDay_ + 1, 1, 31)),
      allowance_(allowance), online_(static_cast<std::size_t>(days_), 0), change_(online_), added_(online_),
      before_(allowance)
{
}

bool DayTally::isFor(CalendarDate first, CalendarDate last, std::int32_t allowance) const
{
    return days_ > 0 && first == first_ && allowance == allowance_
           && std::clamp<std::int64_t>(dayNumber(last) - firstDay_ + 1, 1, 31) == days_;
}

void DayTally::count(CalendarDate date, LedgerRow::Kind kind, std::int64_t seconds, int sign)
{
    if (days_ == 0)
        return;
    const std::int64_t s = sign * seconds;
    const std::int64_t index = dayNumber(date) - firstDay_;
    if (kind == LedgerRow::Kind::Added) {
        // One taken back at the rollover, after the last day, changed nothing within it.
        if (index >= 0 && index < days_) {
            added_[static_cast<std::size_t>(index)] += s;
            before_ -= s;
        }
        return;
    }
    if (index < 0) {
        usedBefore_ += s;
        return;
    }
    const auto at = static_cast<std::size_t>(std::min<std::int64_t>(index, days_ - 1));
    change_[at] += s;
    if (kind == LedgerRow::Kind::Session)
        online_[at] += s;
}

LedgerDays DayTally::days() const
{
    LedgerDays out;
    out.first = first_;
    out.online = online_;
    out.usedBefore = usedBefore_;
    const auto n = static_cast<std::size_t>(days_);
    out.usedBy.assign(n, 0);
    out.pace.assign(n, 0);
    std::int64_t used = usedBefore_;
    std::int64_t allowed = before_;
    for (std::size_t i = 0; i < n; ++i) {
        used += change_[i];
        allowed += added_[i];
        out.usedBy[i] = used;
        out.pace[i] = allowed * static_cast<std::int64_t>(i + 1) / days_;
    }
    return out;
}

LedgerDays layOut(const std::vector<LedgerRow>& rows, std::size_t from, std::size_t count, CalendarDate first,
                  CalendarDate last, std::int32_t allowance)
{
    DayTally tally(first, last, allowance);
    const std::size_t end = std::min(rows.size(), from + count);
    for (std::size_t i = from; i < end; ++i) {
        CalendarDate date;
        if (parseDate(rows[i].start, date))
            tally.count(date, rows[i].kind, rows[i].seconds);
    }
    return tally.days();
}

} // namespace Ledger
