"""A start with no session bus (no DBUS_SESSION_BUS_ADDRESS, no bus socket in
the runtime folder, as for root outside a desktop session) has none started
for it: no D-Bus daemon is launched for the display, none outlives the
program, and the window counts as anywhere else.

    no_session_bus_test.py <vadizi>
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import Fixture, check, log, parse_whole, run_main, settings_text


def bus_daemons_for(display):
    """D-Bus daemons (and launchers) whose environment names this display."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as f:
                name = f.read().strip()
            if not name.startswith("dbus-"):
                continue
            with open(f"/proc/{pid}/environ", "rb") as f:
                env = f.read().split(b"\0")
        except OSError:
            continue
        if f"DISPLAY={display}".encode() in env:
            found.append((int(pid), name))
    return found


def no_session_bus():
    with Fixture(sys.argv[1]) as fx:
        dirs = fx.dirs("user")
        dirs.write_settings(settings_text({"TimeAllowance": 54000, "TimeEllapsed": 600, "LastDay": 0,
                                           "DayFlag": 0, "CurrentMonth": time.localtime().tm_mon}))
        program = fx.start(dirs, {"DBUS_SESSION_BUS_ADDRESS": None})
        try:
            program.wait_window()
            program.wait_title(lambda t: t == "14:50:00 Online time left", 30, "the stored figure in the title")
            # A session still counts, and the window (labels, accessibility) has been in use meanwhile.
            fx.link.set_up(True)
            program.wait_title(lambda t: t != "14:50:00 Online time left", 30, "the session on screen")
            fx.link.set_up(False)
            program.close_politely()
            check(program.wait_exit() == 0, f"vadizi ended with {program.exit_code}:\n{program.stderr()}")
        finally:
            launched = bus_daemons_for(fx.desktop.display)
            for pid, _ in launched:
                os.kill(pid, 15)
        check(launched == [], f"a session bus was launched for the program: {launched}")
        autolaunch = os.path.join(dirs.home, ".dbus", "session-bus")
        check(not os.path.exists(autolaunch), f"the bus launcher left its address in {autolaunch}")
        check(int(parse_whole(dirs.read_settings())["TimeEllapsed"]) > 600, "the session was not counted")
        log("no session bus: none launched, the session counted")


if __name__ == "__main__":
    run_main(no_session_bus)
