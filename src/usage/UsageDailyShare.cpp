#include "UsageMeter.h"

#include "AccountPeriod.h"
#include "Forecast.h"
#include "NumberText.h"
#include "SettingsKeys.h"
#include "UserText.h"

#include <cstdio>

// Today's share of the time left: the daily budget as it stood at the day's
// first online second. It is kept beside the five keys with that day, the
// used time then and whether the user was told, so that a restart the same
// day neither moves the share nor tells again. With the notice asked for,
// it costs one save at the day's first online second and one when it is
// told; without, nothing is saved.

namespace {

std::string dayRecord(const CalendarDate& day, std::int64_t share, std::int64_t usedAtStart, bool told)
{
    return isoDate(day) + " " + NumberText::integer(share) + " " + NumberText::integer(usedAtStart) + " "
           + (told ? "1" : "0");
}

std::string timeOf(std::int64_t secs)
{
    const auto s = NumberText::clampToInt32(secs < 0 ? 0 : secs);
    return NumberText::timeText(s / 3600, s % 3600 / 60, s % 60);
}

} // namespace

std::optional<UsageMeter::DayShare> UsageMeter::storedDayShare(CalendarDate today)
{
    const std::string text = store_.GetSetting(SettingsKeys::DailySection, SettingsKeys::DayShare, "");
    noteUnreadableStore();
    // Another day's share is no share of today's.
    if (text.size() <= 10 || text.compare(0, 10, isoDate(today)) != 0)
        return std::nullopt;
    long long share = 0, used = 0;
    int told = 0, consumed = 0;
    if (std::sscanf(text.c_str() + 10, " %lld %lld %d%n", &share, &used, &told, &consumed) != 3
        || 10 + static_cast<std::size_t>(consumed) != text.size() || share < 0 || (told != 0 && told != 1))
        return std::nullopt;
    return DayShare{today, share, used, told == 1};
}

std::int64_t UsageMeter::shareOfToday(std::int64_t used)
{
    return makeForecast(periodAllowance(), used, s_.AcctDay, forecastDay()).dailyBudget;
}

void UsageMeter::followDayShare(std::int64_t used, bool exceeded, std::int32_t shown)
{
    const CalendarDate today = clock_.today();
    // A new day, or the first online second of a run: the store may hold
    // today's share from an earlier run, else it is taken now.
    if (!dayShare_ || !(dayShare_->day == today)) {
        dayShare_ = storedDayShare(today);
        // A period begun since (the used time went back) counts from here.
        if (dayShare_ && used < dayShare_->usedAtStart)
            dayShare_.reset();
        if (!dayShare_) {
            dayShare_ = DayShare{today, shareOfToday(used), used, false};
            // Only a notice asked for needs the share to outlive the run.
            if (dailyShareNotice_) {
                store_.SaveSetting(SettingsKeys::DailySection, SettingsKeys::DayShare,
                                   dayRecord(today, dayShare_->share, used, false));
                noteUnreadableStore();
            }
        }
    }
    DayShare& d = *dayShare_;
    s_.DayShare = d.share;
    s_.DayStartUsed = d.usedAtStart;
    // Never in the last hour, whose own notice speaks then.
    if (!dailyShareNotice_ || !notifier_ || d.told || exceeded || shown < 3600 || d.share <= 0)
        return;
    const std::int64_t online = used - d.usedAtStart;
    if (online <= d.share)
        return;
    d.told = true;
    store_.SaveSetting(SettingsKeys::DailySection, SettingsKeys::DayShare,
                       dayRecord(d.day, d.share, d.usedAtStart, true));
    noteUnreadableStore();
    // Tomorrow's budget if nothing more is used today: the rest of this
    // period over its days after today, or the next period's allowance.
    const Forecast f = makeForecast(periodAllowance(), used, s_.AcctDay, forecastDay());
    const std::int64_t tomorrow = f.daysLeft > 1 ? std::max<std::int64_t>(f.left, 0) / (f.daysLeft - 1)
                                                 : makeForecast(s_.Allowance, 0, s_.AcctDay, f.nextPeriod).dailyBudget;
    notifier_->notify(
        UserText::usage(QT_TRANSLATE_NOOP("Usage", "Today's share of the online time is used")),
        UserText::args(UserText::usage(QT_TRANSLATE_NOOP(
                           "Usage", "Online today: %1, today's share: %2.\nTomorrow's budget: %3.")),
                       {timeOf(online), timeOf(d.share), timeOf(tomorrow)}),
        false);
}

void UsageMeter::saveDailyShareNotice(bool on)
{
    save(SettingsKeys::DailyShareNotice, on ? "1" : "0");
    dailyShareNotice_ = on;
}
