#include "UsageMeter.h"

#include "AccountPeriod.h"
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
    std::string period;
    const std::int64_t added = endingAddition(period);
    save(SettingsKeys::TimeEllapsed, "0");
    // The time added to the period that ends goes with it: its last row says
    // how much, before the row that opens the next one.
    if (added > 0) {
        const auto monthly = NumberText::readInt32(read(SettingsKeys::TimeAllowance, SettingsKeys::DefaultAllowance), decimal_);
        tell(log_, [&](SessionLog& log) { log.timeAdded(-added, monthly ? *monthly : 0, period); });
    }
    tell(log_, [&](SessionLog& log) { log.periodStarted(before, s_.AcctDay); });
}

// The seconds the store holds as added to a period before the one the
// rollover starts; 0 where it holds none, or none that reads.
std::int64_t UsageMeter::endingAddition(std::string& periodFirst)
{
    using namespace SettingsKeys;
    if (!log_)
        return 0;
    const auto seconds = NumberText::readInt32(store_.GetSetting(AddedSection, AddedSeconds, ""), decimal_);
    const auto period = readIsoDate(store_.GetSetting(AddedSection, AddedPeriod, ""));
    noteUnreadableStore();
    if (!seconds || *seconds <= 0 || !period || !isBefore(*period, AccountPeriod::of(s_.AcctDay, ruledOn_).first))
        return 0;
    periodFirst = isoDate(*period);
    return *seconds;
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
    tell(log_, [&](SessionLog& log) { log.timeAdded(seconds, periodAllowance(), isoDate(addedPeriodFirst())); });
}
