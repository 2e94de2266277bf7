#pragma once

#include "BillingIncrement.h"

#include <windows.h>

#include <string>

class UsageMeter;

// The options dialog on Win32: the billing increment as a common scheme or a
// custom "first/next", and whether to hang up when the time is used up. A
// modal dialog from a template built in memory; an accepted choice goes to
// the meter, which stores it.
class OptionsDialog {
public:
    // The setup panel's way here; its command comes to the window as this id.
    static constexpr int CommandId = 190;
    static constexpr const wchar_t* Title = L"Vadizi Options"; // in English; the dialog shows the user's language
    // The dialog's controls, for the keyboard and for tests.
    enum Control : int { SchemeId = 201, CustomId = 202, HangUpId = 203, NoteId = 204 };

    static HWND makeButton(HWND window, HINSTANCE instance, const RECT& pixels);
    // Runs the dialog over `window` until it closes.
    static void ask(HWND window, UsageMeter& meter, const std::string& note);

private:
    OptionsDialog(const BillingIncrement& increment, bool hangUp, const std::string& note)
        : increment_(increment), hangUp_(hangUp), note_(note)
    {
    }

    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void init(HWND dialog);
    void schemeChosen(HWND dialog);
    bool accept(HWND dialog);

    BillingIncrement increment_;
    bool hangUp_;
    std::string note_;
};
