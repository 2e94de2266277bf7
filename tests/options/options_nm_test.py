"""HangUpAtLimit against NetworkManager as python3-dbusmock plays it, on a
system bus of the test's own, with the desktop's notifications mocked on a
session bus: the program asks DeactivateConnection for its dial-up
connection at the limit and tells the user why; a refusal is told plainly
and nothing is asked again in that session. With a list of connections to
count, the one hung up is the one counted, a Wi-Fi pass, not the modem
before it in the manager's list.

    options_nm_test.py <vadizi> <ends | refused | chosen>
"""

import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, os.path.join(here, "..", "dbus"))
from vadizi_harness import Fixture, check, log, parse_title, run_main, settings_group, settings_text, wait_for

from network_manager_test import ACTIVATED, ACTIVATING, DEACTIVATED, NM, NM_PATH, NetworkManager
from private_bus import PrivateBus

ALLOWANCE = 54000
LEFT = 6
NOTIFICATIONS = ("org.freedesktop.Notifications", "/org/freedesktop/Notifications")
REFUSAL = ("raise dbus.exceptions.DBusException('Not authorized to deactivate connections', "
           "name='org.freedesktop.NetworkManager.PermissionDenied')")


def used(dirs):
    return int(settings_group(dirs.read_settings())["TimeEllapsed"])


def notices(session):
    return [(str(a[3]), str(a[4])) for a in session.calls(*NOTIFICATIONS, "Notify")]


def test(fx, system, session, nm, case):
    if case == "refused":
        nm.mock.AddMethod(NM, "DeactivateConnection", "o", "", REFUSAL)
    dirs = fx.dirs("user")
    chosen = {"Connections": "Hotel Wi-Fi"} if case == "chosen" else {}
    dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": ALLOWANCE - LEFT, "LastDay": 0,
                                       "DayFlag": 0, "CurrentMonth": time.localtime().tm_mon,
                                       "HangUpAtLimit": 1, **chosen}))
    program = fx.start(dirs, {**system.env(), **session.env()})
    program.wait_window()
    program.wait_title(lambda t: t == f"00:00:{LEFT:02d} Online time left", 30, "the first caption")

    if case == "chosen":
        nm.add("gsm", ACTIVATED)  # first in the manager's list, and not chosen
        active = nm.add("802-11-wireless", ACTIVATING, name="Hotel Wi-Fi")
    else:
        active = nm.add("gsm", ACTIVATING)
    nm.set_state(active, ACTIVATED)
    calls = wait_for(lambda: system.calls(NM, NM_PATH, "DeactivateConnection"), 60, "DeactivateConnection")
    check([str(c[0]) for c in calls] == [active], f"DeactivateConnection of {calls}, not of {active}")
    wait_for(lambda: any(s == "Online time used up" and "Hanging up" in b for s, b in notices(session)), 30,
             "the notification that says why")
    # One state in it: the caption's "00:00:00 Online time left" at the limit is not repeated.
    used_up = [b for s, b in notices(session) if s == "Online time used up"]
    check(all("Online time left" not in b for b in used_up), f"a notice of the time used up says {used_up}")

    if case in ("ends", "chosen"):
        # The manager's part: the connection goes down and leaves the list.
        nm.set_state(active, DEACTIVATED)
        nm.remove(active)
        wait_for(lambda: used(dirs) >= ALLOWANCE, 30, "the session stored after the hang-up")
        over = used(dirs) - ALLOWANCE
        log(f"the hang-up stored {over} s over the allowance")
        check(0 <= over <= 3, f"the hang-up at the limit stored {over} s over the allowance")
        program.wait_title(lambda t: parse_title(t) == (over, "Time Exceeded"), 10, "the caption telling why")
        check(not any(s == "Cannot hang up" for s, _ in notices(session)), f"notices {notices(session)}")
    else:
        wait_for(lambda: any(s == "Cannot hang up" for s, _ in notices(session)), 30, "the refusal told")
        summary, body = notices(session)[-1]
        check(summary == "Cannot hang up" and "not authorized" in body, f"the last notice: {summary!r} {body!r}")
        check("not authorized" in program.stderr(), f"it said:\n{program.stderr()}")
        # The count goes on over the allowance; the manager is not asked again.
        program.wait_title(lambda t: parse_title(t) is not None and parse_title(t)[1] == "Time Exceeded"
                           and parse_title(t)[0] >= 3, 30, "the time over counting")
        check(len(system.calls(NM, NM_PATH, "DeactivateConnection")) == 1, "DeactivateConnection asked again")
        stored = used(dirs)
        nm.set_state(active, DEACTIVATED)
        wait_for(lambda: used(dirs) > stored, 30, "the user's own drop stored")
    program.close_politely()
    check(program.wait_exit() == 0, f"the program ended with {program.exit_code}")


def main():
    binary, case = sys.argv[1], sys.argv[2]
    with Fixture(binary, link=False) as fx:
        system = PrivateBus(os.path.join(fx.workdir, "system-bus"), "system")
        session = None
        nm = None
        try:
            session = PrivateBus(os.path.join(fx.workdir, "session-bus"))
            session.mock("notification_daemon", NOTIFICATIONS[0])
            nm = NetworkManager(system, fx.workdir)
            test(fx, system, session, nm, case)
        finally:
            if nm:
                nm.stop()
            if session:
                session.close()
            system.close()


if __name__ == "__main__":
    run_main(main)
