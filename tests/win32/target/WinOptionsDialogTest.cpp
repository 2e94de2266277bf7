// The options dialog opened from the window's setup panel under Wine: the
// increment and hang-up it stores, and the connections it chooses.

#include "OptionsDialog.h"
#include "WinWindowScene.h"

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

using namespace WindowLayout;

namespace {

// What a thread timer does inside the options dialog's own modal loop.
struct DialogScript {
    std::string increment; // a scheme's label to choose, or else a custom text
    bool tickHangUp = false;
    bool thenCancel = false; // OK first; with a custom text that is no increment, Cancel after it
    std::string note;        // the note the dialog showed
    std::string custom;      // the custom field's text once the scheme was chosen
    bool stayedOpen = false; // OK left the dialog open
    bool ran = false;
};
DialogScript script;

void CALLBACK runScript(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The modal loop shows its dialog once it first goes idle; EndDialog hides it at once.
    const HWND dialog = FindWindowW(L"#32770", OptionsDialog::Title);
    if (!dialog || !IsWindowVisible(dialog) || script.ran)
        return;
    script.ran = true;
    KillTimer(nullptr, timer);
    wchar_t text[256] = L"";
    GetDlgItemTextW(dialog, OptionsDialog::NoteId, text, 256);
    script.note = narrow(text);
    const HWND combo = GetDlgItem(dialog, OptionsDialog::SchemeId);
    const std::wstring label(script.increment.begin(), script.increment.end());
    const LRESULT item = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(label.c_str()));
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item >= 0 ? item : count - 1), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(OptionsDialog::SchemeId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    if (item < 0)
        SetDlgItemTextW(dialog, OptionsDialog::CustomId, label.c_str());
    GetDlgItemTextW(dialog, OptionsDialog::CustomId, text, 256);
    script.custom = narrow(text);
    if (script.tickHangUp)
        SendDlgItemMessageW(dialog, OptionsDialog::HangUpId, BM_CLICK, 0, 0);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    script.stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
    if (script.thenCancel)
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

void optionsDialogStoresTheChoice()
{
    Scene s;
    s.store.values["BillingIncrement"] = "60/0";
    const int boxesBefore = boxesClosed;
    s.window.show();
    s.restore();
    const HWND button = GetDlgItem(s.main(), OptionsDialog::CommandId);
    check("the options button is hidden at the compact height", !IsWindowVisible(button));
    SendMessageW(s.element(CmdSetup), BM_CLICK, 0, 0);
    pump(s.main());
    check("the options button shows with the panel", IsWindowVisible(button) && IsWindowEnabled(button));
    // The panel's load read the stored increment, which is none.
    check("the options button says there is a note", textOf(button), "!");
    for (int i = 0; i < 40 && boxesClosed == boxesBefore; ++i) {
        Sleep(50);
        pump(s.main());
    }
    check("the increment that does not read is told once", std::to_string(boxesClosed - boxesBefore), "1");
    const Rect want = toPixels(WindowLayout::CmdOptions.twips, Scene::dpi(), Scene::dpi());
    RECT r;
    GetWindowRect(button, &r);
    MapWindowPoints(nullptr, s.main(), reinterpret_cast<POINT*>(&r), 2);
    check("the options button's place", show(r), show({want.left, want.top, want.right(), want.bottom()}));
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    check("the options button lies above the credit panel",
          ChildWindowFromPointEx(s.main(), centre, CWP_SKIPINVISIBLE) == button);

    s.store.saves.clear();
    script = {"First minute, then per 6 s (60/6)", true, false, {}, {}, false, false};
    SetTimer(nullptr, 0, 50, runScript);
    SendMessageW(button, BM_CLICK, 0, 0);
    pump(s.main());
    check("the dialog ran", script.ran);
    check("the stored increment that is none is noted", script.note.find("60/0") != std::string::npos);
    check("the scheme fills in its increment", script.custom, "60/6");
    check("OK closed the dialog", !script.stayedOpen);
    check("the increment stored", s.store.values["BillingIncrement"], "60/6");
    check("hang-up stored", s.store.values["HangUpAtLimit"], "1");
    check("the options only", std::to_string(s.store.saves.size()), "2");
    check("the note is gone from the button", textOf(button), "...");

    s.store.saves.clear();
    script = {"0/5", false, true, {}, {}, false, false};
    SetTimer(nullptr, 0, 50, runScript);
    SendMessageW(button, BM_CLICK, 0, 0);
    pump(s.main());
    check("no note once the increment is sound", script.note, "");
    check("OK with a custom text that is no increment leaves the dialog open", script.stayedOpen);
    check("and Cancel stores nothing", s.store.saves.empty());
    check("the rule stays", s.window.meter().billingIncrement().text(), "60/6");
}

// What a thread timer does with the connections in the options dialog.
struct ConnectionScript {
    bool every = false;                // choose every dial-up connection, else uncheck the SIM and add a name
    std::vector<std::string> rows;     // the list's rows, "[x] text" when checked
    std::string noteAfter;             // the count's note after the change
    bool ran = false;
};
ConnectionScript connections;

std::vector<std::string> rowsOf(HWND list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        wchar_t text[300] = L"";
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = 300;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        rows.push_back((ListView_GetCheckState(list, i) ? "[x] " : "[ ] ") + narrow(text));
    }
    return rows;
}

void CALLBACK runConnectionScript(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = FindWindowW(L"#32770", OptionsDialog::Title);
    if (!dialog || !IsWindowVisible(dialog) || connections.ran)
        return;
    connections.ran = true;
    KillTimer(nullptr, timer);
    const HWND list = GetDlgItem(dialog, OptionsDialog::ConnectionsId);
    connections.rows = rowsOf(list);
    if (connections.every) {
        SendDlgItemMessageW(dialog, OptionsDialog::EveryId, BM_CLICK, 0, 0);
    } else {
        ListView_SetCheckState(list, 1, FALSE);
        SetDlgItemTextW(dialog, OptionsDialog::AddNameId, L"  Hotel, \"Wi-Fi\" ");
        SendDlgItemMessageW(dialog, OptionsDialog::AddId, BM_CLICK, 0, 0);
    }
    wchar_t text[256] = L"";
    GetDlgItemTextW(dialog, OptionsDialog::CountNoteId, text, 256);
    connections.noteAfter = narrow(text);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// The check list offers the phone book's entries, keeps a chosen one that is
// not there, takes a name typed by hand, says when nothing chosen is there,
// and the choice is stored and applies at once.
void optionsDialogChoosesConnections()
{
    Scene s;
    // The system takes an entry's name in any case: "time sim" is that entry.
    s.store.lists["Connections"] = {"Gone", "time sim"};
    s.probe.named = {{"Home DSL", "phone-book entry"}, {"Time SIM", "phone-book entry"}};
    s.window.show();
    s.restore();
    SendMessageW(s.element(CmdSetup), BM_CLICK, 0, 0);
    pump(s.main());
    check("the stored list reaches the probe", s.probe.choice == ConnectionChoice({"Gone", "time sim"}));
    const HWND button = GetDlgItem(s.main(), OptionsDialog::CommandId);

    connections = {};
    SetTimer(nullptr, 0, 50, runConnectionScript);
    SendMessageW(button, BM_CLICK, 0, 0);
    pump(s.main());
    check("the dialog ran", connections.ran);
    const std::vector<std::string> rows{"[ ] Home DSL (phone-book entry)", "[x] Time SIM (phone-book entry)",
                                        "[x] Gone (not there now)"};
    check("the rows offered", connections.rows.size() == rows.size() && connections.rows == rows);
    for (std::size_t i = 0; i < connections.rows.size() && connections.rows != rows; ++i)
        std::printf("  row %zu: %s\n", i, connections.rows[i].c_str());
    check("nothing chosen is there: said so", connections.noteAfter.find("nothing is counted") != std::string::npos);
    const std::vector<std::string> stored{"Gone", "Hotel, \"Wi-Fi\""};
    check("the choice stored", s.store.lists["Connections"] == stored);
    check("and applies at once", s.probe.choice == ConnectionChoice(stored));

    s.store.saves.clear();
    connections = {};
    connections.every = true;
    SetTimer(nullptr, 0, 50, runConnectionScript);
    SendMessageW(button, BM_CLICK, 0, 0);
    pump(s.main());
    check("every dial-up connection again: the empty list", s.store.lists["Connections"].empty());
    check("and no choice", !s.probe.choice.listed());
    std::string keys;
    for (const auto& save : s.store.saves)
        keys += save.first + " ";
    check("only the options and the list saved", keys, "BillingIncrement HangUpAtLimit Connections ");
}

// Two thousand entries, half of them chosen and as many chosen names not
// there now, each row checked as it is filled: the fill looks at each row
// a few times, not once for each row checked before it.
void optionsDialogFillsALongListOnce()
{
    Scene s;
    for (int i = 0; i < 2000; ++i) {
        s.probe.named.push_back({"Entry " + std::to_string(i), "phone-book entry"});
        if (i % 2 == 0)
            s.store.lists["Connections"].push_back("Entry " + std::to_string(i));
    }
    for (int i = 0; i < 1000; ++i)
        s.store.lists["Connections"].push_back("Gone " + std::to_string(i));
    s.window.show();
    s.restore();
    SendMessageW(s.element(CmdSetup), BM_CLICK, 0, 0);
    pump(s.main());
    connections = {};
    connections.every = true;
    const std::size_t before = OptionsDialog::rowsWalked();
    SetTimer(nullptr, 0, 50, runConnectionScript);
    SendMessageW(GetDlgItem(s.main(), OptionsDialog::CommandId), BM_CLICK, 0, 0);
    pump(s.main());
    check("the long list was offered", connections.rows.size() == 3000);
    const std::size_t walked = OptionsDialog::rowsWalked() - before;
    std::printf("  rows walked for a list of 3000: %zu\n", walked);
    check("the fill walks the rows a few times, not their square", walked <= 5 * 3000);
}

} // namespace

void optionsDialogChecks()
{
    optionsDialogStoresTheChoice();
    optionsDialogChoosesConnections();
    optionsDialogFillsALongListOnce();
}
