#pragma once

#include "NotifyIcon.h"

#include <functional>

class FrmMain;

// What the notification-area icon's click and menu do to the window, as the
// Linux tray item does: the window is asked for at each use, and none may be
// there yet (or any more).
NotifyIcon::Actions trayActions(std::function<FrmMain*()> window);

// Restored when minimized, and raised: the tray's open, and a second start's.
void bringForward(HWND window);
