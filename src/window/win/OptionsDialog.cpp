#include "OptionsDialog.h"

#include "Said.h"

#include "UsageMeter.h"
#include "WinText.h"
#include "WindowLayout.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// A dialog template in memory: WORDs, with each item on a DWORD boundary.
class Template {
public:
    Template(DWORD style, short cx, short cy, std::wstring_view title, WORD items)
    {
        dword(style);
        dword(0);
        words_.push_back(items);
        for (const short v : {short(0), short(0), cx, cy})
            words_.push_back(static_cast<WORD>(v));
        words_.push_back(0); // no menu
        words_.push_back(0); // the dialog class
        text(title);
        words_.push_back(8); // DS_SETFONT: points, then the face
        text(L"MS Shell Dlg");
    }

    void item(DWORD style, short x, short y, short cx, short cy, int id, WORD atom, std::wstring_view title)
    {
        while (words_.size() % 2 != 0)
            words_.push_back(0);
        dword(style | WS_CHILD | WS_VISIBLE);
        dword(0);
        for (const short v : {x, y, cx, cy})
            words_.push_back(static_cast<WORD>(v));
        words_.push_back(static_cast<WORD>(id));
        words_.push_back(0xFFFF);
        words_.push_back(atom);
        text(title);
        words_.push_back(0); // no creation data
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void dword(DWORD v)
    {
        words_.push_back(LOWORD(v));
        words_.push_back(HIWORD(v));
    }
    void text(std::wstring_view t)
    {
        words_.insert(words_.end(), t.begin(), t.end());
        words_.push_back(0);
    }
    std::vector<WORD> words_;
};

constexpr WORD Button = 0x0080, Edit = 0x0081, Static = 0x0082, ComboBox = 0x0085;

std::wstring fromView(std::string_view text) { return wideText(std::string(text)); }

std::string windowText(HWND control)
{
    wchar_t text[32] = {};
    GetWindowTextW(control, text, 32);
    return utf8Text(text);
}

} // namespace

HWND OptionsDialog::makeButton(HWND window, HINSTANCE instance, const RECT& pixels)
{
    const WindowLayout::Element& e = WindowLayout::CmdOptions;
    const HWND button = CreateWindowExW(0, L"BUTTON", fromView(e.text).c_str(), WS_CHILD | BS_PUSHBUTTON,
                                        pixels.left, pixels.top, pixels.right - pixels.left,
                                        pixels.bottom - pixels.top, window,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(CommandId)), instance, nullptr);
    // Above the credit panel it lies on, and out of the tab walk the original elements keep.
    SetWindowPos(button, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return button;
}

void OptionsDialog::ask(HWND window, UsageMeter& meter, const std::string& note)
{
    OptionsDialog state(meter.billingIncrement(), meter.hangUpAtLimit(), note);
    // In dialog units, with room for the longer labels of the translations.
    Template t(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 250, 100,
               said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "Vadizi Options")), 8);
    t.item(SS_LEFT, 7, 9, 70, 8, -1, Static, said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "&Billing:")));
    t.item(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 80, 7, 163, 120, SchemeId, ComboBox, L"");
    t.item(SS_LEFT, 7, 27, 70, 8, -1, Static, said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "&Increment:")));
    t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 80, 25, 60, 12, CustomId, Edit, L"");
    t.item(BS_AUTOCHECKBOX | WS_TABSTOP, 7, 43, 236, 10, HangUpId, Button,
           said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "&Hang up when the time is used up")));
    t.item(SS_LEFT, 7, 57, 236, 20, NoteId, Static, L"");
    t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 139, 80, 50, 14, IDOK, Button,
           said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "OK")));
    t.item(BS_PUSHBUTTON | WS_TABSTOP, 193, 80, 50, 14, IDCANCEL, Button,
           said("OptionsDialog", QT_TRANSLATE_NOOP("OptionsDialog", "Cancel")));
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    if (DialogBoxIndirectParamW(instance, t.get(), window, dialogProc, reinterpret_cast<LPARAM>(&state)) == IDOK)
        meter.saveOptions(state.increment_, state.hangUp_);
}

INT_PTR CALLBACK OptionsDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<OptionsDialog*>(lParam)->init(dialog);
        return TRUE;
    }
    auto* self = reinterpret_cast<OptionsDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self || message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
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
    SetDlgItemTextW(dialog, NoteId, wideText(note_).c_str());
    schemeChosen(dialog);
}

void OptionsDialog::schemeChosen(HWND dialog)
{
    const auto index = SendDlgItemMessageW(dialog, SchemeId, CB_GETCURSEL, 0, 0);
    const bool custom = index < 0 || static_cast<std::size_t>(index) >= WindowLayout::BillingSchemes.size();
    EnableWindow(GetDlgItem(dialog, CustomId), custom);
    if (!custom)
        SetDlgItemTextW(dialog, CustomId,
                        fromView(WindowLayout::BillingSchemes[static_cast<std::size_t>(index)].increment).c_str());
}

// A custom text that is no increment keeps the dialog open and says why.
bool OptionsDialog::accept(HWND dialog)
{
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
    return true;
}
