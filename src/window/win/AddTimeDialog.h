#pragma once

#include <windows.h>

class UsageMeter;

// "Add to this period: [ 2.5 ] hours" on Win32: time bought on top of the
// allowance, or a negative figure to take back hours added by mistake. A
// modal dialog from a template built in memory; the meter judges the
// figure, and a refusal is shown in the dialog, which stays open.
class AddTimeDialog {
public:
    static constexpr const wchar_t* Title = L"Add time"; // in English; the dialog shows the user's language
    enum Control : int { HoursId = 301, RefusalId = 302 };

    // Runs the dialog over `window` until it closes; a minimized window
    // would hide it with itself, so the caller restores it first.
    static void ask(HWND window, UsageMeter& meter);

private:
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};
