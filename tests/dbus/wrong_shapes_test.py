"""A NetworkManager that answers in the wrong shapes, heard by the real
program: python3-dbusmock's template on a system bus of the test's own, with
its answers and signals bent into other D-Bus types. Each wrong shape means
"no dial-up connection that is up": the program goes on, counts nothing, and
a right answer afterwards still counts.

    wrong_shapes_test.py <vadizi> <case>
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vadizi_harness import Fixture, check, log, run_main, wait_for

from network_manager_test import (ACTIVATED, ACTIVATING, ACTIVE, DEACTIVATED, MOCK, NM, NM_PATH, Case,
                                  NetworkManager)
from private_bus import PrivateBus, dbus

PROPERTIES = "org.freedesktop.DBus.Properties"
# Each row holds for network_manager_test.HOLD seconds once the program has
# the bent answer: a wrong shape taken for a connection that is up shows on
# the caption only after the connect tick and the session's first second.
NO_TEXTS = dbus.Array([], signature="s")

# What a bent Properties.Get of ActiveConnections answers: (out signature, code).
GET_SHAPES = {
    "paths as texts": ("v", "ret = dbus.Array([str(p) for p in self.paths], signature='s', variant_level=1)"),
    "one path as a text": ("v", "ret = dbus.String(str(self.paths[0]), variant_level=1)"),
    "a dictionary": ("v", "ret = dbus.Dictionary({'a': dbus.String('b', variant_level=1)}, signature='sv',"
                          " variant_level=1)"),
    "paths in a variant in the variant": ("v", "ret = dbus.Array(self.paths, signature='o', variant_level=2)"),
    "paths, no variant": ("ao", "ret = dbus.Array(self.paths, signature='o')"),
    "a number": ("v", "ret = dbus.UInt32(2, variant_level=1)"),
}

# What a bent Properties.GetAll of an active connection answers, where the
# right answer would be an activated gsm connection.
GETALL_SHAPES = {
    "a list of texts": ("as", "ret = ['gsm', '2']"),
    "a text": ("s", "ret = 'gsm'"),
    "texts by name": ("a{ss}", "ret = {'Type': 'gsm', 'State': '2'}"),
    "a list of pairs": ("a(sv)", "ret = [('Type', dbus.String('gsm', variant_level=1)),"
                                 " ('State', dbus.UInt32(2, variant_level=1))]"),
    "dictionaries by name": ("a{sa{sv}}", "ret = {'Type': {'gsm': dbus.UInt32(2, variant_level=1)}}"),
    "nothing": ("", ""),
}

# Right-shaped answers whose values are of the wrong types.
WRONG_VALUES = {
    "State a text": {"Type": "gsm", "State": dbus.String("2")},
    "State a double": {"Type": "gsm", "State": dbus.Double(2.0)},
    "State a signed number": {"Type": "gsm", "State": dbus.Int32(2)},
    # In an a{sv} the value is one variant already: one more level nests it.
    "State in a variant in the variant": {"Type": "gsm", "State": dbus.UInt32(2, variant_level=2)},
    "Type a list": {"Type": dbus.Array(["gsm"], signature="s"), "State": dbus.UInt32(ACTIVATED)},
    "Type a number": {"Type": dbus.UInt32(1), "State": dbus.UInt32(ACTIVATED)},
    "Devices texts": {"Type": "gsm", "State": dbus.UInt32(ACTIVATING), "Devices": dbus.Array(["/x"], signature="s")},
}


class Bent:
    """The mock's objects, bent by hand beside the template."""

    def __init__(self, bus, nm):
        self.bus = bus
        self.nm = nm
        self.count = 0

    def mock_of(self, path):
        return dbus.Interface(self.bus.connection.get_object(NM, path), MOCK)

    def calls(self, path, method):
        return len(self.mock_of(path).GetMethodCalls(method))

    def counted_get_all(self, path):
        """Has `path` answer GetAll as the mock's own does, from the object's
        properties, but through a method of the mock's, whose calls it logs."""
        self.mock_of(path).AddMethod(PROPERTIES, "GetAll", "s", "a{sv}", "ret = self.props[args[0]]")

    def active(self, properties):
        """An active connection object that no list names yet."""
        self.count += 1
        path = f"{NM_PATH}/ActiveConnection/bent{self.count}"
        self.nm.mock.AddObject(path, ACTIVE, dbus.Dictionary(properties, signature="sv"), [])
        return path

    def list_active(self, paths):
        """The manager's ActiveConnections, told in the right shape."""
        self.nm.mock.SetProperty(NM_PATH, NM, "ActiveConnections",
                                 dbus.Array(paths, signature="o", variant_level=1))

    def signal(self, path, interface, name, signature, args):
        self.mock_of(path).EmitSignal(interface, name, signature, dbus.Array(args, signature="v"))

    def reread_list(self):
        """Makes the program ask for ActiveConnections again, and waits until it has."""
        before = self.calls(NM_PATH, "Get")
        self.signal(NM_PATH, PROPERTIES, "PropertiesChanged", "sa{sv}as",
                    [NM, dbus.Dictionary({}, signature="sv"), dbus.Array(["ActiveConnections"], signature="s")])
        wait_for(lambda: self.calls(NM_PATH, "Get") > before, 30, "the program asking for ActiveConnections")


def settle(case, what):
    """Nothing counted and the program still running after `what`."""
    case.hold_offline(what)
    check(case.program.alive(), f"{what}: the program ended with {case.program.proc.returncode}")
    log(f"{what}: not counted")


def around(action):
    """The moments before and after `action`."""
    before = time.monotonic()
    action()
    return before, time.monotonic()


def answers(fx, bus, nm):
    """Bent replies to the program's own calls."""
    bent = Bent(bus, nm)
    gsm = nm.add("gsm", ACTIVATED)
    # The program reads the list at its start: bent from the first answer on.
    nm.mock.AddProperty(NM, "BentPaths", dbus.Array([gsm], signature="o"))
    shapes = list(GET_SHAPES.items())

    def bend_get(out_signature, code):
        nm.mock.AddMethod(PROPERTIES, "Get", "ss", out_signature,
                          "self.paths = self.props['org.freedesktop.NetworkManager']['BentPaths']\n" + code)

    bend_get(*shapes[0][1])
    case = Case(fx, bus.env())
    wait_for(lambda: bent.calls(NM_PATH, "Get") > 0, 30, "the first reading of ActiveConnections")
    settle(case, f"ActiveConnections answered as {shapes[0][0]}")
    for what, shape in shapes[1:]:
        bend_get(*shape)
        bent.reread_list()
        settle(case, f"ActiveConnections answered as {what}")

    # Answered right, the same list counts.
    bend_get("v", "ret = dbus.Array(self.paths, signature='o', variant_level=1)")
    case.session(lambda: around(bent.reread_list), lambda: nm.set_state(gsm, DEACTIVATED), "the list answered right")
    bent.list_active([])

    for what, (out_signature, code) in GETALL_SHAPES.items():
        path = bent.active({"Type": "gsm", "State": dbus.UInt32(ACTIVATED)})
        bent.mock_of(path).AddMethod(PROPERTIES, "GetAll", "s", out_signature, code)
        bent.list_active([path])
        wait_for(lambda: bent.calls(path, "GetAll") > 0, 30, f"the program reading {path}")
        settle(case, f"an active connection's properties answered as {what}")
        bent.list_active([])
    for what, properties in WRONG_VALUES.items():
        path = bent.active(properties)
        bent.counted_get_all(path)
        bent.list_active([path])
        wait_for(lambda: bent.calls(path, "GetAll") > 0, 30, f"the program reading {path}")
        settle(case, f"an active connection read with {what}")
        bent.list_active([])
    case.close()


def signals(fx, bus, nm):
    """Bent signals about connections the program already knows."""
    bent = Bent(bus, nm)
    case = Case(fx, bus.env())
    gsm = nm.add("gsm", ACTIVATING)
    time.sleep(1)
    for what, value in (("a text", dbus.String("2", variant_level=1)), ("a double", dbus.Double(2.0, variant_level=1)),
                        ("a list", dbus.Array([dbus.UInt32(2)], signature="u", variant_level=1))):
        nm.mock.SetProperty(gsm, ACTIVE, "State", value)
        settle(case, f"State changed to {what}")
    for what, signature, args in (("texts", "ss", ["2", "0"]), ("a double", "du", [2.0, 0]),
                                  ("nothing", "", [])):
        bent.signal(gsm, ACTIVE, "StateChanged", signature, args)
        settle(case, f"StateChanged with {what}")
    for what, signature, args in (
            ("a list of texts", "sasas", [ACTIVE, ["State"], NO_TEXTS]),
            ("a list of pairs", "sa(sv)as", [ACTIVE, [("State", dbus.UInt32(2, variant_level=1))], NO_TEXTS]),
            ("texts by name", "sa{ss}as", [ACTIVE, {"State": "2"}, NO_TEXTS]),
            ("a number for the interface", "ua{sv}as", [1, {"State": dbus.UInt32(2, variant_level=1)}, NO_TEXTS]),
            ("nothing", "", [])):
        bent.signal(gsm, PROPERTIES, "PropertiesChanged", signature, args)
        settle(case, f"the connection's PropertiesChanged with {what}")

    # A connection outside the list, right in every property but told in bent lists.
    cdma = bent.active({"Type": "cdma", "State": dbus.UInt32(ACTIVATED)})
    for what, value in (("texts", dbus.Array([cdma], signature="s", variant_level=1)),
                        ("paths in a variant in the variant", dbus.Array([cdma], signature="o", variant_level=2)),
                        ("a dictionary", dbus.Dictionary({cdma: dbus.UInt32(2)}, signature="su", variant_level=1))):
        bent.signal(NM_PATH, PROPERTIES, "PropertiesChanged", "sa{sv}as",
                    [NM, dbus.Dictionary({"ActiveConnections": value}, signature="sv"), NO_TEXTS])
        settle(case, f"ActiveConnections changed to {what}")
    # Told right, it counts.
    # The gsm one's bent State made it one that is not up, and the first decides.
    case.session(lambda: around(lambda: bent.list_active([cdma, gsm])), lambda: nm.set_state(cdma, DEACTIVATED),
                 "the list told right")
    case.close()


CASES = {"answers": answers, "signals": signals}


def main():
    binary, name = sys.argv[1], sys.argv[2]
    with Fixture(binary, link=False) as fx:
        bus = PrivateBus(os.path.join(fx.workdir, "bus"), "system")
        nm = None
        try:
            nm = NetworkManager(bus, fx.workdir)
            CASES[name](fx, bus, nm)
        finally:
            if nm:
                nm.stop()
            bus.close()


if __name__ == "__main__":
    run_main(main)
