#pragma once

#include "Notifier.h"

#include <memory>

// What the desktop offers beside the window: its notifications, and whether
// a tray is worth looking for. Empty where the desktop offers neither.
struct DesktopServices {
    std::unique_ptr<Notifier> notifier;
    bool trayWanted = false;
};

DesktopServices desktopServices();
