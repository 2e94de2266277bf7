#pragma once

#include "Outlook.h"

#include <cstddef>
#include <string>
#include <string_view>

// What a tray's tool tip shows, and when its host is worth telling. A host
// may read the tip only when told and show what it read until told again,
// so the tip carries nothing that moves between two tellings: its figures
// go to the minute (the caption keeps the seconds), and the host is told of
// every change, which the passing time makes at most once a minute.
class TrayTipPace {
public:
    struct Tip {
        std::string title; // the time left or over, to the minute, and the status
        std::string body;  // the forecast to the minute, then the connection counted
        bool operator==(const Tip&) const = default;
    };

    static Tip tipOf(const Outlook& outlook);

    // True when `outlook` makes a tip other than the one last told, which
    // is then taken as told. Asked every second online, it makes a tip only
    // when what the tip is made of moves: the minute, the status, the
    // forecast to the minute or the connection.
    bool consider(const Outlook& outlook);
    const Tip& tip() const { return tip_; }
    // How many tips were made since the start: the work the seconds cost.
    std::size_t tipsMade() const { return made_; }

    // The minute of a time text: all but its seconds.
    static std::string minuteOf(const std::string& time);

private:
    bool told_ = false;
    Tip tip_;
    // What the last tip was made of, compared as it comes.
    std::string minute_;
    std::string status_;
    std::string forecastToMinute_;
    std::string connection_;
    std::size_t made_ = 0;
};
