#pragma once

#include "UserText.h"

// The names under which the figures are stored. "TimeEllapsed" is spelled as
// existing stores have it.
namespace SettingsKeys {
inline constexpr const char* Section = "Settings";
inline constexpr const char* TimeAllowance = "TimeAllowance";
inline constexpr const char* TimeEllapsed = "TimeEllapsed";
inline constexpr const char* LastDay = "LastDay";
inline constexpr const char* DayFlag = "DayFlag";
inline constexpr const char* CurrentMonth = "CurrentMonth";
// The options; absent, the count is by the second and nothing is hung up.
inline constexpr const char* BillingIncrement = "BillingIncrement";
inline constexpr const char* HangUpAtLimit = "HangUpAtLimit";
// 1: tell the user when today's online time passes today's share; absent, never.
inline constexpr const char* DailyShareNotice = "DailyShareNotice";
// A list of connection names; absent or empty, every dial-up connection counts.
inline constexpr const char* Connections = "Connections";
// In a section of their own beside them, for a clock that steps back: the
// latest date a rollover check has seen (YYYY-MM-DD), and the last
// rollover's period first day with the used time, "CurrentMonth" and
// "DayFlag" it replaced; empty once undone.
inline constexpr const char* ClockSection = "Clock";
inline constexpr const char* DateSeen = "DateSeen";
inline constexpr const char* PeriodBegun = "PeriodBegun";
// In a section of their own too: the seconds added to one period's
// allowance, and that period's first day (YYYY-MM-DD). Seconds added to any
// other period count for nothing.
inline constexpr const char* AddedSection = "AddedTime";
inline constexpr const char* AddedSeconds = "Seconds";
inline constexpr const char* AddedPeriod = "Period";

// And one of its own for today's share: "YYYY-MM-DD share used-then told".
inline constexpr const char* DailySection = "DailyShare";
inline constexpr const char* DayShare = "Today";

inline constexpr const char* DefaultAllowance = "54000"; // 15 hours
inline constexpr const char* DefaultOther = "0";
inline constexpr const char* DefaultIncrement = "1/1";
} // namespace SettingsKeys

// The status texts as the rules keep and compare them, in English; a window
// shows them through UserText::usage.
namespace StatusText {
inline constexpr const char* TimeLeft = QT_TRANSLATE_NOOP("Usage", "Online time left");
inline constexpr const char* Exceeded = QT_TRANSLATE_NOOP("Usage", "Time Exceeded");
} // namespace StatusText
