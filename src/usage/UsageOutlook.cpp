#include "UsageMeter.h"

#include "AccountPeriod.h"
#include "Forecast.h"
#include "SettingsKeys.h"
#include "UserText.h"

#include <algorithm>
#include <string>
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

// Run every second online: the outlook is mended in place, field by field,
// so that a second that moves only the time builds no text and takes no
// memory, and the window hears of every change as before.
void UsageMeter::showOutlook(const std::string& time, const std::string& status, std::int32_t shown)
{
    Outlook::State state = Outlook::State::Offline;
    if (status == StatusText::Exceeded)
        state = Outlook::State::Exceeded;
    else if (Online != 0)
        state = levelOf(false, shown) == Ample ? Outlook::State::Online : Outlook::State::LastHour;
    bool changed = false;
    const auto put = [&changed](auto& to, const auto& from) {
        if (to == from)
            return;
        to = from;
        changed = true;
    };
    put(outlook_.state, state);
    put(outlook_.time, time);
    put(outlook_.status, status);
    put(outlook_.connection, Online != 0 ? probe_.connectionName() : std::string());
    Forecast forecast = makeForecast(periodAllowance(), std::int64_t{s_.Elapsed} + s_.SessionSecs, s_.AcctDay, forecastDay());
    // `left` moves every second online; the texts say only what follows from it.
    forecast.left = std::max<std::int64_t>(forecast.left, 0);
    if (forecast.left > 0)
        forecast.left = 1;
    if (forecastMade_ != forecast) {
        put(outlook_.forecast, forecast.text());
        put(outlook_.forecastToMinute, forecast.text(Forecast::Figures::ToMinute));
        forecastMade_ = forecast;
    }
    if (changed)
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
