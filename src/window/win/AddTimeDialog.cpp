#include "AddTimeDialog.h"

#include "AddedTime.h"
#include "DialogTemplate.h"
#include "Said.h"
#include "UsageMeter.h"
#include "WinText.h"

#include <string>

using namespace DialogTemplate;

void AddTimeDialog::ask(HWND window, UsageMeter& meter)
{
    Template t(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 78,
               said("AddTimeDialog", QT_TRANSLATE_NOOP("AddTimeDialog", "Add time")), 6);
    // The label just before its field names it for a screen reader.
    t.item(SS_LEFT, 7, 9, 90, 8, -1, Static,
           said("AddTimeDialog", QT_TRANSLATE_NOOP("AddTimeDialog", "Add to this &period:")));
    t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 100, 7, 50, 12, HoursId, Edit, L"");
    t.item(SS_LEFT, 155, 9, 38, 8, -1, Static, said("AddTimeDialog", QT_TRANSLATE_NOOP("AddTimeDialog", "hours")));
    t.item(SS_LEFT, 7, 24, 186, 26, RefusalId, Static, L"");
    t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 89, 56, 50, 14, IDOK, Button,
           said("AddTimeDialog", QT_TRANSLATE_NOOP("AddTimeDialog", "OK")));
    t.item(BS_PUSHBUTTON | WS_TABSTOP, 143, 56, 50, 14, IDCANCEL, Button,
           said("AddTimeDialog", QT_TRANSLATE_NOOP("AddTimeDialog", "Cancel")));
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    DialogBoxIndirectParamW(instance, t.get(), window, dialogProc, reinterpret_cast<LPARAM>(&meter));
}

INT_PTR CALLBACK AddTimeDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SetForegroundWindow(dialog);
        SetFocus(GetDlgItem(dialog, HoursId));
        return FALSE;
    }
    auto* meter = reinterpret_cast<UsageMeter*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (message != WM_COMMAND || !meter)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: {
        wchar_t text[64] = {};
        GetDlgItemTextW(dialog, HoursId, text, 64);
        const std::string given = utf8Text(text);
        const std::string decimal = userDecimalSeparator();
        const AddedTime::Outcome o = meter->addTime(AddedTime::secondsOfHours(given, decimal));
        if (o.refusal == AddedTime::Refusal::None) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        SetDlgItemTextW(dialog, RefusalId, wideText(AddedTime::refusal(o, given, decimal)).c_str());
        // Heard once, and the figure is there to be typed again.
        MessageBeep(MB_ICONWARNING);
        const HWND hours = GetDlgItem(dialog, HoursId);
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hours), TRUE);
        SendMessageW(hours, EM_SETSEL, 0, -1);
        return TRUE;
    }
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}
