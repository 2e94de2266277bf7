"""The account-period rollover on the real program under faked dates: month
ends, the 28th to the 31st, leap and common Februaries, a year end, periods
begun while the program was not running, a new period begun while it runs
(offline, and in the middle of a session), and the clock set back, also in
the middle of a session. Each row starts the program on a stored state at a
date, reads its title, closes it politely and reads the store.

    dates_test.py <vadizi>
"""

import csv
import io
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import (Fixture, check, connect_window_after_link_up, counted, faketime_env, hold_session,
                            last_tick_window, log, parse_whole, run_main, settings_text, wait_for)

USED = 7200
KEPT = "13:00:00 Online time left"
RESET = "15:00:00 Online time left"


def state(month, day=0, flag=0, used=USED):
    return {"TimeEllapsed": used, "LastDay": day, "DayFlag": flag, "CurrentMonth": month}


# name, faked start, stored before (None: what the row before left),
# title at start, stored after the close: TimeEllapsed, CurrentMonth, DayFlag.
# A row whose first caption must come before midnight starts more than the
# 60 s a window may take to come before it (BEFORE_MIDNIGHT), or ten minutes
# before it when the whole row must end that day: a loaded machine's slow
# window then still shows the day the row is about.
BEFORE_MIDNIGHT = "23:58:55"
ROWS = [
    ("Dec 31, month recorded", "2024-12-31 23:59:30", state(12), KEPT, (USED, 12, 0)),
    ("Jan 1 after a December", "2025-01-01 00:00:10", state(12), RESET, (0, 1, 0)),
    # Offline across midnight, the new month begins without a restart.
    ("Jan 31, running past midnight", f"2025-01-31 {BEFORE_MIDNIGHT}", state(1), KEPT, (0, 2, 0)),
    ("then Feb 1", "2025-02-01 00:01:00", None, RESET, (0, 2, 0)),
    ("account day 28, Jan 29 resets", "2025-01-29 12:00:00", state(1, 28, 0), RESET, (0, 1, 1)),
    ("account day 28, Feb 1 arms", "2025-02-01 12:00:00", state(1, 28, 1), KEPT, (USED, 2, 0)),
    ("Feb 28 of a common year, account day 28", "2025-02-28 12:00:00", state(2, 28), KEPT, (USED, 2, 0)),
    ("Mar 1 after a common February, account day 28", "2025-03-01 12:00:00", state(2, 28), RESET, (0, 3, 0)),
    ("Feb 29 of a leap year, account day 28", "2024-02-29 12:00:00", state(2, 28), RESET, (0, 2, 1)),
    ("Mar 1 after a leap February's reset", "2024-03-01 12:00:00", state(2, 28, 1), KEPT, (USED, 3, 0)),
    ("Mar 30, reset done", "2024-03-30 12:00:00", state(3, 28, 1), KEPT, (USED, 3, 1)),
    ("Apr 30, a new month after the day", "2024-04-30 23:50:00", state(3, 28, 1), RESET, (0, 4, 1)),
    ("May 31, reset pending", "2024-05-31 23:50:00", state(5, 28, 0), RESET, (0, 5, 1)),
    ("Jun 1 arms the next reset", "2024-06-01 00:00:05", state(5, 28, 1), KEPT, (USED, 6, 0)),
    ("account day 15, Jan 10 arms", "2025-01-10 12:00:00", state(12, 15, 1), KEPT, (USED, 1, 0)),
    ("armed on Jan 10, next start Feb 20", "2025-02-20 12:00:00", state(1, 15, 0), RESET, (0, 2, 1)),
    ("January's reset done, next start Feb 20", "2025-02-20 12:00:00", state(1, 15, 1), RESET, (0, 2, 1)),
    ("January's reset done, next start Mar 10", "2025-03-10 12:00:00", state(1, 15, 1), RESET, (0, 3, 0)),
    ("pending reset found the same month", "2025-06-20 12:00:00", state(6, 15, 0), RESET, (0, 6, 1)),
    ("account day 15, Jan 15 after a December reset", "2025-01-15 12:00:00", state(12, 15, 1), KEPT, (USED, 1, 0)),
    ("account day 15, Jan 16 after a December reset", "2025-01-16 12:00:00", state(12, 15, 1), RESET, (0, 1, 1)),
    ("account day 1, Jan 1 arms", "2025-01-01 12:00:00", state(12, 1, 1), KEPT, (USED, 1, 0)),
    ("account day 1, Jan 2 resets", "2025-01-02 12:00:00", state(1, 1, 0), RESET, (0, 1, 1)),
    ("clock set back a month", "2024-05-15 12:00:00", state(6), RESET, (0, 5, 0)),
    # The store keeps no year: January is taken as the one before this December.
    ("clock set back over a year end", "2024-12-31 23:50:00", state(1, 15), RESET, (0, 12, 1)),
    ("clock set back within the month", "2024-07-05 12:00:00", state(7, 10, 1), KEPT, (USED, 7, 1)),
    ("day flag neither 0 nor 1 counts as done", "2024-08-10 12:00:00", state(7, 15, 2), KEPT, (USED, 8, 0)),
]


class MovableClock:
    """A faked wall clock that runs from `start` and that the test may set
    on to another moment, from which it runs on."""

    def __init__(self, dirs, start):
        self.stamp = os.path.join(dirs.root, "faketime")
        self.set(start)
        self.env = faketime_env("")
        del self.env["FAKETIME"]
        self.env.update({"FAKETIME_TIMESTAMP_FILE": self.stamp, "FAKETIME_NO_CACHE": "1"})

    def set(self, moment):
        with open(self.stamp, "w") as f:
            f.write(f"@{moment}\n")


def check_faketime(env, date):
    """The faked wall clock must show `date` and leave the monotonic clock,
    which times the session, alone."""
    probe = ("import time; print(time.strftime('%Y-%m-%d'), time.clock_gettime(time.CLOCK_MONOTONIC))")
    real_monotonic = time.clock_gettime(time.CLOCK_MONOTONIC)
    out = subprocess.run(["/usr/bin/python3", "-I", "-c", probe], env={**os.environ, **env},
                         capture_output=True, text=True, check=True).stdout.split()
    check(out[0] == date, f"libfaketime did not fake the date {date}: {out}")
    check(abs(float(out[1]) - real_monotonic) < 60, f"libfaketime faked CLOCK_MONOTONIC: {out[1]} against {real_monotonic}")


def status_json(fx, dirs, env):
    """`vadizi --status=json` beside the running window, as a panel runs it."""
    done = subprocess.run([fx.binary, "--status=json"], env={**dirs.env(), **env, "PATH": "/usr/bin:/bin"},
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    return json.loads(done.stdout.decode())


def stored(dirs):
    values = parse_whole(dirs.read_settings())
    return int(values["TimeEllapsed"]), int(values["CurrentMonth"]), int(values["DayFlag"])


def running_into_a_new_period(fx):
    """Offline over midnight into the period after account day 28 of a common
    February: the title and the store change at midnight, as a start then
    would change them, and the close keeps them."""
    dirs = fx.dirs("running-into-march")
    dirs.write_settings(settings_text(state(2, 28, 0)))
    p = fx.start(dirs, faketime_env(f"2025-02-28 {BEFORE_MIDNIGHT}"))
    p.wait_window()
    check(p.title() == KEPT, f"into March: started with {p.title()!r}")
    p.wait_title(lambda t: t == RESET, 100, "the new period's title after midnight")
    wait_for(lambda: stored(dirs) == (0, 3, 0), 10, "the new period in the store")
    p.close_politely()
    check(p.wait_exit() == 0, f"into March: ended with {p.exit_code}:\n{p.stderr()}")
    check(stored(dirs) == (0, 3, 0), f"into March: stored {stored(dirs)} after the close")


def session_across_midnight(fx):
    """A session from Mar 31 into Apr 1 counts in March: the drop stores it,
    then April starts from 0, with no restart. The history tells what the
    store no longer shows: March's figure with the session in it before the
    reset, and the session in March's period. The session begins ten
    minutes before midnight, and the clock is set on to just before it: a
    session is timed on the boot-time clock, and the date is looked at only
    once it ends."""
    dirs = fx.dirs("session-into-april")
    dirs.write_settings(settings_text(state(3)))
    clock = MovableClock(dirs, "2025-03-31 23:50:00")
    p = fx.start(dirs, clock.env)
    p.wait_window()
    check(p.title() == KEPT, f"into April: started with {p.title()!r}")
    connect = connect_window_after_link_up(*fx.link.set_up(True))
    p.wait_title(lambda t: t != KEPT, 10, "the session's first seconds in the title")
    clock.set("2025-03-31 23:59:57")
    time.sleep(7)  # past midnight on the faked clock, still online
    online = stored(dirs)
    check(online[1:] == (3, 0), f"into April: the month changed while online: {online}")
    # The panels' text speaks of the period the session counts in, March,
    # seen from its last day: not of April with March's used time.
    tip = status_json(fx, dirs, faketime_env("2025-04-01 00:00:05"))["tooltip"]
    check(tip.split("\n")[2].endswith(" for 1 day") and "Online time left" in tip,
          f"into April: the panels' text while online mixes the periods: {tip!r}")
    last = last_tick_window(*fx.link.set_up(False))
    fewest, most = counted(connect, last, p.shown_used(54000, last[1]) - USED)
    p.wait_title(lambda t: t == RESET, 30, "April's title after the drop")
    wait_for(lambda: stored(dirs) == (0, 4, 0), 10, "April in the store")
    p.close_politely()
    check(p.wait_exit() == 0, f"into April: ended with {p.exit_code}:\n{p.stderr()}")
    log(f"session across midnight: stored {stored(dirs)} after the close")
    check(stored(dirs) == (0, 4, 0), f"into April: stored {stored(dirs)} after the close")

    env = dict(dirs.env(), PATH=os.environ.get("PATH", "/usr/bin:/bin"))
    export = subprocess.run([fx.binary, "--history", "--period=all"], env=env, stdin=subprocess.DEVNULL,
                            capture_output=True, text=True, timeout=30)
    check(export.returncode == 0, f"--history ended with {export.returncode}: {export.stderr}")
    rows = list(csv.DictReader(io.StringIO(export.stdout)))
    log("session across midnight: history "
        f"{[(r['period'], r['kind'], r['seconds'], r['used_before'], r['used_after']) for r in rows]}")
    sessions = [r for r in rows if r["kind"] == "session"]
    rollovers = [r for r in rows if r["kind"] == "rollover"]
    check(len(sessions) == 1 and len(rollovers) == 1, f"into April: the history holds {rows}")
    session, rollover = sessions[0], rollovers[0]
    seconds = int(session["seconds"])
    check(session["period"].startswith("2025-03") and session["ended"] == "dropped",
          f"into April: the session is not March's: {session}")
    check(fewest <= seconds <= most, f"into April: the session counted {seconds} s, not {fewest}..{most}")
    check(rollover["period"].startswith("2025-04") and rows.index(rollover) > rows.index(session)
          and (int(rollover["used_before"]), int(rollover["used_after"])) == (USED + seconds, 0),
          f"into April: March's figure before the reset was not {USED} + {seconds}: {rollover}")


def dates():
    with Fixture(sys.argv[1]) as fx:
        check_faketime(faketime_env("2024-12-31 12:00:00"), "2024-12-31")
        dirs = None
        for i, (name, start, before, title, after) in enumerate(ROWS):
            if before is not None:
                dirs = fx.dirs(f"row{i}")
                dirs.write_settings(settings_text(before))
            p = fx.start(dirs, faketime_env(start))
            p.wait_window()
            shown = p.title()
            if "past midnight" in name:
                # Judged only once the program has seen the next day: its
                # caption then shows the new period.
                p.wait_title(lambda t: t == RESET, 100, f"{name}: the new period's title after midnight")
            p.close_politely()
            code = p.wait_exit()
            values = parse_whole(dirs.read_settings())
            got = (shown, (int(values["TimeEllapsed"]), int(values["CurrentMonth"]), int(values["DayFlag"])))
            log(f"{name}: {got}")
            check(code == 0, f"{name}: ended with {code}:\n{p.stderr()}")
            check(got == (title, after), f"{name}: title and stored figures {got}, not {(title, after)}")

        running_into_a_new_period(fx)
        session_across_midnight(fx)

        # A session while the clock is set back two hours over midnight: it
        # is timed on the monotonic clock, and the month of the check is kept.
        set_back_during_a_session(fx, "2025-03-02 00:00:05", "2025-03-01 22:00:00", reset=False)
        # Set back over a month's end: a date before the latest one seen
        # never starts a period, so the drop's check keeps March's count.
        set_back_during_a_session(fx, "2025-03-01 00:00:05", "2025-02-28 22:00:00", reset=False)
        set_back_over_a_months_end(fx)


def faked_clock(dirs, start):
    """An environment whose wall clock a file sets, and a function that sets it."""
    stamp = os.path.join(dirs.root, "faketime")

    def set_to(when):
        with open(stamp, "w") as f:
            f.write(f"@{when}\n")

    set_to(start)
    env = faketime_env("")
    del env["FAKETIME"]
    env.update({"FAKETIME_TIMESTAMP_FILE": stamp, "FAKETIME_NO_CACHE": "1"})
    return env, set_to


def history_rows(dirs):
    with open(os.path.join(dirs.home, ".local", "state", "vadizi", "history.csv"), newline="") as f:
        return list(csv.DictReader(f))


def set_back_over_a_months_end(fx):
    """50000 s used; the wall clock reads 1 February 00:50 for a while, then
    31 January 23:55 again, a session on each side: February's rollover is
    undone with a correction row, and no second rollover wipes January."""
    used = 50000
    dirs = fx.dirs("dual-boot")
    dirs.write_settings(settings_text(state(1, used=used)))
    env, set_to = faked_clock(dirs, "2025-01-31 23:40:00")
    p = fx.start(dirs, env)
    p.wait_window()
    # Resting offline, the program meets each new reading at the next link.
    set_to("2025-02-01 00:50:00")
    fx.link.set_up(True)
    wait_for(lambda: stored(dirs)[1] == 2, 30, "the rollover the wrong date makes")
    check(stored(dirs)[0] < used, f"no rollover at the wrong date: {stored(dirs)}")
    time.sleep(3)
    fx.link.set_up(False)
    wait_for(lambda: stored(dirs)[0] > 0, 30, "the first session's drop")
    first = stored(dirs)[0]
    set_to("2025-01-31 23:55:00")
    check_faketime(env, "2025-01-31")
    fx.link.set_up(True)
    wait_for(lambda: stored(dirs)[1:] == (1, 0) and stored(dirs)[0] >= used + first, 30,
             f"January's {used} s given back under {first} s of the session (store {stored(dirs)})")
    time.sleep(3)
    fx.link.set_up(False)
    wait_for(lambda: stored(dirs)[0] > used + first, 30, "the second session's drop")
    p.close_politely()
    check(p.wait_exit() == 0, f"dual boot: ended with {p.exit_code}:\n{p.stderr()}")
    after = stored(dirs)
    log(f"clock back over a month's end: stored {after}")
    check(after[1:] == (1, 0) and after[0] > used + first, f"dual boot: stored {after} after the close")
    rows = history_rows(dirs)
    kinds = [r["kind"] for r in rows]
    check("rollover" in kinds and "correction" in kinds[kinds.index("rollover"):],
          f"dual boot: no correction row after the rollover: {kinds}")
    correction = [r for r in rows if r["kind"] == "correction"][-1]
    check(int(correction["seconds"]) == used and correction["period"] == "2025-01-01",
          f"dual boot: the correction row {correction}")
    total = sum(int(r["seconds"]) for r in rows[kinds.index("rollover"):])
    check(total == after[0], f"dual boot: the rows since the rollover add up to {total}, not {after[0]}")


def set_back_during_a_session(fx, start, back_to, reset):
    dirs = fx.dirs(f"set-back-{back_to[:10]}")
    dirs.write_settings(settings_text(state(int(start[5:7]))))
    stamp = os.path.join(dirs.root, "faketime")
    with open(stamp, "w") as f:
        f.write(f"@{start}\n")
    env = faketime_env("")
    del env["FAKETIME"]
    env.update({"FAKETIME_TIMESTAMP_FILE": stamp, "FAKETIME_NO_CACHE": "1"})
    p = fx.start(dirs, env)
    p.wait_window()
    check(p.title() == KEPT, f"set back: started with {p.title()!r}")
    connect = connect_window_after_link_up(*fx.link.set_up(True))
    time.sleep(4)
    with open(stamp, "w") as f:
        f.write(f"@{back_to}\n")
    check_faketime(env, back_to[:10])
    if reset:
        time.sleep(4)
    else:
        hold_session(connect)
    last = last_tick_window(*fx.link.set_up(False))
    fewest, most = counted(connect, last, p.shown_used(54000, last[1]) - USED)
    if reset:
        wait_for(lambda: stored(dirs) == (0, int(back_to[5:7]), 0), 30, "the reset after the drop")
        p.wait_title(lambda t: t == RESET, 30, "the reset's title")
    else:
        wait_for(lambda: parse_whole(dirs.read_settings())["TimeEllapsed"] != str(USED), 30, "the drop's save")
    p.close_politely()
    check(p.wait_exit() == 0, f"set back: ended with {p.exit_code}:\n{p.stderr()}")
    values = parse_whole(dirs.read_settings())
    used = int(values["TimeEllapsed"]) - USED
    log(f"clock set back to {back_to} during a session: {used + USED} s stored (session {fewest}..{most}), {values}")
    if reset:
        check(stored(dirs) == (0, int(back_to[5:7]), 0), f"set back: stored {stored(dirs)}, not the reset")
    else:
        check(fewest <= used <= most, f"set back: the session counted {used} s, not {fewest}..{most}")
        month = str(int(start[5:7]))
        check(values["CurrentMonth"] == month, f"set back: month {values['CurrentMonth']} stored, not {month}")

if __name__ == "__main__":
    run_main(dates)
