#pragma once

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
    std::string connection; // the one being counted, while a session is

    // The line that names the connection being counted; empty with none.
    static std::string connectionLine(const std::string& name)
    {
        return name.empty() ? std::string() : "Counting: " + name + "\n";
    }
    // The time and status on one line, the connection counted, the forecast below.
    std::string text() const { return time + " " + status + "\n" + connectionLine(connection) + forecast; }

    bool operator==(const Outlook&) const = default;
};
