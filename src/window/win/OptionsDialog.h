#pragma once

#include "BillingIncrement.h"
#include "ConnectionChoice.h"

#include <windows.h>

#include <string>
#include <vector>

class UsageMeter;

// The options dialog on Win32: the billing increment as a common scheme or a
// custom "first/next", whether to hang up when the time is used up, and which
// connections count: every dial-up one, or those checked in a list of the
// phone book's entries, chosen ones not there kept, names typed by hand. A
// modal dialog from a template built in memory; an accepted choice goes to
// the meter, which stores it.
class OptionsDialog {
public:
    // The setup panel's way here; its command comes to the window as this id.
    static constexpr int CommandId = 190;
    static constexpr const wchar_t* Title = L"Vadizi Options"; // in English; the dialog shows the user's language
    // The dialog's controls, for the keyboard and for tests.
    enum Control : int {
        SchemeId = 201, CustomId = 202, HangUpId = 203, NoteId = 204,
        EveryId = 205, OnlyId = 206, ConnectionsId = 207, AddNameId = 208, AddId = 209, CountNoteId = 210,
        DailyShareId = 211
    };

    static HWND makeButton(HWND window, HINSTANCE instance, const RECT& pixels);
    // Runs the dialog over `window` until it closes.
    static void ask(HWND window, UsageMeter& meter, const std::string& note);
    // The rows the count note has looked at in this run: the work a fill of
    // the list costs, which grows with the rows, not with their square.
    static std::size_t rowsWalked() { return rowsWalked_; }

private:
    OptionsDialog(const BillingIncrement& increment, bool hangUp, const std::string& note,
                  const ConnectionChoice& choice, std::vector<NamedConnection> named)
        : increment_(increment), hangUp_(hangUp), note_(note), choice_(choice), named_(std::move(named))
    {
    }

    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void init(HWND dialog);
    void schemeChosen(HWND dialog);
    bool accept(HWND dialog);
    void makeList(HWND dialog);
    void addRow(HWND dialog, const std::string& name, const std::string& shown, bool checked, bool there);
    void addTyped(HWND dialog);
    void countChanged(HWND dialog);
    ConnectionChoice checked(HWND dialog) const;

    BillingIncrement increment_;
    bool hangUp_;
    bool dailyShare_ = false;
    std::string note_;
    ConnectionChoice choice_;
    std::vector<NamedConnection> named_;
    struct Row {
        std::string name;
        bool there;
    };
    std::vector<Row> rows_; // beside the list's items
    bool filling_ = false;  // the rows' own changes are no user's, and are counted once after
    static inline std::size_t rowsWalked_ = 0;
};
