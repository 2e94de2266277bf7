// "Add time…" from the window's system menu under Wine: the dialog worked by
// the keyboard as the modal loop gets it, what it adds to the meter, and a
// refused figure that keeps it open with the focus on the field.

#include "AddTimeDialog.h"
#include "WinWindowScene.h"

#include <windows.h>

#include <string>

namespace {

// What a thread timer does inside the dialog's own modal loop, a step a tick.
struct AddScript {
    std::wstring typed;
    bool escape = false;
    bool ran = false;
    bool focusedOnOpen = false; // the field had the focus as the dialog opened
    std::string label;          // the static just before the field, which names it
    std::string refusal;        // what the dialog said after the Enter
    bool stayedOpen = false;
    bool focusAfter = false;    // the field had it again after a refusal
};
AddScript script;

void CALLBACK runScript(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The modal loop shows its dialog once it first goes idle; EndDialog hides it at once.
    const HWND dialog = FindWindowW(L"#32770", AddTimeDialog::Title);
    if (!dialog || !IsWindowVisible(dialog) || script.ran)
        return;
    script.ran = true;
    KillTimer(nullptr, timer);
    const HWND hours = GetDlgItem(dialog, AddTimeDialog::HoursId);
    script.focusedOnOpen = GetFocus() == hours;
    script.label = textOf(GetWindow(hours, GW_HWNDPREV));
    SetDlgItemTextW(dialog, AddTimeDialog::HoursId, script.typed.c_str());
    // The dialog manager turns Enter and Escape into these.
    SendMessageW(dialog, WM_COMMAND, script.escape ? IDCANCEL : IDOK, 0);
    script.stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
    if (!script.stayedOpen)
        return;
    script.refusal = textOf(GetDlgItem(dialog, AddTimeDialog::RefusalId));
    script.focusAfter = GetFocus() == hours;
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

} // namespace

void addTimeDialogChecks()
{
    struct Case {
        const wchar_t* typed;
        bool escape;
        int added;
        const char* caption;
        const char* refusal;
    };
    const Case cases[] = {
        {L"2.5", false, 9000, "17:20:00 Online time left", ""},
        {L"2.5", true, 0, "14:50:00 Online time left", ""},
        {L"two", false, 0, "14:50:00 Online time left", "\"two\" is not a number of hours. Give the hours to add, such as 2.5."},
        {L"-1", false, 0, "14:50:00 Online time left", "Vadizi cannot take away 1 hours: only 0.0 hours were added to this period."},
    };
    for (const Case& c : cases) {
        Scene s;
        s.store.values = {{"TimeAllowance", "54000"}, {"TimeEllapsed", "600"}, {"CurrentMonth", "6"}};
        s.window.show();
        s.window.meter().GetSettings();
        s.window.meter().Form_Resize();
        s.window.offerAddTime();
        s.restore();
        const std::string what = narrow(c.typed) + (c.escape ? " and Escape" : " and Enter");
        script = AddScript{};
        script.typed = c.typed;
        script.escape = c.escape;
        SetTimer(nullptr, 0, 50, runScript);
        SendMessageW(s.main(), WM_SYSCOMMAND, FrmMain::AddTimeCommand, 0);
        pump(s.main());
        check(what + ": the field has the focus as the dialog opens", script.focusedOnOpen);
        check(what + ": the label that names the field", script.label, "Add to this &period:");
        check(what + ": the dialog stays open or closes", script.stayedOpen == (c.refusal[0] != 0));
        check(what + ": the time added", std::to_string(s.window.meter().state().Added), std::to_string(c.added));
        check(what + ": the time shown", s.window.labTime() + " " + s.window.labState(), c.caption);
        if (c.refusal[0] == '\0')
            continue;
        check(what + ": what the dialog says", script.refusal, c.refusal);
        check(what + ": the focus back on the field", script.focusAfter);
        check(what + ": nothing stored", s.store.values.count("Seconds") == 0);
    }
}
