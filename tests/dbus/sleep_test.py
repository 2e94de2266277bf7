"""The machine's sleep as logind tells it, met by the real program: logind is
python3-dbusmock's template on a system bus that the test starts itself, the
program runs under Xvfb and openbox in a network namespace of the test's own
with a kernel PPP link, and its clocks run under libfaketime from a file, so
that a night asleep is a jump of the frozen program's clocks.

    sleep_test.py <vadizi> night|logind-restarts|refused|month-end|gone-asleep

month-end: offline across the month's end, asleep, with only the wall clock
moved on (a suspended machine's monotonic clock stands still): the wake
starts the new period. gone-asleep: the link dies while the machine sleeps;
the session's row ends at the sleep, not at the wake.
"""

import csv
import io
import math
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vadizi_harness import (Fixture, check, connect_window_after_link_up, faketime_from, last_tick_window, log,
                            parse_title, parse_whole, run_main, set_clocks, settings_text, wait_for)

from private_bus import MOCK_IFACE, PrivateBus, dbus

LOGIN1 = "org.freedesktop.login1"
LOGIN1_PATH = "/org/freedesktop/login1"
MANAGER = "org.freedesktop.login1.Manager"
WHY = "Storing the online time used before the computer sleeps"
OUR_LOCK = ("sleep", "Vadizi", WHY, "delay")
USED = 600
ALLOWANCE = 54000
NIGHT = 3600
HOLD = 3  # seconds in which a count that must stand still would have moved on the caption
# The program's wall clock, fixed so that no run meets a new month; the night moves it on an hour.
EVENING = "@2025-06-10 20:00:00"
MORNING = "@2025-06-10 21:00:00"
# An evening an hour before the month's end, and the next month's morning.
MONTH_END = "@2025-06-30 23:00:00"
JULY = "@2025-07-01 08:00:00"


class Logind:
    def __init__(self, bus, workdir, template=True):
        self.bus = bus.connection
        command = [sys.executable, "-m", "dbusmock", "--system"]
        command += ["--template", "logind"] if template else [LOGIN1, LOGIN1_PATH, MANAGER]
        self.proc = subprocess.Popen(command, env=dict(os.environ, **bus.env()), stdout=subprocess.DEVNULL,
                                     stderr=open(os.path.join(workdir, "logind.log"), "ab"))
        wait_for(lambda: self.proc.poll() is not None or self.bus.name_has_owner(LOGIN1), 30, "the mocked logind")
        check(self.proc.poll() is None, "the mocked logind ended at its start")
        obj = self.bus.get_object(LOGIN1, LOGIN1_PATH)
        self.mock = dbus.Interface(obj, MOCK_IFACE)
        self.manager = dbus.Interface(obj, MANAGER)

    def our_locks(self):
        return [tuple(str(x) for x in i[:4]) for i in self.manager.ListInhibitors() if str(i[1]) == "Vadizi"]

    def wait_locked(self, what):
        wait_for(lambda: self.our_locks() == [OUR_LOCK] or None, 30, f"Vadizi's lock ({what})")

    def prepare_for_sleep(self, start):
        before = time.monotonic()
        self.mock.EmitSignal(MANAGER, "PrepareForSleep", "b", [dbus.Boolean(start)])
        return before, time.monotonic()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait(10)


def check_faketime_moves_monotonic(env, path):
    """The program times a session on CLOCK_MONOTONIC: the jump must reach it."""
    probe = ("import sys, time; m = time.clock_gettime(time.CLOCK_MONOTONIC); "
             "open(sys.argv[1] + '.new', 'w').write(sys.argv[2] + '\\n'); __import__('os').replace(sys.argv[1] + '.new', sys.argv[1]); "
             "print(time.clock_gettime(time.CLOCK_MONOTONIC) - m)")
    set_clocks(path, EVENING)
    out = subprocess.run(["/usr/bin/python3", "-I", "-c", probe, path, MORNING], env={**os.environ, **env},
                         capture_output=True, text=True, check=True).stdout
    set_clocks(path, EVENING)
    check(abs(float(out) - NIGHT) < 60, f"libfaketime moved CLOCK_MONOTONIC by {out.strip()} s, not {NIGHT}")


class Run:
    """One program run on USED seconds used, on the test's system bus."""

    def __init__(self, fx, bus, name="user", faked=True, wall_only=False):
        self.fx = fx
        self.dirs = fx.dirs(name)
        self.dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": USED, "LastDay": 0,
                                                "DayFlag": 0, "CurrentMonth": 6 if faked else time.localtime().tm_mon}))
        self.clocks = os.path.join(fx.workdir, f"{name}.faketime")
        env = dict(bus.env())
        if wall_only:
            set_clocks(self.clocks, MONTH_END)
            env.update(faketime_from(self.clocks), FAKETIME_DONT_FAKE_MONOTONIC="1")
        elif faked:
            env.update(faketime_from(self.clocks))
            check_faketime_moves_monotonic(env, self.clocks)
        self.program = fx.start(self.dirs, env)
        self.program.wait_window()

    def used(self):
        return int(parse_whole(self.dirs.read_settings())["TimeEllapsed"])

    def left(self):
        shown = parse_title(self.program.title())
        check(shown is not None and shown[1] == "Online time left", f"caption {self.program.title()!r}")
        return shown[0]

    def wait_counting(self, what):
        start = self.left()
        self.program.wait_title(lambda t: parse_title(t) is not None and parse_title(t)[0] < start - 1, 30,
                                f"the caption counting down ({what})")

    def wait_shows_stored(self):
        """The tick after a sleep shows what the sleep stored; from then on
        the caption stands still."""
        self.program.wait_title(lambda t: (parse_title(t) or (None,))[0] == ALLOWANCE - self.used(), 30,
                                "the caption of the sleep's save")

    def hold_still(self, what):
        title = self.program.title()
        time.sleep(HOLD)
        check(self.program.title() == title, f"{what}: the caption went from {title!r} to {self.program.title()!r}")

    def history(self):
        env = dict(self.dirs.env(), PATH=os.environ.get("PATH", "/usr/bin:/bin"))
        done = subprocess.run([self.fx.binary, "--history"], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, timeout=30)
        check(done.returncode == 0, f"--history ended with {done.returncode}: {done.stderr}")
        return list(csv.DictReader(io.StringIO(done.stdout)))

    def history_sessions(self):
        return [(int(r["seconds"]), r["ended"]) for r in self.history() if r["kind"] == "session"]

    def close(self):
        self.program.close_politely()
        check(self.program.wait_exit() == 0, f"the program ended with {self.program.exit_code}")


def night(fx, bus):
    logind = Logind(bus, fx.workdir)
    try:
        run = Run(fx, bus)
        logind.wait_locked("while it runs")
        up = fx.link.set_up(True)
        run.wait_counting("the evening")
        time.sleep(4)
        shown = ALLOWANCE - USED - run.left()
        asleep = logind.prepare_for_sleep(True)
        # Once the lock is gone the machine may sleep: by then the store and
        # the history hold the session so far.
        wait_for(lambda: logind.our_locks() == [] or None, 30, "the lock released at the sleep")
        stored = run.used() - USED
        log(f"stored at the sleep: {stored} s, the caption showed {shown} s")
        check(shown <= stored <= math.floor(asleep[1] - up[0]), f"the sleep stored {stored} s of the session")
        check(run.history_sessions() == [(stored, "open")], f"the history at the sleep: {run.history_sessions()}")

        # The night: the frozen program's clocks jump an hour, as a machine's
        # clocks do over a suspend where the counter runs on.
        run.wait_shows_stored()
        run.program.signal(signal.SIGSTOP)
        set_clocks(run.clocks, MORNING)
        run.program.signal(signal.SIGCONT)
        run.hold_still("asleep")
        check(run.used() - USED == stored, "a save while asleep")
        awake = logind.prepare_for_sleep(False)
        logind.wait_locked("after the wake")
        run.wait_counting("the morning")
        time.sleep(4)
        left = run.left()
        check(left > ALLOWANCE - USED - NIGHT, f"the caption counted the night: {left} s left")
        last = last_tick_window(*fx.link.set_up(False))
        wait_for(lambda: run.used() - USED != stored or None, 30, "the drop's save")
        added = run.used() - USED
        # At most the seconds the link ran while the machine was awake.
        most = math.floor(asleep[1] - connect_window_after_link_up(*up)[0] + last[1] - awake[0])
        log(f"stored at the drop: {added} s, allowed {stored}..{most}")
        check(stored < added <= most, f"the session stored {added} s, not {stored + 1}..{most}")
        # One session: the same history row, ended by the drop (written just
        # after the save).
        try:
            wait_for(lambda: run.history_sessions() == [(added, "dropped")], 30, "the drop's history row")
        finally:
            check(run.history_sessions() == [(added, "dropped")], f"the history: {run.history_sessions()}")
        run.close()
    finally:
        logind.stop()


def logind_restarts(fx, bus):
    logind = Logind(bus, fx.workdir)
    try:
        run = Run(fx, bus, faked=False)
        logind.wait_locked("the first logind")
        fx.link.set_up(True)
        run.wait_counting("before the sleep")
        logind.prepare_for_sleep(True)
        wait_for(lambda: logind.our_locks() == [] or None, 30, "the lock released at the sleep")
        run.wait_shows_stored()
        run.hold_still("asleep")
    finally:
        logind.stop()
    # A new logind will not tell of the wake from the sleep the last one began.
    logind = Logind(bus, fx.workdir)
    try:
        logind.wait_locked("a new logind")
        run.wait_counting("under the new logind")
        fx.link.set_up(False)
        run.close()
    finally:
        logind.stop()


def refused(fx, bus):
    logind = Logind(bus, fx.workdir, template=False)
    try:
        logind.mock.AddMethod(MANAGER, "Inhibit", "ssss", "h",
                              'raise dbus.exceptions.DBusException("not you", name="org.freedesktop.DBus.Error.AccessDenied")')
        run = Run(fx, bus, faked=False)
        wait_for(lambda: bus.calls(LOGIN1, LOGIN1_PATH, "Inhibit") or None, 30, "the lock asked for")
        fx.link.set_up(True)
        run.wait_counting("with no lock")
        logind.prepare_for_sleep(True)
        # Stored, and the count stands still, with no lock as with one.
        run.wait_shows_stored()
        run.hold_still("asleep with no lock")
        check(run.used() > USED, "nothing stored at the sleep")
        logind.prepare_for_sleep(False)
        run.wait_counting("after the wake")
        check(len(bus.calls(LOGIN1, LOGIN1_PATH, "Inhibit")) == 2, "the lock not asked for again at the wake")
        fx.link.set_up(False)
        run.close()
        check(run.program.stderr() == "", f"the program said: {run.program.stderr()}")
    finally:
        logind.stop()


def month_end(fx, bus):
    logind = Logind(bus, fx.workdir)
    try:
        run = Run(fx, bus, wall_only=True)
        logind.wait_locked("while it runs")
        june = f"{(ALLOWANCE - USED) // 3600}:{(ALLOWANCE - USED) // 60 % 60:02d}:00 Online time left"
        check(run.program.title() == june, f"before the sleep the caption is {run.program.title()!r}")
        logind.prepare_for_sleep(True)
        wait_for(lambda: logind.our_locks() == [] or None, 30, "the lock released at the sleep")
        run.program.signal(signal.SIGSTOP)
        set_clocks(run.clocks, JULY)
        run.program.signal(signal.SIGCONT)
        logind.prepare_for_sleep(False)
        logind.wait_locked("after the wake")
        run.program.wait_title(lambda t: t == "15:00:00 Online time left", 30, "July's period at the wake")
        check(run.used() == 0, f"July's period stores {run.used()} s used")
        rollovers = [r for r in run.history() if r["kind"] == "rollover"]
        check(len(rollovers) == 1 and rollovers[0]["period"] == "2025-07-01", f"the history's new periods: {rollovers}")
        log(f"woken in July: caption {run.program.title()!r}, the new period in the history")
        run.close()
    finally:
        logind.stop()


def gone_asleep(fx, bus):
    logind = Logind(bus, fx.workdir)
    try:
        run = Run(fx, bus)
        logind.wait_locked("while it runs")
        fx.link.set_up(True)
        run.wait_counting("the evening")
        logind.prepare_for_sleep(True)
        wait_for(lambda: logind.our_locks() == [] or None, 30, "the lock released at the sleep")
        stored = run.used() - USED
        slept = [r for r in run.history() if r["kind"] == "session"]
        check(len(slept) == 1 and slept[0]["ended"] == "open", f"the history at the sleep: {slept}")
        run.wait_shows_stored()
        run.program.signal(signal.SIGSTOP)
        set_clocks(run.clocks, MORNING)
        fx.link.set_up(False)
        run.program.signal(signal.SIGCONT)
        logind.prepare_for_sleep(False)
        logind.wait_locked("after the wake")
        wait_for(lambda: run.history_sessions() == [(stored, "dropped")] or None, 30, "the session ended by the drop")
        row = [r for r in run.history() if r["kind"] == "session"][0]
        check(row["end"] == slept[0]["end"], f"the row ends at {row['end']}, the sleep was at {slept[0]['end']}")
        check(run.used() - USED == stored, f"{run.used() - USED} s stored, the sleep stored {stored}")
        log(f"gone asleep: the row {row['start']} .. {row['end']}, {stored} s")
        run.close()
    finally:
        logind.stop()


CASES = {"night": night, "logind-restarts": logind_restarts, "refused": refused, "month-end": month_end,
         "gone-asleep": gone_asleep}


def main():
    binary, name = sys.argv[1], sys.argv[2]
    with Fixture(binary) as fx:
        bus = PrivateBus(os.path.join(fx.workdir, "bus"), "system")
        try:
            CASES[name](fx, bus)
        finally:
            bus.close()


if __name__ == "__main__":
    run_main(main)
