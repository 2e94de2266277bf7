#include "UsageMeter.h"

#include "NumberText.h"
#include "PanelStatus.h"
#include "SettingsKeys.h"

#include <algorithm>


namespace {

// Clears a flag when the scope ends, however it ends.
struct TickGuard {
    explicit TickGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~TickGuard() { flag_ = false; }
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;
    bool& flag_;
};

// Unsaved texts are retried about this often, not every second, so a full
// disk is reported twice a minute rather than once a second.
constexpr std::uint32_t RetryTicks = 30;

// Held as strings so that the tick does not build one every second.
const std::string exceededText = StatusText::Exceeded;
const std::string timeLeftText = StatusText::TimeLeft;

} // namespace

void UsageMeter::Timer1_Timer()
{
    // The probe's error box waits in a nested event loop while the timer goes
    // on; a tick raised inside it is dropped rather than run inside this one.
    if (inTick_)
        return;
    TickGuard guard(inTick_);

    catchUp(true);
    resting_ = false;
    s_.FlashState = s_.FlashState == 0 ? 1 : 0;

    if (store_.hasPending() && ++ticksSinceRetry_ >= RetryTicks) {
        ticksSinceRetry_ = 0;
        store_.retryPending();
        if (store_.takeReadAgain())
            reloadReadableStore();
    }

    followDate();

    // Every test asks the probe afresh before it looks at Online.
    if (probe_.ChkOnline() == ConnectionProbe::False && Online == 0) {
        seenOffline_ = true;
        return;
    }
    if (probe_.ChkOnline() == ConnectionProbe::True && Online == 0) {
        connectStep();
        return;
    }
    if (probe_.ChkOnline() == ConnectionProbe::True && Online == 1) {
        // Another link up in place of the session's: the session ended with
        // its link, and the next tick starts that one's.
        const std::string link = probe_.sessionLink();
        if (!sessionLink_.empty() && !link.empty() && link != sessionLink_)
            return disconnectStep();
        if (sessionLink_.empty())
            sessionLink_ = link;
        runningStep();
        return;
    }
    if (probe_.ChkOnline() == ConnectionProbe::False && Online == 1)
        disconnectStep();
}

UsageMeter::Rest UsageMeter::restAfterTick()
{
    // A tick dropped inside an open message is no tick to rest after.
    if (Online != 0 || inTick_ || !probe_.tellsOfChanges())
        return {};
    resting_ = true;
    restFrom_ = clock_.tickCount();
    const std::uint32_t retryIn = store_.hasPending() ? (RetryTicks - ticksSinceRetry_) * 1000u : 0u;
    return {true, retryIn};
}

// The ticks a 1-s timer would have made since the last one counted: for a
// tick, those before this moment (the tick itself stands for the next one);
// otherwise those up to it. Each turns the flag over and counts toward a retry.
void UsageMeter::catchUp(bool forTick)
{
    if (!resting_)
        return;
    const std::uint32_t since = clock_.tickCount() - restFrom_;
    const std::uint32_t missed = forTick ? (since == 0 ? 0 : (since - 1) / 1000) : since / 1000;
    if (missed % 2 != 0)
        s_.FlashState = s_.FlashState == 0 ? 1 : 0;
    if (store_.hasPending())
        ticksSinceRetry_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{ticksSinceRetry_} + missed, RetryTicks - 1));
    restFrom_ += missed * 1000u;
}

void UsageMeter::connectStep()
{
    // Billed from the moment it is seen: a drop before the first running
    // tick still stores the first increment.
    s_.SessionSecs = increment_.charge(0);
    Online = 1;
    // The counter is taken modulo 2^32, so the sum wraps like the counter does.
    StartTick = static_cast<std::int32_t>(sessionTick() + 1000u);
    checkpointAt_ = 0;
    endsAtSleep_ = false;
    sessionLink_ = probe_.sessionLink();
    warningLevel_ = -1;
    ++sessionNo_;
    hangUpTried_ = false;
    hungUp_ = false;
    // A link that was up before this run, already past the allowance, is
    // one the user kept on knowingly (perhaps after an earlier hang-up):
    // a restart must not cut it.
    spareThisSession_ = !seenOffline_ && s_.Elapsed >= periodAllowance();
    if (!window_.isMinimized()) {
        window_.minimize();
        Form_Resize();
    }
    window_.setCmdSetupEnabled(false);
    logSessionStart();
    // The day's first online second takes today's share, so that the
    // session's running seconds save nothing for it.
    followDayShare(std::int64_t{s_.Elapsed} + s_.SessionSecs, true, 0);
}

void UsageMeter::runningStep()
{
    // A session's seconds are formed here and at a sleep alone: charged as
    // billed, so the caption, the warnings, the forecast and every save agree.
    s_.SessionSecs = increment_.charge(sessionMs() / 1000);
    // Seen up after the wake: a drop from here on ends when it is seen.
    if (!asleep_)
        endsAtSleep_ = false;

    const std::int64_t used = std::int64_t{s_.Elapsed} + s_.SessionSecs;
    // The same figure a panel works out from what the window published.
    const auto [exceeded, shown] = sessionShown(s_.Elapsed, periodAllowance(), s_.Balance, s_.SessionSecs);
    window_.setLabState(exceeded ? exceededText : timeLeftText);
    CalcTime(shown);
    s_.TimeText = NumberText::timeText(s_.Hours, s_.Minutes, s_.Seconds);
    if (window_.isMinimized()) {
        // The status's text is looked up when it or the language changes, not each second.
        const std::string& state = window_.labState();
        if (state != captionState_ || captionCatalogue_ != UserText::generation()) {
            captionState_ = state;
            captionStatus_ = UserText::usage(state.c_str());
            captionCatalogue_ = UserText::generation();
        }
        caption_.assign(s_.TimeText).append(" ").append(captionStatus_);
        window_.setCaption(caption_);
    } else {
        window_.setCaption(UserText::usage(QT_TRANSLATE_NOOP("Usage", "Vadizi OnLine")));
        window_.setLabTime(s_.TimeText);
    }
    ChkWarning();
    showOutlook(s_.TimeText, exceeded ? exceededText : timeLeftText, shown);
    watchThresholds(exceeded, shown);
    followDayShare(used, exceeded, shown);
    checkLimit(used);

    if (s_.SessionSecs - checkpointAt_ >= CheckpointSecs)
        checkpoint();
}

void UsageMeter::checkpoint()
{
    checkpointAt_ = s_.SessionSecs;
    if (saveFigure(SettingsKeys::TimeEllapsed, usedSoFar()))
        storeHoldsCheckpoint_ = true;
    logCheckpoint();
}

void UsageMeter::disconnectStep()
{
    // Not stored, the session still counts for as long as this run lasts:
    // the reload leaves a figure that does not read as it was.
    if (!saveFigure(SettingsKeys::TimeEllapsed, usedSoFar()))
        s_.Elapsed = NumberText::clampToInt32(std::int64_t{s_.Elapsed} + s_.SessionSecs);
    seenOffline_ = true;
    logSessionEnd(endsAtSleep_ ? SessionLog::SessionEnd::DroppedAsleep : SessionLog::SessionEnd::Dropped);
    endsAtSleep_ = false;
    s_.SessionSecs = 0;
    Online = 0;
    StartTick = 0;
    checkpointAt_ = 0;
    GetSettings();
    window_.setCmdSetupEnabled(true);
    afterDrop();
    followDate();
}

void UsageMeter::ChkWarning()
{
    const std::int32_t flag = s_.FlashState;
    if (window_.labState() == StatusText::Exceeded) {
        alerts_.flash(flag);
    } else if (s_.Hours != 0) {
        // More than an hour left: no warning.
    } else if (s_.Minutes <= 4) {
        alerts_.flash(flag);
        alerts_.beep(flag);
    } else {
        alerts_.flash(flag);
    }
}
