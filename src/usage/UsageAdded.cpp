#include "UsageMeter.h"

#include "AccountPeriod.h"
#include "NumberText.h"
#include "SettingsKeys.h"
#include "UserText.h"

#include <string_view>
#include <utility>

// Time bought for this period lives beside the five keys, with the first day
// of the period it was bought for: a new period finds seconds of another
// one there and counts none of them, so nothing has to be wiped at the
// rollover and a rollover cut short cannot carry them over.

namespace {

// How the unread value is named in the told sentence and the unread set.
constexpr const char* AddedKey = "AddedTime/Seconds";

} // namespace

std::int32_t UsageMeter::periodAllowance() const
{
    return NumberText::clampToInt32(std::int64_t{s_.Allowance} + s_.Added);
}

CalendarDate UsageMeter::addedPeriodFirst()
{
    if (const auto counted = countedPeriod())
        return counted->first;
    return AccountPeriod::of(s_.AcctDay, clock_.today()).first;
}

void UsageMeter::loadAdded()
{
    using namespace SettingsKeys;
    const std::string seconds = store_.GetSetting(AddedSection, AddedSeconds, "");
    const std::string period = store_.GetSetting(AddedSection, AddedPeriod, "");
    noteUnreadableStore();
    // A store that cannot be read has its own guard; the count keeps what it had.
    if (store_.unreadable())
        return;
    if (seconds.empty() && period.empty()) {
        unreadFigures_.erase(AddedKey);
        s_.Added = 0;
        return;
    }
    const auto value = NumberText::readInt32(seconds, decimal_);
    const auto first = readIsoDate(period);
    if (!value || *value < 0 || !first) {
        unreadFigures_.insert(AddedKey);
        s_.Added = 0;
        if (toldUnread_.insert(AddedKey).second) {
            const std::string shown = seconds.size() > 40 ? seconds.substr(0, 40) + "..." : seconds;
            if (!untold_.empty())
                untold_ += "\n\n";
            untold_ += UserText::args(
                UserText::usage(QT_TRANSLATE_NOOP(
                    "Usage", "Vadizi could not read the time added to this period: the stored %1 \"%2\" with the period \"%3\" is not a number of seconds and a first day. It counts as if no time were added, and leaves the stored value as it is until you mend or remove it.")),
                {AddedKey, shown, period});
        }
        return;
    }
    unreadFigures_.erase(AddedKey);
    s_.Added = *first == addedPeriodFirst() ? *value : 0;
}

void UsageMeter::balance()
{
    const std::int64_t elapsed = s_.Elapsed;
    const std::int64_t allowance = periodAllowance();
    if (elapsed >= allowance) {
        s_.Balance = NumberText::clampToInt32(elapsed - allowance);
        window_.setLabState(StatusText::Exceeded);
    } else {
        s_.Balance = NumberText::clampToInt32(allowance - elapsed);
        window_.setLabState(StatusText::TimeLeft);
    }
}

AddedTime::Outcome UsageMeter::addTime(std::optional<std::int64_t> seconds)
{
    using namespace SettingsKeys;
    // A new day met first, so that time bought after midnight on an account
    // day goes to the period it was bought in.
    followDate();
    loadAdded();
    if (!untold_.empty())
        window_.reportStoreTrouble(std::exchange(untold_, {}));
    if (unread(AddedKey))
        return {AddedTime::Refusal::Unread, s_.Added};
    const AddedTime::Outcome outcome = AddedTime::add(s_.Allowance, s_.Added, seconds);
    if (outcome.refusal != AddedTime::Refusal::None)
        return outcome;

    // The seconds go first: cut short here, a store still naming an
    // earlier period counts none of them, never an earlier period's seconds
    // in this one.
    const std::string first = isoDate(addedPeriodFirst());
    store_.SaveSetting(AddedSection, AddedSeconds, NumberText::integer(outcome.added));
    if (store_.GetSetting(AddedSection, AddedPeriod, "") != first)
        store_.SaveSetting(AddedSection, AddedPeriod, first);
    noteUnreadableStore();
    s_.Added = outcome.added;
    logAddition(*seconds);

    if (Online == 0) {
        GetSettings();
        Form_Resize();
        return outcome;
    }
    // A top-up during a session: its next second is counted against the new
    // allowance at once, and the warnings and the hang-up are armed anew as
    // for a new allowance.
    balance();
    if (std::int64_t{s_.Elapsed} + s_.SessionSecs < periodAllowance()) {
        hangUpTried_ = false;
        spareThisSession_ = false;
    }
    if (!inTick_)
        runningStep();
    return outcome;
}
