"""A desktop's tray, as the items see it: the StatusNotifierWatcher on the
session bus, with a host registered. Items register with it; the test reads
them from the mock's call log. The properties are set here, once: Qt reads
them when it first asks whether a tray exists, and a change made later
through Properties.Set leaves its introspection without them.

The parameter "refusals" plays a watcher that has just come and owns its
name before it serves its object: it answers that many registrations with
UnknownObject, as such a watcher does, before it takes one."""

import dbus

BUS_NAME = "org.kde.StatusNotifierWatcher"
MAIN_OBJ = "/StatusNotifierWatcher"
MAIN_IFACE = "org.kde.StatusNotifierWatcher"
SYSTEM_BUS = False


REFUSE = """
self.refused = getattr(self, "refused", 0)
if self.refused < {refusals}:
    self.refused += 1
    raise dbus.exceptions.DBusException("No object at /StatusNotifierWatcher yet",
                                        name="org.freedesktop.DBus.Error.UnknownObject")
"""


def load(mock, parameters):
    mock.AddMethods(MAIN_IFACE, [
        ("RegisterStatusNotifierItem", "s", "", REFUSE.format(refusals=int(parameters.get("refusals", 0)))),
        ("RegisterStatusNotifierHost", "s", "", ""),
    ])
    mock.AddProperties(MAIN_IFACE, dbus.Dictionary({
        "RegisteredStatusNotifierItems": dbus.Array([], signature="s"),
        "IsStatusNotifierHostRegistered": dbus.Boolean(True),
        "ProtocolVersion": dbus.Int32(0),
    }, signature="sv"))
