// The Win32 window as a screen reader meets it: each control's name read
// through MSAA (AccessibleObjectFromWindow, as a reader does), the options
// reached by Tab and opened by Enter, Escape leaving the setup panel.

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

using namespace WindowLayout;

namespace {

std::string msaaName(HWND control)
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
    const HRESULT read = object->get_accName(self, &name);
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

} // namespace

void accessibilityChecks()
{
    largerMessageFontGrowsTheWindow();
    historyWindowByKeyboard();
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
