#include "OptionsDialog.h"

#include "ConnectionList.h"
#include "DialogTemplate.h"
#include "EntryName.h"
#include "Said.h"

#include "UsageMeter.h"
#include "WinText.h"
#include "WindowLayout.h"

#include <commctrl.h>

#include <algorithm>
#include <set>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// A chosen name the system does not list now, shown as such.
std::string notThereNow(const std::string& name)
{
    return UserText::arg(UserText::translated("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "%1 (not there now)")), name);
}

// The kind beside the name, in the user's language.
std::string shownConnection(const NamedConnection& c)
{
    const char* said = c.kind == "phone-book entry" ? QT_TRANSLATE_NOOP("OptionsDialog", "%1 (phone-book entry)")
                       : c.kind == "connection"     ? QT_TRANSLATE_NOOP("OptionsDialog", "%1 (connection)")
                                                    : nullptr;
    if (!said)
        return c.name + " (" + c.kind + ")";
    return UserText::arg(UserText::translated("OptionsDialog", said), c.name);
}

using namespace DialogTemplate;

std::wstring fromView(std::string_view text) { return wideText(std::string(text)); }

std::string windowText(HWND control)
{
    wchar_t text[512] = {};
    GetWindowTextW(control, text, 512);
    return utf8Text(text);
}

} // namespace

HWND OptionsDialog::makeButton(HWND window, HINSTANCE instance, const RECT& pixels)
{
    const WindowLayout::Element& e = WindowLayout::CmdOptions;
    const HWND button = CreateWindowExW(0, L"BUTTON", fromView(e.text).c_str(), WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON,
                                        pixels.left, pixels.top, pixels.right - pixels.left,
                                        pixels.bottom - pixels.top, window,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(CommandId)), instance, nullptr);
    // Above the credit panel it lies on; the window gives it its place in the Tab walk.
    SetWindowPos(button, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return button;
}

void OptionsDialog::ask(HWND window, UsageMeter& meter, const std::string& note)
{
    OptionsDialog state(meter.billingIncrement(), meter.hangUpAtLimit(), note, meter.connectionChoice(),
                        meter.namedConnections());
    state.dailyShare_ = meter.dailyShareNotice();
    // In dialog units, with room for the longer labels of the translations.
    Template t(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 250, 218,
               said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "Vadizi Options")), 14);
    t.item(SS_LEFT, 7, 9, 70, 8, -1, Static, said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "&Billing:")));
    t.item(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 80, 7, 163, 120, SchemeId, ComboBox, L"");
    t.item(SS_LEFT, 7, 27, 70, 8, -1, Static, said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "&Increment:")));
    t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 80, 25, 60, 12, CustomId, Edit, L"");
    t.item(BS_AUTOCHECKBOX | WS_TABSTOP, 7, 43, 236, 10, HangUpId, Button,
           said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "&Hang up when the time is used up")));
    t.item(BS_AUTOCHECKBOX | WS_TABSTOP, 7, 55, 236, 10, DailyShareId, Button,
           said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "&Tell me when today's share of the time left is used")));
    t.item(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 7, 69, 236, 10, EveryId, Button,
           said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "Count: &every dial-up connection")));
    t.item(BS_AUTORADIOBUTTON, 7, 81, 236, 10, OnlyId, Button, said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "&only these:")));
    // The check list itself is made in init(): a list view, which no atom names.
    t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 7, 149, 180, 12, AddNameId, Edit, L"");
    t.item(BS_PUSHBUTTON | WS_TABSTOP, 193, 148, 50, 14, AddId, Button, said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "&Add")));
    t.item(SS_LEFT, 7, 165, 236, 18, CountNoteId, Static, L"");
    t.item(SS_LEFT, 7, 183, 236, 16, NoteId, Static, L"");
    t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 139, 200, 50, 14, IDOK, Button,
           said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "OK")));
    t.item(BS_PUSHBUTTON | WS_TABSTOP, 193, 200, 50, 14, IDCANCEL, Button,
           said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "Cancel")));
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    if (DialogBoxIndirectParamW(instance, t.get(), window, dialogProc, reinterpret_cast<LPARAM>(&state)) == IDOK) {
        meter.saveOptions(state.increment_, state.hangUp_);
        if (state.dailyShare_ != meter.dailyShareNotice())
            meter.saveDailyShareNotice(state.dailyShare_);
        if (state.choice_ != meter.connectionChoice())
            meter.saveConnections(state.choice_);
    }
}

INT_PTR CALLBACK OptionsDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<OptionsDialog*>(lParam)->init(dialog);
        return TRUE;
    }
    auto* self = reinterpret_cast<OptionsDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (self && message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == ConnectionsId && header->code == LVN_ITEMCHANGED && !self->filling_)
            self->countChanged(dialog);
        return FALSE;
    }
    if (!self || message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case EveryId:
    case OnlyId:
        if (HIWORD(wParam) == BN_CLICKED)
            self->countChanged(dialog);
        return TRUE;
    case AddId:
        if (HIWORD(wParam) == BN_CLICKED)
            self->addTyped(dialog);
        return TRUE;
    case SchemeId:
        if (HIWORD(wParam) == CBN_SELCHANGE)
            self->schemeChosen(dialog);
        return TRUE;
    case IDOK:
        if (self->accept(dialog))
            EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

void OptionsDialog::init(HWND dialog)
{
    const HWND combo = GetDlgItem(dialog, SchemeId);
    const std::string stored = increment_.text();
    LRESULT chosen = -1;
    for (const WindowLayout::BillingScheme& s : WindowLayout::BillingSchemes) {
        const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wideText(WindowLayout::text(s)).c_str()));
        if (s.increment == stored)
            chosen = at;
    }
    const LRESULT custom = SendMessageW(combo, CB_ADDSTRING, 0,
                                        reinterpret_cast<LPARAM>(said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "Other (first/next in seconds)")).c_str()));
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen >= 0 ? chosen : custom), 0);
    SetDlgItemTextW(dialog, CustomId, wideText(stored).c_str());
    SendDlgItemMessageW(dialog, CustomId, EM_LIMITTEXT, 9, 0); // "3600/3600"
    CheckDlgButton(dialog, HangUpId, hangUp_ ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, DailyShareId, dailyShare_ ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextW(dialog, NoteId, wideText(note_).c_str());
    schemeChosen(dialog);
    CheckRadioButton(dialog, EveryId, OnlyId, choice_.listed() ? OnlyId : EveryId);
    SendDlgItemMessageW(dialog, AddNameId, EM_LIMITTEXT, 255, 0);
    makeList(dialog);
    countChanged(dialog);
}

void OptionsDialog::makeList(HWND dialog)
{
    RECT place{7, 93, 243, 145}; // dialog units, between "only these:" and the name field
    MapDialogRect(dialog, &place);
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
    const HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER
                                          | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                      place.left, place.top, place.right - place.left, place.bottom - place.top,
                                      dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ConnectionsId)), instance,
                                      nullptr);
    SendMessageW(list, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
    // In the tab walk after "only these:".
    SetWindowPos(list, GetDlgItem(dialog, OnlyId), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = place.right - place.left - GetSystemMetrics(SM_CXVSCROLL) - 4;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    filling_ = true;
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(named_.size() + choice_.names().size()), 0);
    // Each side looked up in the other once, however long both are.
    std::set<std::wstring> chosen;
    for (const std::string& name : choice_.names())
        chosen.insert(entryNameKey(name));
    std::set<std::wstring> there;
    for (const NamedConnection& c : named_) {
        const std::wstring key = entryNameKey(c.name);
        addRow(dialog, c.name, shownConnection(c), chosen.count(key) != 0, true);
        there.insert(key);
    }
    // A choice not there now is the user's all the same: kept, and shown so.
    for (const std::string& name : choice_.names())
        if (there.count(entryNameKey(name)) == 0)
            addRow(dialog, name, notThereNow(name), true, false);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    filling_ = false;
}

void OptionsDialog::addRow(HWND dialog, const std::string& name, const std::string& shown, bool checked, bool there)
{
    const HWND list = GetDlgItem(dialog, ConnectionsId);
    std::wstring text = wideText(shown);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(rows_.size());
    item.pszText = text.data();
    rows_.push_back({name, there});
    const auto at = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    ListView_SetCheckState(list, at, checked ? TRUE : FALSE);
}

void OptionsDialog::addTyped(HWND dialog)
{
    const std::string name = ConnectionList::trimmed(windowText(GetDlgItem(dialog, AddNameId)));
    if (!ConnectionList::isName(name)) {
        SetDlgItemTextW(dialog, CountNoteId,
                        said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "A connection's name is 1 to 255 characters, none of them a control character.")).c_str());
        MessageBeep(MB_ICONWARNING);
        return;
    }
    const HWND list = GetDlgItem(dialog, ConnectionsId);
    const auto known = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return sameEntryName(r.name, name); });
    if (known != rows_.end()) {
        ListView_SetCheckState(list, static_cast<int>(known - rows_.begin()), TRUE);
    } else {
        addRow(dialog, name, notThereNow(name), true, false);
    }
    SetDlgItemTextW(dialog, AddNameId, L"");
    CheckRadioButton(dialog, EveryId, OnlyId, OnlyId);
    countChanged(dialog);
}

// The checked names, in the list's order; none while every one counts.
ConnectionChoice OptionsDialog::checked(HWND dialog) const
{
    if (IsDlgButtonChecked(dialog, OnlyId) != BST_CHECKED)
        return {};
    const HWND list = GetDlgItem(dialog, ConnectionsId);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (ListView_GetCheckState(list, static_cast<int>(i)))
            names.push_back(rows_[i].name);
    return ConnectionChoice(std::move(names));
}

void OptionsDialog::countChanged(HWND dialog)
{
    const bool only = IsDlgButtonChecked(dialog, OnlyId) == BST_CHECKED;
    EnableWindow(GetDlgItem(dialog, ConnectionsId), only);
    const ConnectionChoice now = checked(dialog);
    const HWND list = GetDlgItem(dialog, ConnectionsId);
    rowsWalked_ += rows_.size();
    bool anyThere = false;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        anyThere = anyThere || (rows_[i].there && ListView_GetCheckState(list, static_cast<int>(i)));
    std::wstring text;
    if (only && now.names().empty())
        text = said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "Check the connections to count, or count every dial-up connection."));
    else if (only && !anyThere)
        text = said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "None of the chosen connections is there now: nothing is counted until one is."));
    SetDlgItemTextW(dialog, CountNoteId, text.c_str());
}

void OptionsDialog::schemeChosen(HWND dialog)
{
    const auto index = SendDlgItemMessageW(dialog, SchemeId, CB_GETCURSEL, 0, 0);
    // The entry after the schemes is the custom one: with four schemes, index 4. No selection
    // counts as custom as well.
    const bool custom = index < 0 || static_cast<std::size_t>(index) >= WindowLayout::BillingSchemes.size();
    EnableWindow(GetDlgItem(dialog, CustomId), custom);
    // Choosing the custom entry leaves the previous scheme's increment in the field as a starting
    // point.
    if (!custom)
        SetDlgItemTextW(dialog, CustomId,
                        fromView(WindowLayout::BillingSchemes[static_cast<std::size_t>(index)].increment).c_str());
}

// A custom text that is no increment keeps the dialog open and says why;
// so does a list of nothing, which would read back as every connection.
bool OptionsDialog::accept(HWND dialog)
{
    const ConnectionChoice chosen = checked(dialog);
    if (chosen.listed() && chosen.names().empty()) {
        countChanged(dialog);
        SetFocus(GetDlgItem(dialog, ConnectionsId));
        MessageBeep(MB_ICONWARNING);
        return false;
    }
    const auto increment = BillingIncrement::parse(windowText(GetDlgItem(dialog, CustomId)));
    if (!increment) {
        SetDlgItemTextW(dialog, NoteId,
                        said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "Enter the increment as first/next in seconds, 1 to 3600 each, as in 60/6."))
                            .c_str());
        SetFocus(GetDlgItem(dialog, CustomId));
        MessageBeep(MB_ICONWARNING);
        return false;
    }
    increment_ = *increment;
    hangUp_ = IsDlgButtonChecked(dialog, HangUpId) == BST_CHECKED;
    dailyShare_ = IsDlgButtonChecked(dialog, DailyShareId) == BST_CHECKED;
    choice_ = chosen;
    return true;
}
