// The Win32 window as a screen reader meets it: each control's name read
// through MSAA (AccessibleObjectFromWindow, as a reader does), the options
// reached by Tab and opened by Enter, Escape leaving the setup panel, the
// history's chart read as a line a day.

#include "HistoryWindow.h"
#include "LedgerFakes.h"
#include "OptionsDialog.h"
#include "WinText.h"
#include "WinWindowScene.h"
#include "WindowLayout.h"

#include <windows.h>
#include <oleacc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

using namespace WindowLayout;

namespace {

// The control's name, or with `description` its description, as MSAA gives it.
std::string msaaName(HWND control, bool description = false)
{
    IAccessible* object = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&object));
    if (FAILED(found) || !object) {
        char code[40];
        std::snprintf(code, sizeof code, "(no object: 0x%08lx)", static_cast<unsigned long>(found));
        return code;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT read = description ? object->get_accDescription(self, &name) : object->get_accName(self, &name);
    object->Release();
    if (read != S_OK || !name)
        return "(none)";
    std::wstring text(name, SysStringLen(name));
    SysFreeString(name);
    return utf8Text(text);
}

SIZE outerSize(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

bool textFits(HWND label)
{
    wchar_t text[256] = {};
    GetWindowTextW(label, text, 256);
    RECT r{};
    GetClientRect(label, &r);
    HDC dc = GetDC(label);
    const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    SelectObject(dc, before);
    ReleaseDC(label, dc);
    return size.cx <= r.right - r.left;
}

int fontPixels(HWND control)
{
    LOGFONTW face{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof face, &face);
    return std::abs(face.lfHeight);
}

// An 18-point message font: a larger window, its texts whole and large, not
// the usual window with its texts fitted back down.
void largerMessageFontGrowsTheWindow()
{
    NONCLIENTMETRICSW usual{};
    usual.cbSize = sizeof usual;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof usual, &usual, 0);
    SIZE usualSize{};
    int usualText = 0;
    {
        Scene s;
        s.window.show();
        s.restore();
        usualSize = outerSize(s.main());
        usualText = fontPixels(s.element(Label6));
    }
    NONCLIENTMETRICSW large = usual;
    large.lfMessageFont.lfHeight = -static_cast<LONG>(std::lround(18 * Scene::dpi() / 72));
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof large, &large, 0);
    {
        Scene s;
        s.window.show();
        s.restore();
        const SIZE size = outerSize(s.main());
        check("an 18-point font widens the window by half or more",
              size.cx * 2 >= usualSize.cx * 3 && size.cy > usualSize.cy);
        check("and its texts grow with it", fontPixels(s.element(Label6)) * 2 >= usualText * 3);
        s.rightClickAt(2100, 480);
        for (const Id id : {Label3, Label4, Label6, LabState, CmdSave, CmdCancel})
            check(std::string(Elements[id].name) + " keeps its whole text at 18 points", textFits(s.element(id)));
    }
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof usual, &usual, 0);
}

// The period choice named for a reader; Escape and Ctrl+W from it close the window.
void historyWindowByKeyboard()
{
    Scene s;
    MemoryLedgerFile file;
    HistoryWindow history(file, [] { return HistoryWindow::Now{108000, 60, 0, {10, 7, 2026}}; },
                          GetModuleHandleW(nullptr));
    for (const bool control : {false, true}) {
        history.open(s.main());
        pump(s.main());
        const HWND selector = GetDlgItem(history.handle(), HistoryWindow::PeriodsId);
        check("MSAA name of the period choice", msaaName(selector), "Period:");
        SetFocus(selector);
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = control ? 0x80 : 0;
        SetKeyboardState(keys);
        SendMessageW(selector, WM_KEYDOWN, control ? 'W' : VK_ESCAPE, 0);
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
        pump(s.main());
        check(control ? "Ctrl+W closes the history" : "Escape closes the history",
              IsWindowVisible(history.handle()) == FALSE);
    }
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

std::string systemShortDate(int day)
{
    SYSTEMTIME t{};
    t.wYear = 2026;
    t.wMonth = 7;
    t.wDay = static_cast<WORD>(day);
    wchar_t text[80] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, text, 80, nullptr);
    return utf8Text(text);
}

// The chart's place, found as a reader's pointer finds it, is read as a line
// a day to today, each with the day's time online and the time used by then;
// a session the ledger writes while the window is open is read at once.
void historyChartForAReader()
{
    MemoryLedgerFile file;
    file.exists = true;
    file.text = std::string(Ledger::Header) + "\n"
                "2026-07-01,rollover,2026-07-01T08:00:00+02:00,2026-07-01T08:00:00+02:00,0,,,0,0\n"
                "2026-07-01,session,2026-07-03T10:00:00+02:00,2026-07-03T11:30:00+02:00,5400,Dial-up,dropped,0,5400\n"
                "2026-07-01,session,2026-07-07T20:00:00+02:00,2026-07-07T22:30:00+02:00,9000,Dial-up,dropped,5400,14400\n";
    HistoryWindow history(file, [] { return HistoryWindow::Now{108000, 14400, 0, {10, 7, 2026}}; },
                          GetModuleHandleW(nullptr));
    history.open(nullptr);
    pump(history.handle());
    RECT area{};
    GetClientRect(history.handle(), &area);
    const HWND chart = ChildWindowFromPoint(history.handle(), POINT{area.right / 2, area.bottom * 3 / 10});
    check("MSAA name of the chart", msaaName(chart), "Online time by day");
    const std::vector<std::string> lines = linesOf(msaaName(chart, true));
    check("a line a day, 1 to 10 July", std::to_string(lines.size()), "10");
    const std::string want[] = {"0.0 h online, 0.0 h used", "1.5 h online, 1.5 h used", "2.5 h online, 4.0 h used",
                                "0.0 h online, 4.0 h used"};
    for (const auto& [day, text] : {std::pair{1, want[0]}, {3, want[1]}, {7, want[2]}, {10, want[3]}})
        if (static_cast<std::size_t>(day) <= lines.size()) {
            const std::string start = systemShortDate(day) + ": " + text;
            check("the line of " + std::to_string(day) + " July", lines[day - 1].substr(0, start.size()), start);
        }
    file.text += "2026-07-01,session,2026-07-10T09:00:00+02:00,2026-07-10T09:30:00+02:00,1800,Dial-up,dropped,14400,16200\n";
    history.ledgerChanged();
    pump(history.handle());
    const std::vector<std::string> after = linesOf(msaaName(chart, true));
    check("today's session read when written", after.size() == 10 && after[9].find(": 0.5 h online, 4.5 h used") != std::string::npos);
}

// Each alert a reader hears from the process: its object's name and role.
std::vector<std::string> alertsHeard;

void CALLBACK hearAlert(HWINEVENTHOOK, DWORD, HWND hwnd, LONG objectId, LONG childId, DWORD, DWORD)
{
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    if (FAILED(AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(objectId), static_cast<DWORD>(childId), &object, &child))
        || !object) {
        alertsHeard.push_back("(no object)");
        return;
    }
    BSTR name = nullptr;
    VARIANT role;
    VariantInit(&role);
    std::string heard = object->get_accName(child, &name) == S_OK && name ? utf8Text(std::wstring(name, SysStringLen(name)))
                                                                          : "(none)";
    SysFreeString(name);
    if (SUCCEEDED(object->get_accRole(child, &role)) && role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_ALERT)
        heard += " [alert]";
    object->Release();
    alertsHeard.push_back(heard);
}

// A figure the panel refuses is heard once, by its field and what it
// takes, from an alert; one it takes is heard not at all.
void refusalHeardAsAlert()
{
    Scene s;
    s.window.show();
    s.restore();
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, hearAlert,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    check("the alerts can be listened to", hook != nullptr);
    const struct {
        Id field;
        const wchar_t* typed;
        const char* heard; // nullptr: nothing
    } entries[] = {
        {TxtTTime2, L"15", nullptr},
        {TxtTTime2, L"29", "The account day was not taken: enter a day from 1 to 28, or 0 for the end of the month. [alert]"},
        {TxtTTime0, L"-1", "The time allowance was not taken: enter 0 or more hours. [alert]"},
        {TxtTTime2, L"0", nullptr},
    };
    for (const auto& e : entries) {
        alertsHeard.clear();
        SendMessageW(s.element(CmdSetup), BM_CLICK, 0, 0);
        pump(s.main());
        SetWindowTextW(s.element(e.field), e.typed);
        SendMessageW(s.element(CmdSave), BM_CLICK, 0, 0);
        pump(s.main());
        const std::string what = std::string(Elements[e.field].name) + " " + utf8Text(e.typed);
        check("alerts for " + what, std::to_string(alertsHeard.size()), e.heard ? "1" : "0");
        if (e.heard && !alertsHeard.empty())
            check("the alert for " + what, alertsHeard.front(), e.heard);
    }
    if (hook)
        UnhookWinEvent(hook);
}

} // namespace

void accessibilityChecks()
{
    largerMessageFontGrowsTheWindow();
    historyWindowByKeyboard();
    historyChartForAReader();
    refusalHeardAsAlert();
    CoInitialize(nullptr);
    Scene s;
    s.window.show();
    s.restore();
    s.store.saves.clear(); // the start's own rollover
    s.rightClickAt(2100, 480); // the window's own surface
    const HWND options = GetDlgItem(s.main(), OptionsDialog::CommandId);
    const struct {
        const char* what;
        HWND control;
        const char* name;
    } names[] = {
        {"the allowance field", s.element(TxtTTime0), "Monthly time allowance in hours"},
        {"the used-time field", s.element(TxtTTime1), "Time used in hours"},
        {"the account-day field", s.element(TxtTTime2),
         "Last day of the account month, 1 to 28, or 0 for the month's end"},
        {"the picture button", s.element(CmdSetup), "Setup or reset times"},
        {"the options button", options, "Options"},
        {"Update, by its text", s.element(CmdSave), "Update"},
        {"Cancel, by its text", s.element(CmdCancel), "Cancel"},
    };
    for (const auto& n : names)
        check(std::string("MSAA name of ") + n.what, msaaName(n.control), n.name);

    check("the panel is open", s.panelShown());
    SetFocus(s.element(CmdSave));
    s.key(VK_TAB);
    check("Tab after Update reaches the options", GetFocus() == options);
    SetFocus(s.element(TxtTTime1));
    s.key(VK_ESCAPE);
    check("Escape closes the panel", !s.panelShown());
    check("and stores nothing", s.store.saves.empty());
    CoUninitialize();
}
