#pragma once

#include "UserText.h"

#include <string>

// What the desktop may show beside the window (a tray item, the time text's
// tool tip): the state at a glance, the time and status texts as the
// minimized caption has them, and the forecast.
struct Outlook {
    enum class State { Offline, Online, LastHour, Exceeded };

    State state = State::Offline;
    std::string time;
    std::string status;
    std::string forecast;
    std::string forecastToMinute; // the same with its figures to the minute, for a tip read seldom
    std::string connection; // the one being counted, while a session is

    // The last line, which names the connection being counted; empty with
    // none. Last, so that readers of the lines before it find them as ever.
    static std::string connectionLine(const std::string& name)
    {
        return name.empty() ? std::string()
                            : "\n" + UserText::arg(UserText::usage(QT_TRANSLATE_NOOP("Usage", "Counting: %1")), name);
    }
    // The time and status on one line, the forecast below, in the user's
    // language (`status` itself stays the English the rules compare): a
    // notification's body.
    std::string figures() const { return time + " " + UserText::usage(status.c_str()) + "\n" + forecast; }
    // The same, then the connection counted: a tool tip.
    std::string text() const { return figures() + connectionLine(connection); }

    bool operator==(const Outlook&) const = default;
};
