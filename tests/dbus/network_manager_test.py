"""Mobile broadband and the other dial-up kinds that NetworkManager runs,
counted by the real program: NetworkManager is python3-dbusmock's template on
a system bus that the test starts itself, the program runs under Xvfb and
openbox in a network namespace of the test's own, and it is seen from outside
through its caption and its settings file.

    network_manager_test.py <vadizi> <case>
"""

import csv
import io
import os
import subprocess
import sys
import time
import uuid

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vadizi_harness import (Fixture, check, connect_window_after_link_up, connect_window_after_start, counted,
                            hold_session, last_tick_window, log, parse_title, parse_whole, run_main, settings_text, wait_for)

from private_bus import PrivateBus, dbus

USED = 600
FULL = "14:50:00 Online time left"
HOLD = 4  # seconds in which a connection that must not count would have shown on the caption

NM = "org.freedesktop.NetworkManager"
NM_PATH = "/org/freedesktop/NetworkManager"
ACTIVE = "org.freedesktop.NetworkManager.Connection.Active"
DEVICE = "org.freedesktop.NetworkManager.Device"
MOCK = "org.freedesktop.DBus.Mock"
ACTIVATING, ACTIVATED, DEACTIVATING, DEACTIVATED = 1, 2, 3, 4

class NetworkManager:
    """The dbusmock template, driven through its mock interface."""

    def __init__(self, bus, workdir):
        self.bus = bus.connection
        env = dict(os.environ, **bus.env())
        self.proc = subprocess.Popen([sys.executable, "-m", "dbusmock", "--system", "--template", "networkmanager"],
                                     env=env, stdout=subprocess.DEVNULL,
                                     stderr=open(os.path.join(workdir, "dbusmock.log"), "ab"))
        wait_for(lambda: self.proc.poll() is not None or self.bus.name_has_owner(NM), 30, "the mocked NetworkManager")
        check(self.proc.poll() is None, "the mocked NetworkManager ended at its start")
        self.mock = dbus.Interface(self.bus.get_object(NM, NM_PATH), MOCK)
        self.settings = dbus.Interface(self.bus.get_object(NM, NM_PATH + "/Settings"), NM + ".Settings")
        self.count = 0

    def add(self, kind, state, devices=(), name=None):
        """An active connection of `kind` ("gsm", "802-11-wireless", ...), last in the manager's list."""
        self.count += 1
        path_name = f"{kind}_{self.count}".replace("-", "_")
        connection = self.settings.AddConnection(dbus.Dictionary({"connection": dbus.Dictionary(
            {"id": name or path_name, "type": kind, "uuid": str(uuid.uuid4())}, signature="sv")}, signature="sa{sv}"))
        return str(self.mock.AddActiveConnection(dbus.Array(devices, signature="s"), connection, "/", path_name,
                                                 dbus.UInt32(state)))

    def set_state(self, active, state):
        """The State property, told through PropertiesChanged. Returns the moments around it."""
        before = time.monotonic()
        self.mock.SetProperty(active, ACTIVE, "State", dbus.UInt32(state, variant_level=1))
        return before, time.monotonic()

    def state_changed(self, active, state):
        """The StateChanged signal alone, which the template never sends itself."""
        before = time.monotonic()
        dbus.Interface(self.bus.get_object(NM, active), MOCK).EmitSignal(
            ACTIVE, "StateChanged", "uu", [dbus.UInt32(state), dbus.UInt32(0)])
        return before, time.monotonic()

    def remove(self, active):
        """Takes a connection out of the manager's list. Returns the moments around it."""
        before = time.monotonic()
        manager = dbus.Interface(self.bus.get_object(NM, NM_PATH), "org.freedesktop.DBus.Properties")
        left = [p for p in manager.Get(NM, "ActiveConnections") if str(p) != active]
        self.mock.SetProperty(NM_PATH, NM, "ActiveConnections", dbus.Array(left, signature="o", variant_level=1))
        self.mock.RemoveObject(active)
        return before, time.monotonic()

    def add_device(self, name, ip_interface):
        """A device whose IP traffic runs over the kernel link `ip_interface`."""
        device = str(self.mock.AddEthernetDevice(name, name, dbus.Int32(100)))
        self.mock.SetProperty(device, DEVICE, "IpInterface", dbus.String(ip_interface, variant_level=1))
        return device

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait(10)


class Case:
    """One program run on a settings file with USED seconds used."""

    def __init__(self, fx, bus_env, name="user", extra=None):
        self.fx = fx
        self.dirs = fx.dirs(name)
        self.dirs.write_settings(settings_text({"TimeAllowance": 54000, "TimeEllapsed": USED, "LastDay": 0,
                                                "DayFlag": 0, "CurrentMonth": time.localtime().tm_mon,
                                                **(extra or {})}))
        self.program = fx.start(self.dirs, bus_env)
        self.program.wait_window()
        self.stored = USED
        self.program.wait_title(lambda t: t == FULL, 30, "the first caption")

    def shown(self):
        return parse_title(self.program.title())

    def alone(self):
        windows = self.fx.desktop.windows_of(self.program.pid)
        check(len(windows) == 1, f"the program opened {len(windows)} windows (a message box?)")

    def wait_counting(self, what):
        """Until the minimized caption counts down from where it stands."""
        start = self.shown()
        check(start is not None, f"caption {self.program.title()!r}")
        self.program.wait_title(lambda t: parse_title(t) is not None and parse_title(t)[0] < start[0] - 1, 30,
                                f"the caption counting down ({what})")

    def hold_offline(self, what):
        """The caption stays as it is and nothing is stored while `what`."""
        title = self.program.title()
        time.sleep(HOLD)
        check(self.program.title() == title, f"{what}: the caption went from {title!r} to {self.program.title()!r}")
        self.check_stored(0, 0, what)

    def used(self):
        return int(parse_whole(self.dirs.read_settings())["TimeEllapsed"])

    def wait_stored(self, what):
        wait_for(lambda: self.used() != self.stored, 30, f"the session stored ({what})")

    def shown_session(self, last):
        """What the caption showed of the session since the last store, up to
        the end of its last-tick window."""
        return self.program.shown_used(54000, last[1]) - self.stored

    def check_stored(self, fewest, most, what):
        added = self.used() - self.stored
        log(f"{what}: {added} s added, allowed {fewest}..{most}")
        check(fewest <= added <= most, f"{what}: {added} s added, not {fewest}..{most}")
        self.stored += added

    def session(self, start, stop, what, long=False):
        """A session from start() to stop(), each giving the moments around
        its change: counted as a PPP link's is. A long one shows a slow count."""
        connect = connect_window_after_link_up(*start())
        self.wait_counting(what)
        if long:
            hold_session(connect)
        else:
            time.sleep(2)
        last = last_tick_window(*stop())
        self.wait_stored(what)
        self.check_stored(*counted(connect, last, self.shown_session(last)), what)

    def close(self):
        self.alone()
        self.program.close_politely()
        check(self.program.wait_exit() == 0, f"the program ended with {self.program.exit_code}")
        check(self.used() == self.stored, f"the close stored {self.used()}, not {self.stored}")


def gsm_session(fx, bus, nm):
    case = Case(fx, bus.env())
    active = nm.add("gsm", ACTIVATING)
    case.hold_offline("activating")
    # Deactivating is told by StateChanged alone here; the drop is the session's end.
    case.session(lambda: nm.set_state(active, ACTIVATED), lambda: nm.state_changed(active, DEACTIVATING), "gsm",
                 long=True)
    nm.set_state(active, DEACTIVATED)
    nm.remove(active)
    case.hold_offline("deactivated and gone")
    case.close()
    # The session history names the connection as the manager does.
    export = subprocess.run([fx.binary, "--history"], env=dict(case.dirs.env(), PATH=os.environ.get("PATH", "")),
                            stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)
    sessions = [r for r in csv.DictReader(io.StringIO(export.stdout)) if r["kind"] == "session"]
    check([(r["connection"], r["ended"], int(r["seconds"])) for r in sessions]
          == [("gsm_1", "dropped", case.stored - USED)], f"the history's sessions: {sessions}")


def kinds(fx, bus, nm):
    case = Case(fx, bus.env())
    for kind in ("pppoe", "cdma", "bluetooth"):
        active = nm.add(kind, ACTIVATING)
        case.session(lambda: nm.set_state(active, ACTIVATED), lambda: nm.set_state(active, DEACTIVATED), kind,
                     long=kind == "pppoe")
        nm.remove(active)
    for kind in ("802-11-wireless", "vpn", "802-3-ethernet"):
        nm.add(kind, ACTIVATED)
        case.hold_offline(f"{kind} activated")
    case.close()


def first_decides(fx, bus, nm):
    case = Case(fx, bus.env())
    first = nm.add("gsm", ACTIVATING)
    second = nm.add("cdma", ACTIVATED)
    case.hold_offline("the second of two dial-up connections activated")
    case.session(lambda: nm.remove(first), lambda: nm.set_state(second, DEACTIVATING), "the second, once the first is gone",
                 long=True)
    case.close()


def session_through_a_new_manager(fx, bus, case, kind, what, long=False):
    """Starts a manager, times a session of one connection through it, and closes the program."""
    nm = NetworkManager(bus, fx.workdir)
    try:
        active = nm.add(kind, ACTIVATING)
        case.session(lambda: nm.set_state(active, ACTIVATED), lambda: nm.set_state(active, DEACTIVATED), what, long)
        case.close()
    finally:
        nm.stop()


def manager_appears(fx, bus, _nm):
    case = Case(fx, bus.env())
    case.hold_offline("no manager")
    case.alone()
    session_through_a_new_manager(fx, bus, case, "gsm", "a manager started after the program", long=True)


def manager_vanishes(fx, bus, nm):
    # Already activated when the program starts: read at its start, counted from there.
    nm.add("gsm", ACTIVATED)
    case = Case(fx, bus.env())
    connect = connect_window_after_start(case.program)
    case.wait_counting("activated before the start")
    hold_session(connect)
    before = time.monotonic()
    nm.stop()
    last = last_tick_window(before, time.monotonic())
    case.wait_stored("the manager ending mid-session")
    case.check_stored(*counted(connect, last, case.shown_session(last)), "the manager ending mid-session")
    case.hold_offline("the manager gone")
    session_through_a_new_manager(fx, bus, case, "cdma", "the manager started again")


def kernel_beside(fx, bus, nm):
    link = fx.link
    # No system bus at all: the kernel's links alone, and no message.
    case = Case(fx, {"DBUS_SYSTEM_BUS_ADDRESS": "unix:path=" + os.path.join(fx.workdir, "no-bus")}, "no-bus")
    case.session(lambda: link.set_up(True), lambda: link.set_up(False), "a PPP link, no system bus", long=True)
    case.close()

    case = Case(fx, bus.env())
    # A VPN that runs over its own PPP link: the link is the manager's, and a VPN never counts.
    device = nm.add_device("vpn0", link.name)
    vpn = nm.add("vpn", ACTIVATED, [device])
    link.set_up(True)
    case.hold_offline("the VPN's PPP link up")
    connect = connect_window_after_link_up(*nm.remove(vpn))
    case.wait_counting("the same link once no manager runs it")
    # The manager's dial-up connection comes first in the one list.
    time.sleep(2)
    before = time.monotonic()
    gsm = nm.add("gsm", ACTIVATING)
    last = last_tick_window(before, time.monotonic())
    case.wait_stored("a manager's connection still activating, before the kernel's link")
    case.check_stored(*counted(connect, last, case.shown_session(last)), "the kernel's link, then the manager's first")
    case.session(lambda: nm.set_state(gsm, ACTIVATED), lambda: nm.set_state(gsm, DEACTIVATED), "gsm before ppp0")
    case.close()


CASES = {"gsm-session": gsm_session, "kinds": kinds, "first-decides": first_decides,
         "manager-appears": manager_appears, "manager-vanishes": manager_vanishes, "kernel-beside": kernel_beside}


def main():
    binary, name = sys.argv[1], sys.argv[2]
    with Fixture(binary, link=name == "kernel-beside") as fx:
        bus = PrivateBus(os.path.join(fx.workdir, "bus"), "system")
        nm = None
        try:
            if name != "manager-appears":
                nm = NetworkManager(bus, fx.workdir)
            CASES[name](fx, bus, nm)
        finally:
            if nm:
                nm.stop()
            bus.close()


if __name__ == "__main__":
    run_main(main)
