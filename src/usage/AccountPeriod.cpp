#include "AccountPeriod.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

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

CalendarDate forecastDay(bool online, const std::optional<AccountPeriod>& counted, CalendarDate today)
{
    if (!counted)
        return today;
    // Offline, the next tick's check follows the date at once.
    if (online && isBefore(counted->last, today))
        return counted->last;
    return isBefore(today, counted->first) ? counted->first : today;
}

std::string isoDate(const CalendarDate& d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
    return text;
}

std::optional<CalendarDate> readIsoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t from[3] = {0, 5, 8}, to[3] = {4, 7, 10};
    for (int i = 0; i < 3; ++i)
        for (std::size_t c = from[i]; c < to[i]; ++c) {
            if (text[c] < '0' || text[c] > '9')
                return std::nullopt;
            parts[i] = parts[i] * 10 + (text[c] - '0');
        }
    if (parts[0] < 1 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31)
        return std::nullopt;
    return CalendarDate{static_cast<std::int16_t>(parts[2]), static_cast<std::int16_t>(parts[1]),
                        static_cast<std::int16_t>(parts[0])};
}
