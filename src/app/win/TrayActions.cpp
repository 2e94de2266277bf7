#include "TrayActions.h"

#include "FrmMain.h"

#include <utility>

namespace {

// A box that holds the window modal: the dialog or message box it owns, or
// a task-modal box of the same thread that stands alone.
HWND modalBox(HWND window)
{
    if (const HWND owned = GetLastActivePopup(window); owned && owned != window)
        return owned;
    if (IsWindowEnabled(window))
        return nullptr;
    struct Search {
        HWND window;
        HWND found = nullptr;
    } search{window};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND candidate, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (candidate == s->window || !IsWindowVisible(candidate) || !IsWindowEnabled(candidate))
            return TRUE;
        s->found = candidate;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

void bringForward(HWND window)
{
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    // The box the user has to answer comes forward with it.
    if (const HWND box = modalBox(window))
        SetForegroundWindow(box);
}

namespace {

void restore(HWND window) { bringForward(window); }

HWND setupButton(HWND window) { return GetDlgItem(window, FrmMain::ControlId + WindowLayout::CmdSetup); }

} // namespace

NotifyIcon::Actions trayActions(std::function<FrmMain*()> window)
{
    NotifyIcon::Actions actions;
    // A minimize from here is the user's, like the title bar's button: the
    // window's resize handler runs the logic's Form_Resize for it.
    actions.toggle = [window] {
        if (FrmMain* frm = window()) {
            if (IsIconic(frm->handle()))
                restore(frm->handle());
            else
                ShowWindow(frm->handle(), SW_MINIMIZE);
        }
    };
    actions.open = [window] {
        if (FrmMain* frm = window())
            restore(frm->handle());
    };
    // Offered while the window's own button is: offline, the panel not open.
    actions.setupOffered = [window] {
        FrmMain* frm = window();
        return frm && IsWindowEnabled(setupButton(frm->handle()));
    };
    actions.setup = [window] {
        if (FrmMain* frm = window()) {
            restore(frm->handle());
            frm->meter().CmdSetup_Click();
        }
    };
    actions.options = [window] {
        if (FrmMain* frm = window()) {
            restore(frm->handle());
            frm->openOptions();
        }
    };
    actions.history = [window] {
        if (FrmMain* frm = window())
            frm->openHistory();
    };
    // The window comes back first, as for Setup; the dialog opens from the
    // message loop once the restore is through, as from the system menu.
    actions.addTime = [window] {
        if (FrmMain* frm = window()) {
            restore(frm->handle());
            PostMessageW(frm->handle(), WM_SYSCOMMAND, FrmMain::AddTimeCommand, 0);
        }
    };
    // The close a title bar's button makes, which saves.
    actions.quit = [window] {
        if (FrmMain* frm = window())
            PostMessageW(frm->handle(), WM_CLOSE, 0, 0);
    };
    return actions;
}
