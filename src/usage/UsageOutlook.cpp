#include "UsageMeter.h"

#include "AccountPeriod.h"
#include "Forecast.h"
#include "SettingsKeys.h"
#include "UserText.h"

#include <algorithm>
#include <utility>

namespace {

// The steps of the low-time warning, by the seconds shown: an hour or more
// left, the last hour (the flash), the last five minutes (the beep), used up.
enum Level { Ample, LastHour, LastMinutes, UsedUp };

constexpr const char* Summaries[] = {"", QT_TRANSLATE_NOOP("Usage", "Last hour of online time"),
                                     QT_TRANSLATE_NOOP("Usage", "Last five minutes of online time"),
                                     QT_TRANSLATE_NOOP("Usage", "Online time used up")};

Level levelOf(bool exceeded, std::int32_t shown)
{
    if (exceeded)
        return UsedUp;
    return shown >= 3600 ? Ample : shown >= 300 ? LastHour : LastMinutes;
}

} // namespace

void UsageMeter::showOutlook(const std::string& time, const std::string& status, std::int32_t shown)
{
    Outlook outlook;
    const bool exceeded = status == StatusText::Exceeded;
    if (exceeded)
        outlook.state = Outlook::State::Exceeded;
    else if (Online == 0)
        outlook.state = Outlook::State::Offline;
    else
        outlook.state = levelOf(false, shown) == Ample ? Outlook::State::Online : Outlook::State::LastHour;
    outlook.time = time;
    outlook.status = status;
    if (Online != 0)
        outlook.connection = probe_.connectionName();
    Forecast forecast = makeForecast(periodAllowance(), std::int64_t{s_.Elapsed} + s_.SessionSecs, s_.AcctDay, forecastDay());
    // `left` moves every second online; the texts say only what follows from it.
    forecast.left = std::max<std::int64_t>(forecast.left, 0);
    if (forecast.left > 0)
        forecast.left = 1;
    if (forecastMade_ != forecast) {
        outlook.forecast = forecast.text();
        outlook.forecastToMinute = forecast.text(Forecast::Figures::ToMinute);
        forecastMade_ = forecast;
    } else {
        outlook.forecast = outlook_.forecast;
        outlook.forecastToMinute = outlook_.forecastToMinute;
    }
    if (outlook == outlook_)
        return;
    outlook_ = std::move(outlook);
    window_.showOutlook(outlook_);
}

std::optional<AccountPeriod> UsageMeter::countedPeriod() const
{
    if (!checkedOn_)
        return std::nullopt;
    return AccountPeriod::of(s_.AcctDay, ruledOn_);
}

CalendarDate UsageMeter::forecastDay() { return ::forecastDay(Online == 1, countedPeriod(), clock_.today()); }

void UsageMeter::refreshOutlook()
{
    if (Online == 0)
        showOutlook(window_.labTime(), window_.labState(), s_.Balance);
}

// A crossing is an event of a running session: its first running tick,
// after a start as after a connect, only takes the level it finds.
void UsageMeter::watchThresholds(bool exceeded, std::int32_t shown)
{
    const Level now = levelOf(exceeded, shown);
    const int before = std::exchange(warningLevel_, now);
    if (before < 0 || now <= before)
        return;
    window_.announce(WindowElements::Spoken::Warning, UserText::usage(Summaries[now]) + "\n" + outlook_.figures());
    if (notifier_)
        notifier_->notify(UserText::usage(Summaries[now]), outlook_.figures(), now >= LastMinutes);
}

// The hang-up's notice tells of the allowance used up; the crossing that
// follows a second later must not put its plainer notice in its place.
void UsageMeter::usedUpTold() { warningLevel_ = UsedUp; }
