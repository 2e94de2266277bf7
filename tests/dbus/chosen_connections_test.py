"""The connections the user chooses by name (the Connections list), counted
by the real program against NetworkManager as python3-dbusmock plays it on a
system bus of the test's own: a list naming a SIM leaves a PPPoE line
uncounted; a Wi-Fi pass named counts where another Wi-Fi does not; with no
list PPPoE counts as ever. The tool tip of --status=json and the history
name the connection counted.

    chosen_connections_test.py <vadizi> <sim | wifi | none>
"""

import csv
import io
import json
import os
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, here)
from vadizi_harness import (Fixture, check, connect_window_after_link_up, counted, last_tick_window, log, run_main,
                            settings_group, wait_for)

from network_manager_test import ACTIVATED, DEACTIVATED, USED, Case, NetworkManager
from private_bus import PrivateBus

# As Qt's INI writer gives a list; the escaped tab and the empty element are
# no names, ignored and told of once.
LISTS = {
    "sim": 'Time SIM, "", bad\\tname',
    "wifi": '"Hotel Wi-Fi, 2 h", Time SIM',
}
NOTE = "no connection name"


class ChosenCase(Case):
    def used(self):
        return int(settings_group(self.dirs.read_settings())["TimeEllapsed"])

    def run(self, *args):
        return subprocess.run([self.fx.binary, *args], env=dict(self.dirs.env(), PATH=os.environ.get("PATH", "")),
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)

    def counted_session(self, nm, active, name):
        """A session on `active`, counted, named in the panel's tool tip."""
        connect = connect_window_after_link_up(*nm.set_state(active, ACTIVATED))
        self.wait_counting(name)
        tooltip = json.loads(self.run("--status=json").stdout)["tooltip"]
        check(tooltip.endswith(f"\nCounting: {name}"), f"the tool tip {tooltip!r} names no {name!r} last")
        time.sleep(1)
        last = last_tick_window(*nm.set_state(active, DEACTIVATED))
        self.wait_stored(name)
        self.check_stored(*counted(connect, last, self.shown_session(last)), name)

    def history(self):
        rows = csv.DictReader(io.StringIO(self.run("--history").stdout))
        return [(r["connection"], int(r["seconds"])) for r in rows if r["kind"] == "session"]


def test(fx, bus, nm, case):
    extra = {"Connections": LISTS[case]} if case in LISTS else {}
    c = ChosenCase(fx, bus.env(), extra=extra)
    if case == "sim":
        dsl = nm.add("pppoe", ACTIVATED, name="Home DSL")
        c.hold_offline("the PPPoE line up, the SIM chosen")
        sim = nm.add("gsm", DEACTIVATED, name="Time SIM")
        c.counted_session(nm, sim, "Time SIM")
        nm.remove(sim)
        c.hold_offline("the PPPoE line still up, the SIM gone")
        expected = [("Time SIM", c.stored - USED)]
    elif case == "wifi":
        nm.add("802-11-wireless", ACTIVATED, name="Office")
        c.hold_offline("a Wi-Fi nobody named")
        hotel = nm.add("802-11-wireless", DEACTIVATED, name="Hotel Wi-Fi, 2 h")
        c.counted_session(nm, hotel, "Hotel Wi-Fi, 2 h")
        expected = [("Hotel Wi-Fi, 2 h", c.stored - USED)]
    else:
        dsl = nm.add("pppoe", DEACTIVATED, name="Home DSL")
        c.counted_session(nm, dsl, "Home DSL")
        expected = [("Home DSL", c.stored - USED)]
    c.close()
    check(c.history() == expected, f"the history's sessions: {c.history()}, not {expected}")
    notes = c.program.stderr().count(NOTE)
    log(f"stderr: {c.program.stderr()!r}")
    check(notes == (1 if case == "sim" else 0), f"the faulty elements were told {notes} times")
    # The list is the user's: the program leaves it as it was written.
    stored = settings_group(c.dirs.read_settings())
    check(stored.get("Connections") == extra.get("Connections"), f"Connections now {stored.get('Connections')!r}")


def main():
    binary, case = sys.argv[1], sys.argv[2]
    with Fixture(binary, link=False) as fx:
        bus = PrivateBus(os.path.join(fx.workdir, "bus"), "system")
        nm = None
        try:
            nm = NetworkManager(bus, fx.workdir)
            test(fx, bus, nm, case)
        finally:
            if nm:
                nm.stop()
            bus.close()


if __name__ == "__main__":
    run_main(main)
