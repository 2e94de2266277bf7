#pragma once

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
    std::int32_t allowance = 0;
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

} // namespace PanelRule

// What the window showed last, with the figures under it.
PanelStatus panelStatus(const Outlook& shown, const UsageState& state, bool online);

// The stored figures as a start would show them: the rollover that a start
// runs, then the load; the store's own texts are left as they are, whatever
// the rollover would have saved.
PanelStatus storedPanelStatus(SettingsStore& store, Clock& clock, const std::string& localeDecimal);

// The small text a running window publishes for other processes to read,
// and its reader, which takes only what this writer can have written.
namespace PanelFile {
inline constexpr std::size_t MaxBytes = 4096;
std::string write(const PanelStatus& s, std::int64_t pid);
struct Read {
    PanelStatus status;
    std::int64_t pid = 0;
};
std::optional<Read> read(const std::string& text);
} // namespace PanelFile
