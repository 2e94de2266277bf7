"""A desktop's tray, as the items see it: the StatusNotifierWatcher on the
session bus, with a host registered. Items register with it; the test reads
them from the mock's call log. The properties are set here, once: Qt reads
them when it first asks whether a tray exists, and a change made later
through Properties.Set leaves its introspection without them."""

import dbus

BUS_NAME = "org.kde.StatusNotifierWatcher"
MAIN_OBJ = "/StatusNotifierWatcher"
MAIN_IFACE = "org.kde.StatusNotifierWatcher"
SYSTEM_BUS = False


def load(mock, parameters):
    mock.AddMethods(MAIN_IFACE, [
        ("RegisterStatusNotifierItem", "s", "", ""),
        ("RegisterStatusNotifierHost", "s", "", ""),
    ])
    mock.AddProperties(MAIN_IFACE, dbus.Dictionary({
        "RegisteredStatusNotifierItems": dbus.Array([], signature="s"),
        "IsStatusNotifierHostRegistered": dbus.Boolean(True),
        "ProtocolVersion": dbus.Int32(0),
    }, signature="sv"))
