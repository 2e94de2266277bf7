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

    // The time and status on one line, the forecast below, in the user's
    // language; `status` itself stays the English the rules compare.
    std::string text() const { return time + " " + UserText::usage(status.c_str()) + "\n" + forecast; }

    bool operator==(const Outlook&) const = default;
};
