#include "DesktopServices.h"

#include "DBusNotifier.h"
#include "SessionBus.h"

// Both live on the session bus; without one there is neither.
DesktopServices desktopServices()
{
    DesktopServices services;
    if (SessionBus::settle()) {
        services.notifier = std::make_unique<DBusNotifier>(QDBusConnection::sessionBus());
        services.trayWanted = true;
    }
    return services;
}
