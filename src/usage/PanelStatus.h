#pragma once

#include "AccountPeriod.h"
#include "AddedTime.h"
#include "BillingIncrement.h"
#include "Clock.h"
#include "Outlook.h"
#include "SettingsStore.h"
#include "UsageState.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What a desktop panel or a script shows of the allowance: the minimized
// caption's text, a class for its colour, the share used and an exit code.
// The figures come from a running window or, with none, from the store.
struct PanelStatus {
    std::string time;      // the time text, as in 14:50:00
    std::string status;    // "Online time left" or "Time Exceeded"
    std::string forecast;  // the forecast's lines
    std::string connection; // the one being counted; empty with none
    bool online = false;   // a session is being timed
    std::int32_t allowance = 0; // of this period: the time added included
    std::int32_t added = 0;     // the time added to this period
    // Today's share of the time left, as the day's first online second
    // took it (-1: no second online today yet, the daily budget now), and
    // the used time then, from which today's online time follows.
    std::int64_t share = -1;
    std::int64_t dayStartUsed = 0;
    std::int64_t used = 0; // the session being timed included

    bool operator==(const PanelStatus&) const = default;
};

namespace PanelRule {

enum class Class { Offline, Online, Warning, Critical, Exceeded };

// The exit code that marks the last five minutes and a used-up allowance, as
// i3blocks takes it for urgent.
inline constexpr int UrgentExitCode = 33;

// The time text, one blank, the status text: the minimized window's caption.
std::string text(const PanelStatus& s);
// By the time left, whether or not a session runs: the last hour is a
// warning, the last five minutes critical; past it, exceeded.
Class classOf(const PanelStatus& s);
const char* className(Class c);
// The share of the allowance used, 0 to 100, rounded down; 100 once used up.
int percentage(const PanelStatus& s);
// One line for waybar's custom module: text, tooltip (the caption and the
// forecast), class and percentage.
std::string json(const PanelStatus& s);
int exitCode(const PanelStatus& s);
// The online time of today: the used time since the day's first online second.
std::int64_t onlineToday(const PanelStatus& s);

} // namespace PanelRule

// What the window showed last, with the figures under it.
PanelStatus panelStatus(const Outlook& shown, const UsageState& state, bool online);
// The figures alone, with no text: all a running session's facts need.
PanelStatus panelFigures(const UsageState& state, bool online);

class UsageMeter;

// What a session being timed adds to the published line: the figures the
// tick counts from, so that a reader works out any second itself and the
// window publishes nothing while only the seconds move.
struct PanelSession {
    std::uint32_t startTick = 0; // the meter's StartTick, on the monotonic clock it times with
    std::int32_t elapsed = 0;
    std::int32_t balance = 0;
    std::int16_t acctDay = 0;
    BillingIncrement increment;
    // The period the figures belong to, which a session past its end still
    // counts in; none: the forecast goes by the day it is read.
    std::optional<AccountPeriod> counted;

    // Milliseconds from counter reading `tick` to the session's next whole
    // second as its start counts them (modulo 2^32, as the tick takes it):
    // when a reader's next line is due.
    std::uint32_t msToNextSecond(std::uint32_t tick) const;

    bool operator==(const PanelSession&) const = default;
};

// The session the meter times; none while offline.
std::optional<PanelSession> panelSession(const UsageMeter& meter);

// The seconds shown for a session's charged seconds, as the tick forms them.
struct SessionShown {
    bool exceeded = false;
    std::int32_t shown = 0;
};
SessionShown sessionShown(std::int32_t elapsed, std::int32_t allowance, std::int32_t balance,
                          std::int32_t sessionSecs);

// The line of a running session at the counter reading `tick`: what the
// window's tick at that moment shows. Before its first running tick, the
// session's second 0.
PanelStatus panelStatusAt(const PanelStatus& published, const PanelSession& session, std::uint32_t tick,
                          CalendarDate today);

// The stored figures as a start would show them: the rollover that a start
// runs, then the load; the store's own texts are left as they are, whatever
// the rollover would have saved.
PanelStatus storedPanelStatus(SettingsStore& store, Clock& clock, const std::string& localeDecimal);

// Time added with no window running: the rules run on the stored figures
// as a start would, and of all they would save only the added time reaches
// the store. `stored` is false when the store refused it.
struct StoredAddition {
    AddedTime::Outcome outcome;
    bool stored = false;
    PanelStatus status;  // the line after it, or as it stands when refused
    std::string trouble; // a stored value not taken, told as a start tells it
};
StoredAddition addToStore(SettingsStore& store, Clock& clock, const std::string& localeDecimal,
                          std::optional<std::int64_t> seconds);

// The small text a running window publishes for other processes to read,
// and its reader, which takes only what this writer can have written.
namespace PanelFile {
inline constexpr std::size_t MaxBytes = 4096;
// A session goes with an online line, and only with one.
std::string write(const PanelStatus& s, std::int64_t pid, const std::optional<PanelSession>& session = {});
struct Read {
    PanelStatus status;
    std::optional<PanelSession> session;
    std::int64_t pid = 0;

    // The line at the counter reading `tick` on the day `today`.
    PanelStatus at(std::uint32_t tick, CalendarDate today) const;
};
std::optional<Read> read(const std::string& text);

// Whether two texts differ in more than the passing seconds: while a session
// runs, its line follows from the session and the allowance.
bool sameFacts(const Read& a, const Read& b);
// What a window publishes for the outlook it shows: none while the facts are
// those `published` last. Run every second online, it tells a passing second
// from a running session's figures before any text is copied.
std::optional<Read> changedFacts(const std::optional<Read>& published, const Outlook& shown, const UsageMeter& meter,
                                 std::int64_t pid);
} // namespace PanelFile
