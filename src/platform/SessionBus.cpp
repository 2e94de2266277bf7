#include "SessionBus.h"

#include "DBusNotifier.h"

#include <QtGlobal>

namespace SessionBus {

bool settle()
{
    static const bool offered = [] {
        if (DBusNotifier::sessionBusOffered())
            return true;
        // No socket can ever be made under a file, so every connection fails
        // at once and nothing is launched.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus");
        return false;
    }();
    return offered;
}

} // namespace SessionBus
