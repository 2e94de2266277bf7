// The setup panel's figures in the Win32 window over the real registry store:
// what Update stores of a field nobody touched, of a negative figure, and of
// a comma typed or pasted under the user's locale settings; the hang-up
// option as the registry holds it and as the dialog changes it mid-session.

#include "Fakes.h"
#include "FrmMain.h"
#include "OptionsDialog.h"
#include "RegistrySettingsStore.h"
#include "WinTestKit.h"
#include "WinText.h"
#include "WindowLayout.h"

#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace WindowLayout;

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// The Settings key holding exactly `values`.
void seed(const Values& values)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + RegistrySettingsStore::applicationName()).c_str());
    RegistrySettingsStore store;
    for (const auto& [key, text] : values)
        store.SaveSetting("Settings", key, text);
}

std::string stored(const char* key)
{
    RegistrySettingsStore store;
    return store.GetSetting("Settings", key, "<absent>");
}

struct CountingHangUp : LinkHangUp {
    int calls = 0;
    void hangUp(std::function<void(const Outcome&)> done) override
    {
        ++calls;
        done({true, ""});
    }
};

struct RegistryScene {
    RegistrySettingsStore store;
    ScriptedProbe probe;
    HandClock clock;
    RecordingAlerts alerts;
    FrmMain window;

    explicit RegistryScene(const std::string& decimal)
        : window(store, probe, clock, alerts, decimal, GetModuleHandleW(nullptr))
    {
        window.show();
        ShowWindow(main(), SW_RESTORE);
        pump(main());
    }
    HWND main() const { return window.handle(); }
    HWND element(Id id) const { return GetDlgItem(main(), FrmMain::ControlId + id); }
    void click(Id id)
    {
        SendMessageW(element(id), BM_CLICK, 0, 0);
        pump(main());
    }
    // Characters typed into the focused control, as the message loop gets them.
    void type(const std::wstring& keys)
    {
        for (const wchar_t key : keys) {
            MSG message{GetFocus(), WM_CHAR, key, 1, 0, {}};
            if (!IsDialogMessageW(main(), &message))
                DispatchMessageW(&message);
            pump(main());
        }
    }
    void paste(const std::wstring& text)
    {
        if (OpenClipboard(main())) {
            EmptyClipboard();
            if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
                std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
                GlobalUnlock(memory);
                SetClipboardData(CF_UNICODETEXT, memory);
            }
            CloseClipboard();
        }
        // Ctrl+V as the message loop gets it: a key press with Ctrl held, translated.
        BYTE state[256] = {};
        GetKeyboardState(state);
        const BYTE held = state[VK_CONTROL];
        state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
        SetKeyboardState(state);
        MSG down{GetFocus(), WM_KEYDOWN, 'V', 1, 0, {}};
        if (!IsDialogMessageW(main(), &down)) {
            TranslateMessage(&down);
            DispatchMessageW(&down);
        }
        pump(main());
        state[VK_CONTROL] = state[VK_LCONTROL] = held;
        SetKeyboardState(state);
    }
    std::string fields() const
    {
        return textOf(element(TxtTTime0)) + "|" + textOf(element(TxtTTime1)) + "|" + textOf(element(TxtTTime2));
    }
    void tick()
    {
        SendMessageW(main(), WM_TIMER, 1, 0);
        pump(main());
    }
};

void untouchedFiguresKeepTheirSeconds()
{
    seed({{"TimeAllowance", "27000"}, {"TimeEllapsed", "5939"}, {"CurrentMonth", "6"}, {"LastDay", "20"}});
    RegistryScene s(".");
    s.click(CmdSetup);
    check("7.5 h and 5939 s show their tenths", s.fields(), "7.5|1.6|20");
    s.click(CmdSave);
    check("an untouched allowance keeps its seconds", stored("TimeAllowance"), "27000");
    check("an untouched used time keeps its seconds", stored("TimeEllapsed"), "5939");
    check("and the time left is as before", textOf(s.element(LabTime)), "05:51:01");
}

void negativeFiguresAreRefused()
{
    for (const Id id : {TxtTTime0, TxtTTime1}) {
        const std::string name = id == TxtTTime0 ? "a negative allowance" : "a negative used time";
        seed({{"TimeAllowance", "27000"}, {"TimeEllapsed", "5939"}, {"CurrentMonth", "6"}});
        RegistryScene s(".");
        s.click(CmdSetup);
        // Only another program can put a minus there now; a paste cannot.
        SetWindowTextW(s.element(id), L"-5");
        s.click(CmdSave);
        check(name + " beeps", s.alerts.calls.size() == 1 && s.alerts.calls[0] == "beep 1");
        check(name + " is given back its figure", textOf(s.element(id)), id == TxtTTime0 ? "7.5" : "1.6");
        check(name + " is not stored", stored("TimeAllowance") + " " + stored("TimeEllapsed"), "27000 5939");
    }
}

// The user's own setting, as the regional settings would make it.
void commaByTheUsersLocaleSettings()
{
    wchar_t before[8] = L".";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, before, 8);
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L",");
    check("the user's decimal separator", userDecimalSeparator(), ",");
    seed({{"TimeAllowance", "27000"}, {"TimeEllapsed", "5939"}, {"CurrentMonth", "6"}, {"LastDay", "20"}});
    {
        RegistryScene s(userDecimalSeparator());
        s.click(CmdSetup);
        check("the panel shows commas", s.fields(), "7,5|1,6|20");
        s.type(L"2,5");
        check("a typed comma goes in", textOf(s.element(TxtTTime0)), "2,5");
        s.click(CmdSave);
        check("and reads as it shows", stored("TimeAllowance"), "9000");
        check("the untouched used time keeps its seconds", stored("TimeEllapsed"), "5939");

        s.click(CmdSetup);
        SetFocus(s.element(TxtTTime1));
        s.paste(L"-0,25h");
        check("a paste keeps the comma, drops the rest", textOf(s.element(TxtTTime1)), "0,25");
        s.click(CmdSave);
        check("and reads as it shows", stored("TimeEllapsed"), "900");
    }
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, before);
}

void hangUpOnlyForExactlyOne()
{
    for (const char* value : {"0.6", "1"}) {
        seed({{"TimeAllowance", "1005"}, {"TimeEllapsed", "1000"}, {"CurrentMonth", "6"}, {"HangUpAtLimit", value}});
        RegistryScene s(".");
        CountingHangUp hangUp;
        s.window.meter().setHangUp(&hangUp);
        s.tick(); // offline: a connection that comes later is dialled here
        s.probe.steady = ConnectionProbe::True;
        for (int sec = 0; sec <= 8; ++sec) {
            s.tick();
            s.clock.advance(1000);
        }
        check(std::string("HangUpAtLimit=") + value + " hang-ups at the limit", std::to_string(hangUp.calls),
              value == std::string("1") ? "1" : "0");
        s.window.meter().setHangUp(nullptr);
    }
}

// Inside the options dialog's own modal loop: the hang-up box clicked, then OK.
bool hangUpClicked = false;
void CALLBACK clickHangUpAndOk(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = FindWindowW(L"#32770", OptionsDialog::Title);
    if (!dialog || !IsWindowVisible(dialog) || hangUpClicked)
        return;
    hangUpClicked = true;
    KillTimer(nullptr, timer);
    SendDlgItemMessageW(dialog, OptionsDialog::HangUpId, BM_CLICK, 0, 0);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// The panel is open when the link comes up; the dialog's OK comes 3 s in,
// 2 s before the allowance runs out.
void hangUpChosenDuringASessionHoldsAtOnce()
{
    for (const bool before : {false, true}) {
        const std::string name = before ? "unticked while online" : "ticked while online";
        seed({{"TimeAllowance", "1005"}, {"TimeEllapsed", "1000"}, {"CurrentMonth", "6"},
              {"HangUpAtLimit", before ? "1" : "0"}});
        RegistryScene s(".");
        CountingHangUp hangUp;
        s.window.meter().setHangUp(&hangUp);
        s.click(CmdSetup);
        s.tick();
        s.probe.steady = ConnectionProbe::True;
        for (int sec = 0; sec <= 3; ++sec) {
            s.tick();
            s.clock.advance(1000);
        }
        ShowWindow(s.main(), SW_RESTORE);
        pump(s.main());
        hangUpClicked = false;
        SetTimer(nullptr, 0, 50, clickHangUpAndOk);
        SendMessageW(GetDlgItem(s.main(), OptionsDialog::CommandId), BM_CLICK, 0, 0);
        pump(s.main());
        check(name + ": the dialog ran", hangUpClicked);
        check(name + ": stored", stored("HangUpAtLimit"), before ? "0" : "1");
        for (int sec = 4; sec <= 10; ++sec) {
            s.tick();
            s.clock.advance(1000);
        }
        check(name + ": hang-ups at the limit", std::to_string(hangUp.calls), before ? "0" : "1");
        s.window.meter().setHangUp(nullptr);
    }
}

} // namespace

void setupFiguresInTheRegistry()
{
    untouchedFiguresKeepTheirSeconds();
    negativeFiguresAreRefused();
    commaByTheUsersLocaleSettings();
    hangUpOnlyForExactlyOne();
    hangUpChosenDuringASessionHoldsAtOnce();
    seed({});
}
