#pragma once

#include "Outlook.h"

#include <cstdint>
#include <string>

// When a tray's host is worth telling that the tool tip changed. The host
// fetches and redraws the tip each time it is told, while it reads the tip
// afresh whenever it shows it; so it is told at once of what a glance at
// the icon's tip would miss (the state, the warning step and status, the minute shown)
// and of the passing seconds and the rest at most once a minute.
class TrayTipPace {
public:
    static constexpr std::int64_t QuietSecs = 60;

    enum class Tell { Now, Later, Nothing };

    // `nowSecs` is on a steady clock. Now means a signal goes out and is
    // taken as told; Later means one is owed at dueAt().
    Tell consider(const Outlook& outlook, std::int64_t nowSecs);
    std::int64_t dueAt() const { return toldAt_ + QuietSecs; }

    // The minute of a time text: all but its seconds.
    static std::string minuteOf(const std::string& time);

private:
    bool told_ = false;
    Outlook::State state_ = Outlook::State::Offline;
    std::string status_;
    std::string minute_;
    std::string text_;
    std::int64_t toldAt_ = 0;
};
