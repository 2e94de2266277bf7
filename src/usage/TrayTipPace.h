#pragma once

#include "Outlook.h"

#include <string>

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
    // is then taken as told.
    bool consider(const Outlook& outlook);
    const Tip& tip() const { return tip_; }

    // The minute of a time text: all but its seconds.
    static std::string minuteOf(const std::string& time);

private:
    bool told_ = false;
    Tip tip_;
};
