#include "WinToolTips.h"

#include "WinText.h"

#include <commctrl.h>

void WinToolTips::create(HWND owner, HINSTANCE instance, const std::array<HWND, WindowLayout::ElementCount>& elements)
{
    using namespace WindowLayout;
    owner_ = owner;
    time_ = elements[LabTime];
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance,
                            nullptr);
    if (!tips_)
        return;
    // A width lets the tip break at its lines' ends; as wide as the screen,
    // it breaks nowhere else.
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
    for (int id = 0; id < ElementCount; ++id) {
        if (Elements[id].toolTip.empty())
            continue;
        std::wstring tip = wideText(WindowLayout::toolTip(Elements[id]));
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = owner;
        tool.uId = reinterpret_cast<UINT_PTR>(elements[id]);
        tool.lpszText = tip.data();
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

TTTOOLINFOW WinToolTips::timeTool(std::wstring* text) const
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = owner_;
    tool.uId = TimeTipId;
    GetWindowRect(time_, &tool.rect);
    // The tool's rectangle counts from the owner's client area, while GetWindowRect answers in
    // screen coordinates; the 2 maps both corners.
    MapWindowPoints(nullptr, owner_, reinterpret_cast<POINT*>(&tool.rect), 2);
    tool.lpszText = text ? text->data() : nullptr;
    return tool;
}

void WinToolTips::setTimeTip(const std::string& forecast)
{
    if (!tips_ || forecast == forecast_)
        return;
    // Read before `forecast_` is overwritten: going from "" to "A" adds the tool, from "A" to "B"
    // only changes its text.
    const bool added = !forecast_.empty();
    forecast_ = forecast;
    std::wstring text = wideText(forecast_);
    TTTOOLINFOW tool = timeTool(&text);
    SendMessageW(tips_, added ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void WinToolTips::followTimeText()
{
    if (!tips_ || forecast_.empty())
        return;
    TTTOOLINFOW tool = timeTool(nullptr);
    SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}
