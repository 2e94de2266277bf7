#include "UsageMeter.h"

#include "NumberText.h"
#include "SettingsKeys.h"

#include <utility>

void UsageMeter::loadOptions()
{
    const std::string text = read(SettingsKeys::BillingIncrement, SettingsKeys::DefaultIncrement);
    if (const auto increment = ::BillingIncrement::parse(text)) {
        increment_ = *increment;
        window_.showOptionsNote("");
    } else {
        // Counting by the second is never more than the bill, so a wrong
        // text costs the user nothing he has not been told of.
        increment_ = {};
        window_.showOptionsNote("The billing increment \"" + text
                                + "\" is not first/next in seconds from 1 to 3600; counting by the second.");
    }
    // Anything but a clear 1 leaves the link alone.
    const auto hangUp = NumberText::readInt16(read(SettingsKeys::HangUpAtLimit, SettingsKeys::DefaultOther), decimal_);
    hangUpAtLimit_ = hangUp && *hangUp == 1;
}

void UsageMeter::saveOptions(const BillingIncrement& increment, bool hangUpAtLimit)
{
    save(SettingsKeys::BillingIncrement, increment.text());
    save(SettingsKeys::HangUpAtLimit, hangUpAtLimit ? "1" : "0");
    // A session being timed keeps the rule it was charged by so far.
    if (Online == 0)
        loadOptions();
}

// Time left reaching 0, or a session begun with none, ends the connection
// once per session.
void UsageMeter::checkLimit(std::int64_t used)
{
    // An allowance that did not read is no limit to act on.
    if (!hangUpAtLimit_ || hangUpTried_ || spareThisSession_ || used < s_.Allowance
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
    const std::string why = "Hanging up: the online time allowance is used up.\n";
    if (notifier_)
        notifier_->notify("Online time used up",
                          why + (outlook_.state == Outlook::State::Exceeded ? outlook_.text() : outlook_.forecast),
                          true);
    if (!hangUp_) {
        if (notifier_)
            notifier_->notify("Cannot hang up", "Vadizi cannot end this connection.", true);
        return;
    }
    hangUp_->hangUp([this, session = sessionNo_](const LinkHangUp::Outcome& outcome) {
        if (outcome.asked && session == sessionNo_)
            hungUp_ = true;
        if (outcome.asked || !notifier_)
            return;
        std::string body = outcome.message;
        if (session == sessionNo_ && Online == 1)
            body.append("\n").append(outlook_.text());
        notifier_->notify("Cannot hang up", body, true);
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
        window_.setCaption(window_.labTime() + " " + window_.labState());
}
