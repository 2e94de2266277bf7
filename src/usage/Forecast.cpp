#include "Forecast.h"

#include "AccountPeriod.h"
#include "NumberText.h"
#include "UserText.h"

#include <algorithm>
#include <chrono>

namespace {

using namespace std::chrono;

sys_days toSysDays(const CalendarDate& d)
{
    return sys_days{year{d.year} / month{static_cast<unsigned>(d.month)} / day{static_cast<unsigned>(d.day)}};
}

CalendarDate toDate(sys_days d)
{
    const year_month_day ymd{d};
    return {static_cast<std::int16_t>(static_cast<unsigned>(ymd.day())),
            static_cast<std::int16_t>(static_cast<unsigned>(ymd.month())),
            static_cast<std::int16_t>(static_cast<int>(ymd.year()))};
}

// The day and the month's short name as the locale writes them (UserText::date's
// picture); the first of a month has a picture of its own, as some languages
// write it as an ordinal.
std::string dayText(const CalendarDate& d)
{
    const char* picture = d.day == 1 ? QT_TRANSLATE_NOOP("Usage", "1 MMM") : QT_TRANSLATE_NOOP("Usage", "d MMM");
    return UserText::date(d.year, std::clamp<int>(d.month, 1, 12), d.day, UserText::usage(picture));
}

std::string secondsText(std::int64_t secs)
{
    // Clamped before the split, so a huge figure shows as the largest one rather than wrapping.
    // 3725 splits into 1, 2 and 5.
    const auto s = NumberText::clampToInt32(secs);
    return NumberText::timeText(s / 3600, s % 3600 / 60, s % 60);
}

// Hours and minutes, as a clock shows them: the seconds left out, not rounded.
std::string minutesText(std::int64_t secs)
{
    const auto s = NumberText::clampToInt32(secs);
    return NumberText::twoDigits(s / 3600) + ":" + NumberText::twoDigits(s % 3600 / 60);
}

} // namespace

Forecast makeForecast(std::int32_t allowance, std::int64_t used, std::int16_t acctDay, CalendarDate today)
{
    const year_month ym{year{today.year}, month{static_cast<unsigned>(std::clamp<int>(today.month, 1, 12))}};
    // 31 April would convert to 1 May, so the day is capped at the month's end and today stays in
    // its own month.
    const sys_days now = std::min(sys_days{ym / day{static_cast<unsigned>(std::clamp<int>(today.day, 1, 31))}},
                                  sys_days{ym / last});
    const AccountPeriod period = AccountPeriod::of(acctDay, toDate(now));
    const sys_days start = toSysDays(period.first);
    const sys_days end = toSysDays(period.last);

    Forecast f;
    f.periodStart = period.first;
    f.periodEnd = period.last;
    f.nextPeriod = toDate(end + days{1});
    f.daysGone = static_cast<std::int32_t>((now - start).count());
    // Today counts among the days left, so this is at least 1 and can divide below. In a period
    // from the 1st to the 30th, the 10th has 9 days gone and 21 left.
    f.daysLeft = static_cast<std::int32_t>((end - now).count()) + 1;
    f.left = std::int64_t{allowance} - used;
    if (f.left > 0) {
        f.dailyBudget = f.left / f.daysLeft;
        if (used > 0) {
            // At `used` over the days so far, the allowance lasts to the day
            // in which allowance * days / used falls, counted from the start.
            const std::int64_t daysSoFar = f.daysGone + 1;
            // Rounded up to a whole day: 3600 allowed and 1000 used in 2 days gives (7200 + 999) /
            // 1000 = 8, the period's eighth day, which is 7 days after its start.
            const std::int64_t lasts = (std::int64_t{allowance} * daysSoFar + used - 1) / used;
            const sys_days out = start + days{lasts - 1};
            if (out <= end)
                f.runsOut = toDate(out);
        }
    }
    return f;
}

std::string Forecast::dailyBudgetText() const { return secondsText(std::max<std::int64_t>(dailyBudget, 0)); }

std::string Forecast::text(Figures figures) const
{
    using UserText::arg;
    using UserText::usage;
    if (left <= 0)
        return arg(usage(QT_TRANSLATE_NOOP("Usage", "Used up; new period on %1")), dayText(nextPeriod));
    // Two whole sentences: a language may build the one with a day unlike the other.
    const std::string runs = runsOut ? arg(usage(QT_TRANSLATE_NOOP("Usage", "Runs out at this pace: %1")), dayText(*runsOut))
                                     : usage(QT_TRANSLATE_NOOP("Usage", "Runs out at this pace: not this period"));
    const std::string budget = daysLeft == 1 ? usage(QT_TRANSLATE_NOOP("Usage", "Daily budget: %1 for %2 day"))
                                             : usage(QT_TRANSLATE_NOOP("Usage", "Daily budget: %1 for %2 days"));
    // The whole minutes of left / daysLeft are those of (whole minutes left) /
    // daysLeft: to the minute, the budget moves only when the time left does.
    const std::string perDay = figures == Figures::ToSecond ? secondsText(dailyBudget) : minutesText(dailyBudget);
    return runs + "\n"
           + arg(arg(budget, perDay), NumberText::integer(daysLeft));
}
