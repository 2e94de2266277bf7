#include "UsageMeter.h"

#include "NumberText.h"
#include "SettingsKeys.h"

namespace {

// The history is told, never waited on: whatever goes wrong in it, even a
// failed allocation, ends there, and the count goes on as without it.
template <typename Tell>
void tell(SessionLog* log, Tell&& what) noexcept
{
    if (!log)
        return;
    try {
        what(*log);
    } catch (...) {
    }
}

} // namespace

// The used time as the store holds it now; 0 where it holds no number, as
// the count would then go on from 0 too.
std::int64_t UsageMeter::storedUsed()
{
    if (!log_)
        return 0;
    const auto v = NumberText::readInt32(read(SettingsKeys::TimeEllapsed, SettingsKeys::DefaultOther), decimal_);
    return v ? *v : 0;
}

void UsageMeter::resetUsedTime()
{
    const std::int64_t before = storedUsed();
    save(SettingsKeys::TimeEllapsed, "0");
    tell(log_, [&](SessionLog& log) { log.periodStarted(before, s_.AcctDay); });
}

void UsageMeter::logPeriodUndone(std::int64_t used)
{
    tell(log_, [&](SessionLog& log) { log.periodUndone(used, s_.AcctDay); });
}

void UsageMeter::logLoaded()
{
    // A used time that did not read is no figure for the history to agree with.
    if (unread(SettingsKeys::TimeEllapsed))
        return;
    tell(log_, [&](SessionLog& log) { log.loaded(s_.Elapsed, s_.AcctDay); });
}

void UsageMeter::logDesktopSessionEnding()
{
    tell(log_, [](SessionLog& log) { log.desktopSessionEnding(); });
}

void UsageMeter::logSessionStart()
{
    tell(log_, [&](SessionLog& log) { log.sessionStarted(s_.Elapsed); });
}

void UsageMeter::logCheckpoint()
{
    tell(log_, [&](SessionLog& log) { log.sessionCheckpoint(s_.SessionSecs); });
}

void UsageMeter::logSessionEnd(SessionLog::SessionEnd how)
{
    if (Online != 1)
        return;
    tell(log_, [&](SessionLog& log) { log.sessionEnded(s_.SessionSecs, how); });
}

void UsageMeter::logSetup(std::int64_t usedBefore)
{
    if (!log_)
        return;
    const std::int64_t after = storedUsed();
    tell(log_, [&](SessionLog& log) { log.usedTimeSet(usedBefore, after); });
}

void UsageMeter::logAddition(std::int64_t seconds)
{
    tell(log_, [&](SessionLog& log) { log.timeAdded(seconds, periodAllowance()); });
}
