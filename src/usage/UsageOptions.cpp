#include "UsageMeter.h"

#include "ConnectionList.h"
#include "NumberText.h"
#include "SettingsKeys.h"

#include <algorithm>
#include <utility>

// An option the store holds as a number of its own kind is that number: an
// increment of so many seconds, first and next, or the hang-up's 0 or 1.
std::string UsageMeter::readOption(const char* key, const char* defaultText, std::optional<long long>& number)
{
    number = store_.GetStoredNumber(SettingsKeys::Section, key);
    noteUnreadableStore();
    if (number)
        return NumberText::integer(static_cast<std::int32_t>(std::clamp<long long>(*number, -1, 1 << 30)));
    return read(key, defaultText);
}

// Once a run for each option, as for the figures.
void UsageMeter::tellOptionUnread(const char* key, const char* said, const std::string& text)
{
    if (store_.unreadable() || !toldUnread_.insert(key).second)
        return;
    const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    if (!untold_.empty())
        untold_ += "\n\n";
    untold_ += UserText::args(UserText::usage(said), {key, shown});
}

void UsageMeter::loadOptions()
{
    std::optional<long long> number;
    const std::string text = readOption(SettingsKeys::BillingIncrement, SettingsKeys::DefaultIncrement, number);
    const auto stored = number ? (*number >= 1 && *number <= ::BillingIncrement::Most
                                      ? std::optional(::BillingIncrement{static_cast<std::int32_t>(*number),
                                                                         static_cast<std::int32_t>(*number)})
                                      : std::nullopt)
                               : ::BillingIncrement::parse(text);
    if (const auto increment = stored) {
        increment_ = *increment;
        window_.showOptionsNote("");
    } else {
        // Counting by the second is never more than the bill, so a wrong
        // text costs the user nothing he has not been told of.
        increment_ = {};
        window_.showOptionsNote(UserText::arg(
            UserText::usage(QT_TRANSLATE_NOOP(
                "Usage", "The billing increment \"%1\" is not first/next in seconds from 1 to 3600; counting by the second.")),
            text));
        tellOptionUnread(SettingsKeys::BillingIncrement, QT_TRANSLATE_NOOP("Usage", "Vadizi could not read the billing increment: the stored %1 \"%2\" is not first/next in seconds from 1 to 3600. It counts by the second until you choose the increment in the options dialog."), text);
    }
    // Anything but a clear 1 leaves the link alone: 0.6 is no 1, rounded or not.
    const std::string hangUpText = readOption(SettingsKeys::HangUpAtLimit, SettingsKeys::DefaultOther, number);
    const auto hangUp = NumberText::readNumber(hangUpText, decimal_);
    hangUpAtLimit_ = hangUp && *hangUp == 1;
    if (!hangUp || (*hangUp != 0 && *hangUp != 1))
        tellOptionUnread(SettingsKeys::HangUpAtLimit, QT_TRANSLATE_NOOP("Usage", "Vadizi could not read the hang-up option: the stored %1 \"%2\" is neither 0 nor 1. It does not hang up when the time is used up until you choose so in the options dialog."), hangUpText);
    const auto daily = NumberText::readNumber(read(SettingsKeys::DailyShareNotice, SettingsKeys::DefaultOther), decimal_);
    dailyShareNotice_ = daily && *daily == 1;
    loadConnections();
}

void UsageMeter::loadConnections()
{
    const auto stored = store_.GetList(SettingsKeys::Section, SettingsKeys::Connections);
    if (!stored && store_.lastListUnread()) {
        // A list that is there but cannot be read still says the user chose:
        // it counts nothing, as a list naming nothing that is there does.
        if (toldUnread_.insert(SettingsKeys::Connections).second)
            store_.tellUser(UserText::arg(UserText::usage(QT_TRANSLATE_NOOP("Usage", "Vadizi could not read the list of connections to count, %1: it is too large or no list of names. It counts no connection until you choose them in the options dialog.")), SettingsKeys::Connections));
        ignoredTold_.clear();
        choice_ = ConnectionChoice(std::vector<std::string>{});
        probe_.setChoice(choice_);
        return;
    }
    const ConnectionList::Taken taken = ConnectionList::take(stored);
    // Told once, not at every load the setup panel and the rollover run.
    if (!taken.ignored.empty() && taken.ignored != ignoredTold_)
        store_.tellUser(ConnectionList::ignoredNote(taken.ignored));
    ignoredTold_ = taken.ignored;
    choice_ = taken.choice;
    probe_.setChoice(choice_);
}

// Unlike the increment, the choice applies at once: a session on a
// connection no longer chosen is no longer counted.
void UsageMeter::saveConnections(const ConnectionChoice& choice)
{
    // Kept by the store until it lands, whatever the disk does meanwhile.
    store_.SaveList(SettingsKeys::Section, SettingsKeys::Connections,
                    choice.listed() ? choice.names() : std::vector<std::string>{});
    choice_ = choice;
    probe_.setChoice(choice_);
}

void UsageMeter::saveOptions(const BillingIncrement& increment, bool hangUpAtLimit)
{
    save(SettingsKeys::BillingIncrement, increment.text());
    save(SettingsKeys::HangUpAtLimit, hangUpAtLimit ? "1" : "0");
    // A session being timed keeps the increment it was charged by so far;
    // the hang-up is the user's say about this very session, so it holds at once.
    if (Online == 0)
        loadOptions();
    else
        hangUpAtLimit_ = hangUpAtLimit;
}

// Time left reaching 0, or a session begun with none, ends the connection
// once per session.
void UsageMeter::checkLimit(std::int64_t used)
{
    // An allowance that did not read is no limit to act on.
    if (!hangUpAtLimit_ || hangUpTried_ || spareThisSession_ || used < periodAllowance()
        || unread(SettingsKeys::TimeAllowance))
        return;
    hangUpNow();
}

void UsageMeter::hangUpNow()
{
    hangUpTried_ = true;
    usedUpTold();
    // At the limit itself the caption still reads "Online time left": the
    // notice that the time is used up does not repeat it.
    using UserText::usage;
    const std::string why = usage(QT_TRANSLATE_NOOP("Usage", "Hanging up: the online time allowance is used up.")) + "\n";
    const std::string summary = usage(QT_TRANSLATE_NOOP("Usage", "Online time used up"));
    const std::string body = why + (outlook_.state == Outlook::State::Exceeded ? outlook_.figures() : outlook_.forecast);
    // The crossing this takes the place of is spoken here, once.
    window_.announce(WindowElements::Spoken::Warning, summary + "\n" + body);
    if (notifier_)
        notifier_->notify(summary, body, true);
    if (!hangUp_) {
        if (notifier_)
            notifier_->notify(usage(QT_TRANSLATE_NOOP("Usage", "Cannot hang up")),
                              usage(QT_TRANSLATE_NOOP("Usage", "Vadizi cannot end this connection.")), true);
        return;
    }
    hangUp_->hangUp([this, session = sessionNo_](const LinkHangUp::Outcome& outcome) {
        if (outcome.asked && session == sessionNo_)
            hungUp_ = true;
        if (outcome.asked || !notifier_)
            return;
        std::string body = outcome.message;
        if (session == sessionNo_ && Online == 1)
            body.append("\n").append(outlook_.figures());
        notifier_->notify(usage(QT_TRANSLATE_NOOP("Usage", "Cannot hang up")), body, true);
    });
}

// A drop leaves the minimized caption as the last tick made it, which at the
// limit still reads "Online time left"; after a hang-up of ours the caption
// says why, as the reload has it.
void UsageMeter::afterDrop()
{
    if (!std::exchange(hungUp_, false))
        return;
    if (window_.isMinimized())
        window_.setCaption(window_.labTime() + " " + UserText::usage(window_.labState().c_str()));
}
