#include "TrayActions.h"

#include "FrmMain.h"

#include <utility>

void bringForward(HWND window)
{
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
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
