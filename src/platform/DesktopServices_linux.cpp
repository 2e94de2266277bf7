#include "DesktopServices.h"

#include "DBusNotifier.h"

// Both live on the session bus; without one there is neither.
DesktopServices desktopServices()
{
    DesktopServices services;
    if (DBusNotifier::sessionBusOffered()) {
        services.notifier = std::make_unique<DBusNotifier>(QDBusConnection::sessionBus());
        services.trayWanted = true;
    }
    return services;
}
