#pragma once

#include "AddedTime.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>

// How a `--add-time` start asks the running window to add hours: a hidden
// message-only window of the copy that holds the instance mutex, named after
// it, which answers a message sent to it with the outcome. The window's
// count changes inside that answer, so the section the window publishes
// holds the new time left once the sender has its answer.
class AddTimeDoor {
public:
    using AddTime = std::function<AddedTime::Outcome(std::int64_t seconds)>;

    AddTimeDoor(HINSTANCE instance, AddTime addTime);
    ~AddTimeDoor();
    AddTimeDoor(const AddTimeDoor&) = delete;
    AddTimeDoor& operator=(const AddTimeDoor&) = delete;

    // From a `--add-time` start: none when no window answered.
    static std::optional<AddedTime::Outcome> ask(std::int64_t seconds);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    AddTime addTime_;
};
