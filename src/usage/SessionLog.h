#pragma once

#include <cstdint>
#include <string>

// What the rules tell the session history. It is told, never asked: nothing
// it does or fails to do reaches the count.
class SessionLog {
public:
    // DroppedAsleep: the link was found gone at the wake, or while the
    // machine got ready to sleep; the session ended at the sleep.
    enum class SessionEnd { Dropped, Closed, DroppedAsleep };

    virtual ~SessionLog() = default;

    virtual void sessionStarted(std::int64_t usedBefore) = 0;
    // The running session's seconds at a checkpoint, when the used time is saved too.
    virtual void sessionCheckpoint(std::int32_t secs) = 0;
    virtual void sessionEnded(std::int32_t secs, SessionEnd how) = 0;
    // The user entered a used time in the setup panel.
    virtual void usedTimeSet(std::int64_t before, std::int64_t after) = 0;
    // A new account period began: the used time went from `usedBefore` to 0.
    virtual void periodStarted(std::int64_t usedBefore, std::int16_t acctDay) = 0;
    // A rollover the clock then showed was never due was undone: the period
    // before it goes on, with `used` as its used time.
    virtual void periodUndone(std::int64_t /*used*/, std::int16_t /*acctDay*/) {}
    // Time was added to the allowance of the period that begins on
    // `periodFirst` (YYYY-MM-DD; negative: taken back), which is
    // `allowanceAfter` from here on.
    virtual void timeAdded(std::int64_t /*seconds*/, std::int64_t /*allowanceAfter*/, const std::string& /*periodFirst*/) {}
    // The first load of a run: the used time the count goes on from.
    virtual void loaded(std::int64_t used, std::int16_t acctDay) = 0;
    // The desktop session ends and the program with it: a session timed now
    // ends by the log-out.
    virtual void desktopSessionEnding() {}
};
