"""Soak: the real program on a desktop while a PPP-type link flaps at random
and the program is killed, closed and terminated at random, then started
again. The test keeps its own account of the online time each run sees and
checks the stored used time against it after every run and at the end, and
samples the settings file throughout: it must always be whole.

    soak_test.py <vadizi> [seconds]
VADIZI_SOAK_SECONDS lengthens the run, VADIZI_SOAK_SEED replays another one.
"""

import os
import random
import signal
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import (CHECKPOINT, TICK, TICK_SLACK, Failure, Fixture, check, connect_window_after_link_up,
                            connect_window_after_start, counted, last_tick_window, log, parse_title, parse_whole,
                            read_bytes, run_main, settings_text, Skip)

DEFAULT_SEED = 1010
ALLOWANCE = 54000
FIRST_USED = 5000
FLAP = (1.0, 20.0)       # seconds between link changes
LIFE = (2.0, 40.0)       # seconds a run lasts before it is stopped
PAUSE = (0.2, 4.0)       # seconds before the next start
STOPS = (("kill", 4), ("close", 3), ("term", 3))


class Sampler(threading.Thread):
    """Reads the settings file as fast as it can while the runs go on."""

    def __init__(self, path):
        super().__init__(daemon=True)
        self.path = path
        self.samples = 0
        self.faults = []
        self.keys = set()
        self.used = None
        self._done = threading.Event()

    def run(self):
        while not self._done.is_set():
            try:
                data = read_bytes(self.path)
            except FileNotFoundError:
                self.faults.append("the settings file was missing")
                data = None
            if data is not None:
                self.samples += 1
                try:
                    values = parse_whole(data)
                    if not self.keys <= values.keys():
                        self.faults.append(f"keys {sorted(self.keys - values.keys())} went missing: {data!r}")
                    self.keys |= values.keys()
                    used = int(values["TimeEllapsed"])
                    if self.used is not None and used < self.used:
                        self.faults.append(f"the used time went back from {self.used} to {used}")
                    self.used = used
                except (ValueError, KeyError) as why:
                    self.faults.append(f"unreadable ({why}): {data!r}")
            time.sleep(0.01)

    def finish(self):
        self._done.set()
        self.join()


class Run:
    """One run of the program and the online stretches it saw."""

    def __init__(self, program, used_before):
        self.program = program
        self.used_before = used_before
        self.stopped_at = None
        self.connect = None          # window of the open session's connect tick
        self.opened_at = None        # when the test counts its online time from
        self.sessions = []

    def open(self, connect, at, gap_before=None):
        self.connect = connect
        self.opened_at = at
        self.gap_before = gap_before

    def end(self, how, last, at):
        if self.connect is None:
            return
        most = counted(self.connect, last, 0)[1]
        self.sessions.append({"how": how, "connect": self.connect, "last": last, "online": at - self.opened_at,
                              "most": most, "ended_at": at, "gap_before": self.gap_before})
        self.connect = None

    def killed(self, at):
        """A session that dropped just before the kill may not have reached its
        disconnect tick, and the open one certainly did not save."""
        for s in self.sessions:
            if s["how"] == "drop" and s["ended_at"] > at - TICK - TICK_SLACK:
                s["how"] = "killed before its drop was saved"

    def band(self):
        """(fewest, most) seconds this run adds to the stored used time: at
        least what its caption showed it had counted by its stop, less what a
        kill loses of the one session whose end was not saved."""
        lost = CHECKPOINT if any(s["how"].startswith("kill") for s in self.sessions) else 0
        fewest = max(0, self.program.shown_used(ALLOWANCE, self.stopped_at) - self.used_before - lost)
        most = 0
        previous = None
        for s in self.sessions:
            most += s["most"]
            # A drop shorter than a tick may go unseen: the two sessions then
            # count as one, gap included.
            if previous and s["gap_before"] is not None and s["gap_before"] < TICK + TICK_SLACK:
                merged = counted(previous["connect"], s["last"], 0)[1]
                most += max(0, merged - previous["most"] - s["most"])
            previous = s
        return fewest, most


def soak():
    binary = sys.argv[1]
    seconds = float(os.environ.get("VADIZI_SOAK_SECONDS") or (sys.argv[2] if len(sys.argv) > 2 else 210))
    seed = int(os.environ.get("VADIZI_SOAK_SEED") or DEFAULT_SEED)
    log(f"soak: seed {seed} (VADIZI_SOAK_SEED), {seconds:.0f} s (VADIZI_SOAK_SECONDS)")
    rng = random.Random(seed)

    with Fixture(binary) as fx:
        dirs = fx.dirs("user")
        month = time.localtime().tm_mon
        dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": FIRST_USED, "LastDay": 0,
                                           "DayFlag": 0, "CurrentMonth": month}))
        sampler = Sampler(dirs.settings)
        sampler.start()
        link = fx.link
        counts = {"up": 0, "down": 0, "kill": 0, "kill in session": 0, "close": 0, "term": 0, "start": 0}
        runs = []
        run = None
        last_down = None
        t0 = time.monotonic()

        def stamp():
            return f"{time.monotonic() - t0:7.2f}"

        def used_now():
            return int(parse_whole(read_bytes(dirs.settings))["TimeEllapsed"])

        def start():
            nonlocal run
            used = used_now()
            p = fx.start(dirs)
            p.wait_window()
            p.wait_title(lambda t: p.state() == "Iconic", 30, "an iconic window")
            shown = parse_title(p.title())
            check(shown == (ALLOWANCE - used, "Online time left"),
                  f"run {len(runs) + 1} started with {p.title()!r}; the store holds {used} s used")
            run = Run(p, used)
            runs.append(run)
            counts["start"] += 1
            if link.up:
                run.open(connect_window_after_start(p), p.ready_at)
            log(f"{stamp()} start {counts['start']}, {used} s used")

        def stop(how):
            nonlocal run
            p = run.program
            in_session = run.connect is not None
            sent = time.monotonic()
            run.stopped_at = sent
            if how == "kill":
                p.signal(signal.SIGKILL)
                after = time.monotonic()
                p.wait_exit()
                check(p.exit_code == -signal.SIGKILL, f"a killed run ended with {p.exit_code}")
                run.killed(sent)
                run.end("kill", last_tick_window(sent, after), sent)
                counts["kill in session"] += in_session
            else:
                if how == "close":
                    p.close_politely()
                else:
                    p.signal(signal.SIGTERM)
                p.wait_exit()
                check(p.exit_code == 0, f"a run stopped by {how} ended with {p.exit_code}:\n{p.stderr()}")
                run.end(how, last_tick_window(sent, p.exited_at), sent)
            counts[how] += 1
            check(not p.save_reports(), f"saves failed:\n{p.stderr()}")
            used = used_now()
            fewest, most = run.band()
            log(f"{stamp()} {how}{' during a session' if in_session else ''}: {used - run.used_before} s added "
                f"by {len(run.sessions)} session(s), allowed {fewest}..{most}")
            check(run.used_before + fewest <= used <= run.used_before + most,
                  f"run {len(runs)} added {used - run.used_before} s, outside {fewest}..{most}: {run.sessions}")
            run = None

        def flap():
            nonlocal last_down
            up = not link.up
            before, after = link.set_up(up)
            counts["up" if up else "down"] += 1
            if run is not None:
                if up:
                    seen = last_down is not None and last_down > run.program.ready_at
                    run.open(connect_window_after_link_up(before, after), after,
                             after - last_down if seen else None)
                else:
                    run.end("drop", last_tick_window(before, after), before)
            if not up:
                last_down = before
            log(f"{stamp()} link {'up' if up else 'down'}")
            return after

        start()
        next_flap = time.monotonic() + rng.uniform(*FLAP)
        next_life = time.monotonic() + rng.uniform(*LIFE)
        end = t0 + seconds
        while True:
            due = min(next_flap, next_life)
            if due > end:
                break
            time.sleep(max(0.0, due - time.monotonic()))
            if due == next_flap:
                flap()
                next_flap = time.monotonic() + rng.uniform(*FLAP)
            elif run is None:
                start()
                next_life = time.monotonic() + rng.uniform(*LIFE)
            else:
                names = [n for n, _ in STOPS]
                stop(rng.choices(names, weights=[w for _, w in STOPS])[0])
                next_life = time.monotonic() + rng.uniform(*PAUSE)
        if run is not None:
            stop("close")
        if link.up:
            flap()
        sampler.finish()

        final = used_now()
        if time.localtime().tm_mon != month:
            raise Skip("the calendar month changed during the soak, which starts a new account period")
        fewest = sum(r.band()[0] for r in runs)
        most = sum(r.band()[1] for r in runs)
        online = sum(s["online"] for r in runs for s in r.sessions)
        sessions = sum(len(r.sessions) for r in runs)
        lost = FIRST_USED + online - final
        log(f"soak: link flaps {counts['up'] + counts['down']} ({counts['up']} up, {counts['down']} down); "
            f"starts {counts['start']} ({counts['start'] - 1} restarts); SIGKILL {counts['kill']} "
            f"({counts['kill in session']} during a session); polite closes {counts['close']}; "
            f"SIGTERM {counts['term']}")
        log(f"soak: {sessions} sessions, {online:.1f} s online by the test's account, {final - FIRST_USED} s stored; "
            f"lost {lost:.1f} s, allowed {online - most:.1f}..{online - fewest:.1f} s "
            f"(at most what the captions showed, {CHECKPOINT} s more for each kill during a session)")
        log(f"soak: settings file sampled {sampler.samples} times, {len(sampler.faults)} faults")
        check(not sampler.faults, "the settings file was not whole: " + "; ".join(sampler.faults[:5]))
        check(FIRST_USED + fewest <= final <= FIRST_USED + most,
              f"stored {final}, expected {FIRST_USED + fewest}..{FIRST_USED + most}")


if __name__ == "__main__":
    run_main(soak)
