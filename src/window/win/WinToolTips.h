#pragma once

#include "WindowLayout.h"

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <string>

// The window's tool tip control: each element's tip from the layout, and
// the forecast as the tip of the time text, over LabTime as it is sized
// now, the tip as large as its lines, as a Qt tip is.
class WinToolTips {
public:
    // The time text's tool, by an id of its own over LabTime's place, since a
    // label takes no mouse.
    static constexpr UINT_PTR TimeTipId = 1;

    WinToolTips() = default;
    WinToolTips(const WinToolTips&) = delete;
    WinToolTips& operator=(const WinToolTips&) = delete;

    void create(HWND owner, HINSTANCE instance, const std::array<HWND, WindowLayout::ElementCount>& elements);
    // Online the time changes every second, the forecast seldom: the control
    // is only touched when the forecast changes.
    void setTimeTip(const std::string& forecast);
    // LabTime has been sized to a new text.
    void followTimeText();

private:
    TTTOOLINFOW timeTool(std::wstring* text) const;

    HWND owner_ = nullptr;
    HWND tips_ = nullptr;
    HWND time_ = nullptr;
    std::string forecast_;
};
