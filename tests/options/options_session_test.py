"""The options as the real program applies them to a kernel PPP link in a
network namespace of the test's own, under Xvfb and openbox, seen from
outside through its caption, its settings file and its standard error.

    options_session_test.py <vadizi> billing <first/next | absent>
        a session that drops, then one whose program is killed: the stored
        figure is the operator's charge of the time counted
    options_session_test.py <vadizi> pppd <ends | refused | restart-over>
        HangUpAtLimit against a stand-in pppd that owns the link: SIGTERM at
        the limit and the session ended as a drop; another user's pppd left
        alone with a clear message; a link already over the allowance when
        the program starts left alone
"""

import csv
import os
import pwd
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import (CHECKPOINT, Fixture, PppLink, Skip, check, connect_window_after_link_up, counted,
                            hold_session, last_tick_window, log, parse_title, parse_whole, run_main, settings_group, settings_text,
                            wait_for)

ALLOWANCE = 54000
STAND_IN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pppd")


def charge(increment, secs):
    """The operator's rule, written out again here from its description."""
    if increment is None:
        return secs
    first, step = increment
    if secs < 0 or (secs == 0 and increment == (1, 1)):
        return secs
    if secs <= first:
        return first
    return first + -(-(secs - first) // step) * step


def seed(dirs, used, **options):
    values = {"TimeAllowance": ALLOWANCE, "TimeEllapsed": used, "LastDay": 0, "DayFlag": 0,
              "CurrentMonth": time.localtime().tm_mon}
    values.update(options)
    dirs.write_settings(settings_text(values))


def used(dirs):
    return int(settings_group(dirs.read_settings())["TimeEllapsed"])


def last_history_session(dirs):
    """The seconds of the history's last ended session row, or None."""
    try:
        with open(os.path.join(dirs.home, ".local", "state", "vadizi", "history.csv"), newline="") as f:
            rows = [r for r in csv.DictReader(f) if r["kind"] == "session" and r["ended"] not in ("open", "")]
    except FileNotFoundError:
        return None
    return rows[-1]["seconds"] if rows else None


# Billing ------------------------------------------------------------------------

def billing(fx, scheme):
    increment = None if scheme == "absent" else tuple(int(x) for x in scheme.split("/"))
    options = {} if increment is None else {"BillingIncrement": scheme}
    dirs = fx.dirs("user")
    seed(dirs, 600, **options)
    program = fx.start(dirs)
    program.wait_window()
    program.wait_title(lambda t: t == "14:50:00 Online time left", 30, "the first caption")
    link = fx.link
    stored = 600

    if increment and increment[0] > 1:
        # A short call, up about two seconds, costs the first increment
        # whole, in the store and in its history row.
        for up in (2.2,):
            link.set_up(True)
            time.sleep(up)
            link.set_up(False)
            wait_for(lambda: used(dirs) == stored + increment[0], 30,
                     f"a {up}-s session stored as the first {increment[0]} s (store holds {used(dirs)})")
            stored += increment[0]
            wait_for(lambda: last_history_session(dirs) == str(increment[0]), 30,
                     f"a {up}-s session's history row of {increment[0]} s (it holds {last_history_session(dirs)})")
            program.wait_title(lambda t: parse_title(t) == (ALLOWANCE - stored, "Online time left"), 30,
                               "the caption of the short session's charge")

    # A session that drops, long enough that a slow count shows.
    connect = connect_window_after_link_up(*link.set_up(True))
    if increment and increment[0] > 1:
        # The first second is billed whole at once: the caption jumps by it.
        program.wait_title(lambda t: parse_title(t) and parse_title(t)[0] == ALLOWANCE - 600 - increment[0], 30,
                           f"the caption charged the first {increment[0]} s")
    hold_session(connect)
    last = last_tick_window(*link.set_up(False))
    # A charged session is already stored in part by its checkpoint, and the
    # drop may store the same figure: give the program two ticks to see it.
    time.sleep(2 * 1.2)
    wait_for(lambda: used(dirs) != stored, 30, "the session stored at the drop")
    # What the caption showed is charged already, and charging is idempotent.
    fewest, most = counted(connect, last, program.shown_used(ALLOWANCE, last[1]) - stored)
    added = used(dirs) - stored
    log(f"{scheme}: the drop stored {added} s for {fewest}..{most} s counted")
    check(charge(increment, fewest) <= added <= charge(increment, most),
          f"{scheme}: the drop stored {added} s, not the charge of {fewest}..{most} s")
    if increment == (60, 60):
        check(added == 60, f"a session under a minute under 60/60 stored {added} s, not 60")
    stored += added
    # The reload at the drop takes the stored figure as it is: nothing is charged twice.
    program.wait_title(lambda t: parse_title(t) == (ALLOWANCE - stored, "Online time left"), 30,
                       "the caption of the stored figure after the drop")

    # A session whose program is killed: the last checkpoint is what stays.
    connect = connect_window_after_link_up(*link.set_up(True))
    time.sleep(4)
    before = time.monotonic()
    program.signal(signal.SIGKILL)
    program.wait_exit()
    last = last_tick_window(before, time.monotonic())
    fewest, most = counted(connect, last, program.shown_used(ALLOWANCE, before) - stored)
    added = used(dirs) - stored
    log(f"{scheme}: the kill left {added} s for {fewest}..{most} s counted")
    check(charge(increment, fewest) - (CHECKPOINT - 1) <= added <= charge(increment, most),
          f"{scheme}: the kill left {added} s, not within a checkpoint of the charge of {fewest}..{most} s")
    if increment and increment[0] >= CHECKPOINT:
        # The first increment is saved the second it is billed.
        check(added == increment[0], f"{scheme}: the kill left {added} s, not the first {increment[0]}")
    link.set_up(False)


# Hang-up through the link's pppd ------------------------------------------------

class StandIn:
    def __init__(self, fx, name="ppp0"):
        self.marker = os.path.join(fx.workdir, "pppd-signals")
        self.pid_file = f"/run/{name}.pid"
        self.proc = subprocess.Popen([STAND_IN, name, self.pid_file, self.marker], stdout=subprocess.PIPE,
                                     stderr=open(os.path.join(fx.workdir, "pppd.log"), "ab"))
        check(self.proc.stdout.readline().strip() == b"ready", "the stand-in pppd did not come up")
        self.up_after = time.monotonic()

    def signals(self):
        try:
            with open(self.marker) as f:
                return f.read().split()
        except FileNotFoundError:
            return []

    def alive(self):
        return self.proc.poll() is None

    def stop(self):
        if self.alive():
            self.proc.kill()
            self.proc.wait(10)


def program_user(fx, case):
    if case != "refused":
        return fx.dirs("user"), None
    try:
        nobody = pwd.getpwnam("nobody")
    except KeyError:
        raise Skip("no user nobody to run the program as")
    user = (nobody.pw_uid, nobody.pw_gid)
    return fx.dirs("user", *user), user


def hang_up_messages(program):
    return [line for line in program.stderr().splitlines() if "cannot hang up" in line]


def pppd(fx, case):
    # pid files go to a /run of this test's own mount namespace.
    subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=755", "tmpfs", "/run"], check=True)
    left = 6
    dirs, user = program_user(fx, case)
    if case == "restart-over":
        seed(dirs, ALLOWANCE + 100, HangUpAtLimit=1)
        stand_in = StandIn(fx)
    elif case == "unread-allowance":
        # Hand-edited with a unit: no figure, so no limit to act on.
        seed(dirs, 600, HangUpAtLimit=1, TimeAllowance="20h")
        stand_in = None
        left = None
    else:
        seed(dirs, ALLOWANCE - left, HangUpAtLimit=1)
        stand_in = None
    program = fx.start(dirs, user=user)
    try:
        program.wait_window()
        if case == "unread-allowance":
            program.wait_title(lambda t: t == "00:10:00 Time Exceeded", 30, "the first caption")
            # Ticks offline first: a link up before any would be one the user
            # kept on past the allowance, which is spared anyway.
            time.sleep(2.5)
            stand_in = StandIn(fx)
        elif stand_in is None:
            program.wait_title(lambda t: t == f"00:00:{left:02d} Online time left", 30, "the first caption")
            stand_in = StandIn(fx)
        if case == "ends":
            wait_for(lambda: stand_in.signals(), 60, "the stand-in pppd's SIGTERM")
            check(stand_in.signals() == ["SIGTERM"], f"the stand-in had {stand_in.signals()}")
            stand_in.proc.wait(10)
            # The link went with its daemon: the session ends as a drop does.
            try:
                wait_for(lambda: used(dirs) >= ALLOWANCE, 30, "the session stored after the hang-up")
            except Exception:
                log(f"title {program.title()!r}, stored {used(dirs)}:\n{program.stderr()}")
                raise
            over = used(dirs) - ALLOWANCE
            check(0 <= over <= 3, f"the hang-up at the limit stored {over} s over the allowance")
            program.wait_title(lambda t: parse_title(t) == (over, "Time Exceeded"), 10, "the caption telling why")
            check(hang_up_messages(program) == [], f"it said:\n{program.stderr()}")
        elif case == "refused":
            wait_for(lambda: hang_up_messages(program), 60, "the message that it cannot hang up")
            message = hang_up_messages(program)[0]
            check("ppp0" in message and "another user" in message, f"the message: {message!r}")
            # The count goes on, and nothing is asked again in this session.
            program.wait_title(lambda t: parse_title(t) is not None and parse_title(t)[1] == "Time Exceeded"
                               and parse_title(t)[0] >= 3, 30, "the time over counting")
            check(stand_in.alive() and stand_in.signals() == [], "another user's pppd was signalled")
            check(len(hang_up_messages(program)) == 1, f"more than one attempt:\n{program.stderr()}")
        elif case == "unread-allowance":
            # The hang-up would be asked at the first running tick; a checkpoint's
            # worth of them pass, and the checkpoint leaves the figure alone too.
            program.wait_title(lambda t: parse_title(t) is not None and parse_title(t)[1] == "Time Exceeded"
                               and parse_title(t)[0] >= 600 + CHECKPOINT + 2, CHECKPOINT + 30,
                               "the time over counting past a checkpoint")
            check(stand_in.alive() and stand_in.signals() == [],
                  f"the link was hung up on an allowance that did not read: {stand_in.signals()}")
            allowance = settings_group(dirs.read_settings()).get("TimeAllowance")
            check(allowance == "20h", f"the checkpoint wrote TimeAllowance={allowance!r} over the user's \"20h\"")
            told = [line for line in program.stderr().splitlines() if "could not read the allowance" in line]
            check(len(told) == 1 and "TimeAllowance" in told[0] and '"20h"' in told[0],
                  f"not told once which figure did not read:\n{program.stderr()}")
            program.close_politely()
            check(program.wait_exit() == 0, f"the program ended with {program.exit_code}")
            allowance = settings_group(dirs.read_settings()).get("TimeAllowance")
            check(allowance == "20h", f"the close wrote TimeAllowance={allowance!r} over the user's \"20h\"")
            return
        else:
            program.wait_title(lambda t: parse_title(t) is not None and parse_title(t)[1] == "Time Exceeded"
                               and parse_title(t)[0] >= 104, 30, "the time over counting")
            check(stand_in.alive() and stand_in.signals() == [],
                  "a link already over the allowance at the start was hung up")
            check(hang_up_messages(program) == [], f"it said:\n{program.stderr()}")
        program.close_politely()
        check(program.wait_exit() == 0, f"the program ended with {program.exit_code}")
    finally:
        if stand_in:
            stand_in.stop()


def main():
    binary, kind, row = sys.argv[1], sys.argv[2], sys.argv[3]
    with Fixture(binary, mounts=kind == "pppd", link=kind == "billing") as fx:
        if kind == "billing":
            billing(fx, row)
        else:
            pppd(fx, row)


if __name__ == "__main__":
    run_main(main)
