// The Win32 window as a screen reader meets it: each control's name read
// through MSAA (AccessibleObjectFromWindow, as a reader does), the options
// reached by Tab and opened by Enter, Escape leaving the setup panel.

#include "OptionsDialog.h"
#include "WinText.h"
#include "WinWindowScene.h"
#include "WindowLayout.h"

#include <windows.h>
#include <oleacc.h>

#include <cstdio>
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

} // namespace

void accessibilityChecks()
{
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
