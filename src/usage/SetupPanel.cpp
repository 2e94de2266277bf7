#include "UsageMeter.h"

#include "NumberText.h"
#include "SettingsKeys.h"
#include "UserText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Hours whose seconds leave the double range are stored as the largest
// double, which is still a number text and still beyond every figure.
std::string secondsText(double hours)
{
    const double max = std::numeric_limits<double>::max();
    return NumberText::product(std::clamp(hours * 3600, -max, max));
}

} // namespace

void UsageMeter::fillFigure(int index, std::int32_t seconds)
{
    Filled f{NumberText::tenths(seconds / 3600.0, decimal_), seconds};
    window_.setFieldText(index, f.text);
    filled_[index] = std::move(f);
}

std::int32_t UsageMeter::shownUsed() const
{
    const std::int64_t used = window_.labState() == StatusText::Exceeded
                                  ? std::int64_t{s_.Balance} + periodAllowance()
                                  : std::int64_t{periodAllowance()} - s_.Balance;
    return NumberText::clampToInt32(used);
}

// A field the user left as it was filled keeps `untouched`, the seconds the
// count holds for it now: its tenths would move the figure by up to three
// minutes, and a session that ended while the panel stood open has moved
// the count past the figure it was filled from.
UsageMeter::Figure UsageMeter::figure(int index, std::int64_t untouched) const
{
    const std::string text = window_.fieldText(index);
    if (const auto& f = filled_[index]; f && f->text == text)
        return {untouched == 0, false, NumberText::integer(untouched)};
    const double hours = NumberText::readField(text, decimal_);
    return {hours == 0, hours < 0, secondsText(hours)};
}

// As a day out of range: the field gets the figure back, a beep, no more saves.
void UsageMeter::refuseFigure(int index)
{
    fillFigure(index, index == 0 ? s_.Allowance : shownUsed());
    alerts_.beep(1);
    announceRefusal(index);
    followDate();
}

// The beep alone tells a user who cannot see the field nothing: which one
// went back, and what it takes, is spoken, and never shown.
void UsageMeter::announceRefusal(int index)
{
    static constexpr const char* Refusals[] = {
        QT_TRANSLATE_NOOP("Usage", "The time allowance was not taken: enter 0 or more hours."),
        QT_TRANSLATE_NOOP("Usage", "The time used was not taken: enter 0 or more hours."),
        QT_TRANSLATE_NOOP("Usage", "The account day was not taken: enter a day from 1 to 28, or 0 for the end of the month."),
    };
    window_.announce(WindowElements::Spoken::Refusal, UserText::usage(Refusals[index]));
}

void UsageMeter::CmdSetup_Click()
{
    // A new date the resting timer has not met yet: the panel shows the
    // figures of the period it opens in.
    followDate();
    setHeight(WindowElements::SetupHeight);
    GetSettings();
    fillFigure(0, s_.Allowance);
    window_.setFieldText(2, NumberText::integer(s_.AcctDay));
    fillFigure(1, shownUsed());
    window_.focusField(0);
}

void UsageMeter::CmdSave_Click()
{
    using namespace SettingsKeys;
    setHeight(WindowElements::CompactHeight);
    setupWhileUnread_ = setupWhileUnread_ || storeUnread_;
    // The entry replaces the used time before the running session, which
    // goes on on top of it and has its own row: a checkpoint's share of the
    // store is not part of what the entry changes.
    const std::int64_t usedBefore = storedUsed() - (storeHoldsCheckpoint_ ? checkpointAt_ : 0);

    const Figure allowance = figure(0, filled_[0] ? filled_[0]->seconds : 0);
    if (allowance.negative)
        return refuseFigure(0);
    if (!allowance.zero)
        save(TimeAllowance, allowance.text);

    const Figure used = figure(1, s_.Elapsed);
    if (used.negative)
        return refuseFigure(1);
    if (used.zero) {
        save(TimeEllapsed, "0");
        save(DayFlag, "0");
    } else {
        save(TimeEllapsed, used.text);
    }
    logSetup(usedBefore);

    const std::string dayText = window_.fieldText(2);
    const double day = NumberText::readField(dayText, decimal_);
    if (!(day >= 0 && day <= 28)) {
        window_.setFieldText(2, NumberText::integer(s_.AcctDay));
        alerts_.beep(1);
        announceRefusal(2);
        followDate();
        return;
    }
    s_.AcctDay = static_cast<std::int16_t>(std::nearbyint(day));
    if (s_.AcctDay >= s_.ThisDay) {
        save(DayFlag, "0");
        save(LastDay, dayText);
    } else {
        save(LastDay, dayText);
        save(DayFlag, "1");
    }
    // The figures just entered are this period's: a month that did not read
    // is this one from now on.
    if (unread(CurrentMonth))
        save(CurrentMonth, NumberText::integer(s_.ThisMonth));
    ChkDayMonth();
    GetSettings();
}

void UsageMeter::CmdCancel_Click()
{
    // Must come first: followDate does nothing while the panel counts as open.
    setHeight(WindowElements::CompactHeight);
    followDate();
}

void UsageMeter::Form_MouseUp(std::int16_t Button)
{
    const std::int16_t online = probe_.ChkOnline();
    if (online == ConnectionProbe::False && Button == 2)
        CmdSetup_Click();
}
