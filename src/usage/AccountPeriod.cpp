#include "AccountPeriod.h"

#include <algorithm>
#include <chrono>

namespace {

using namespace std::chrono;

CalendarDate toDate(sys_days d)
{
    const year_month_day ymd{d};
    return {static_cast<std::int16_t>(static_cast<unsigned>(ymd.day())),
            static_cast<std::int16_t>(static_cast<unsigned>(ymd.month())),
            static_cast<std::int16_t>(static_cast<int>(ymd.year()))};
}

// Months outside 1 to 12 roll into the neighbouring years, so callers may
// step a month on either side without a carry of their own.
year_month monthOf(int y, int m) { return year_month{year{y}, January} + months{m - 1}; }

// The account day of a month as a day: the month's last day for a day
// beyond its end, and the day before the 1st for one below 1, so that the
// day after it always lies in the next month's first days or on the 1st.
sys_days accountDayIn(year_month ym, int acctDay)
{
    if (acctDay < 1)
        return sys_days{ym / 1} - days{1};
    const unsigned last = static_cast<unsigned>(year_month_day{sys_days{ym / std::chrono::last}}.day());
    return sys_days{ym / day{std::min(static_cast<unsigned>(acctDay), last)}};
}

AccountPeriod between(sys_days first, sys_days last) { return {toDate(first), toDate(last)}; }

} // namespace

AccountPeriod AccountPeriod::endingIn(std::int16_t acctDay, int year, int month)
{
    const year_month ym = monthOf(year, month);
    return between(accountDayIn(ym - months{1}, acctDay) + days{1}, accountDayIn(ym, acctDay));
}

AccountPeriod AccountPeriod::startingAfter(std::int16_t acctDay, int year, int month)
{
    return endingIn(acctDay, year, month + 1);
}

std::optional<AccountPeriod> AccountPeriod::recorded(std::int16_t acctDay, std::int16_t storedMonth,
                                                    std::int16_t dayFlag, CalendarDate today)
{
    if (storedMonth < 1 || storedMonth > 12)
        return std::nullopt;
    const int year = storedMonth <= today.month ? today.year : today.year - 1;
    return dayFlag == 0 ? endingIn(acctDay, year, storedMonth) : startingAfter(acctDay, year, storedMonth);
}

AccountPeriod AccountPeriod::of(std::int16_t acctDay, CalendarDate date)
{
    const year_month ym = monthOf(date.year, date.month);
    const sys_days lastOfMonth{ym / std::chrono::last};
    const sys_days d
        = std::min(sys_days{ym / day{static_cast<unsigned>(std::clamp<int>(date.day, 1, 31))}}, lastOfMonth);
    const int y = static_cast<int>(ym.year());
    const int m = static_cast<int>(static_cast<unsigned>(ym.month()));
    return d > accountDayIn(ym, acctDay) ? startingAfter(acctDay, y, m) : endingIn(acctDay, y, m);
}

bool isBefore(const CalendarDate& a, const CalendarDate& b)
{
    if (a.year != b.year)
        return a.year < b.year;
    if (a.month != b.month)
        return a.month < b.month;
    return a.day < b.day;
}
