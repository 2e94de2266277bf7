#include "UsageMeter.h"

#include "NumberText.h"
#include "SettingsKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Hours whose seconds leave the double range are stored as the largest
// double, which is still a number text and still beyond every figure.
std::string secondsText(double hours)
{
    const double max = std::numeric_limits<double>::max();
    return NumberText::product(std::clamp(hours * 3600, -max, max));
}

} // namespace

void UsageMeter::CmdSetup_Click()
{
    // A new date the resting timer has not met yet: the panel shows the
    // figures of the period it opens in.
    followDate();
    setHeight(WindowElements::SetupHeight);
    GetSettings();
    window_.setFieldText(0, NumberText::tenths(s_.Allowance / 3600, decimal_));
    window_.setFieldText(2, NumberText::integer(s_.AcctDay));
    const std::int64_t used = window_.labState() == StatusText::Exceeded
                                  ? std::int64_t{s_.Balance} + s_.Allowance
                                  : std::int64_t{s_.Allowance} - s_.Balance;
    window_.setFieldText(1, NumberText::tenths(NumberText::clampToInt32(used) / 3600.0, decimal_));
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

    const double allowanceHours = NumberText::readField(window_.fieldText(0), decimal_);
    if (allowanceHours != 0)
        save(TimeAllowance, secondsText(allowanceHours));

    const double usedHours = NumberText::readField(window_.fieldText(1), decimal_);
    if (usedHours == 0) {
        save(TimeEllapsed, "0");
        save(DayFlag, "0");
    } else {
        save(TimeEllapsed, secondsText(usedHours));
    }
    logSetup(usedBefore);

    const std::string dayText = window_.fieldText(2);
    const double day = NumberText::readField(dayText, decimal_);
    if (!(day >= 0 && day <= 28)) {
        window_.setFieldText(2, NumberText::integer(s_.AcctDay));
        alerts_.beep(1);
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
    ChkDayMonth();
    GetSettings();
}

void UsageMeter::CmdCancel_Click()
{
    setHeight(WindowElements::CompactHeight);
    followDate();
}

void UsageMeter::Form_MouseUp(std::int16_t Button)
{
    const std::int16_t online = probe_.ChkOnline();
    if (online == ConnectionProbe::False && Button == 2)
        CmdSetup_Click();
}
