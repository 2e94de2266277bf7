"""The session history of the real program: sessions on a kernel PPP link, a
kill, a new month's rollover, read back with `vadizi --history` (which opens
no window, takes no lock and writes nothing); and history files that cannot
be used, each reported once and set aside while the count goes on.

A history file held by another program at start (under its lease) is
told once and read once it is free, the next session going into it.

    history_test.py <vadizi> sessions|broken|held
"""

import csv
import fcntl
import io
import json
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import (CHECKPOINT, Fixture, check, connect_window_after_link_up, counted, hold_session,
                            last_tick_window, log, read_bytes, run_main, settings_group, settings_text, wait_for)


def history_path(dirs):
    return os.path.join(dirs.home, ".local", "state", "vadizi", "history.csv")


def export(fx, dirs, *args):
    """`vadizi --history ...` with the user's folders and no display."""
    env = dict(dirs.env(), PATH=os.environ.get("PATH", "/usr/bin:/bin"))
    done = subprocess.run([fx.binary, *args], env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def csv_rows(fx, dirs, *args):
    code, out, err = export(fx, dirs, "--history", *args)
    check(code == 0, f"--history ended with {code}: {err}")
    rows = list(csv.DictReader(io.StringIO(out)))
    return rows


def stored_used(dirs):
    return int(settings_group(dirs.read_settings()).get("TimeEllapsed", "-1"))


def sessions():
    with Fixture(sys.argv[1]) as fx:
        dirs = fx.dirs("user")
        month = time.localtime().tm_mon
        dirs.write_settings(settings_text({"TimeAllowance": 54000, "TimeEllapsed": 100, "CurrentMonth": month % 12 + 1}))
        p = fx.start(dirs)
        p.wait_window()

        connect = connect_window_after_link_up(*fx.link.set_up(True))
        # Long enough that the drop's save holds seconds, whatever the ticks'
        # slack, and that a slow count shows.
        hold_session(connect)
        last = last_tick_window(*fx.link.set_up(False))
        first = wait_for(lambda: (lambda u: u if u > 0 else None)(stored_used(dirs)), 30, "the drop's save")
        fewest, most = counted(connect, last, p.shown_used(54000, last[1]))
        check(fewest <= first <= most, f"the drop stored {first}, not {fewest}..{most}")

        # A second session, killed once its first checkpoint is saved.
        connect = connect_window_after_link_up(*fx.link.set_up(True))
        wait_for(lambda: stored_used(dirs) > first, CHECKPOINT + 30, "the checkpoint")
        # The store takes the checkpoint first, the history's line comes right
        # after it: the kill comes once both have it, as the bound below is
        # the history's. (A kill in between is made up by a correction row.)
        wait_for(lambda: (lambda rows: rows and rows[-1]["ended"] == "open"
                          and int(rows[-1]["seconds"]) == stored_used(dirs) - first)(csv_rows(fx, dirs)),
                 10, "the checkpoint in the history too")
        killed_at = time.monotonic()
        p.signal(signal.SIGKILL)
        p.wait_exit()
        checkpoint = stored_used(dirs)
        fx.link.set_up(False)
        left = csv_rows(fx, dirs)
        check(left[-1]["ended"] == "open", f"a killed session's row is not left open: {left}")

        again = fx.start(dirs)
        again.wait_window()
        file_before = read_bytes(history_path(dirs))
        rows = csv_rows(fx, dirs)
        check(read_bytes(history_path(dirs)) == file_before, "--history changed the file")
        check(not os.path.exists(dirs.lock) or again.alive(), "--history left a lock behind")
        kinds = [(r["kind"], r["ended"]) for r in rows]
        check(kinds == [("rollover", ""), ("session", "dropped"), ("session", "killed")],
              f"this period's rows are {kinds}")
        check(rows[0]["used_before"] == "100" and rows[0]["used_after"] == "0", f"the rollover row: {rows[0]}")
        check(int(rows[1]["seconds"]) == first and rows[1]["connection"] == "ppp0", f"the first session: {rows[1]}")
        killed = int(rows[2]["seconds"])
        check(killed == checkpoint - first and rows[2]["connection"] == "ppp0", f"the killed session: {rows[2]}")
        # The kill lost no more than the count did: the row holds the checkpoint
        # the store holds, which is at most one interval old.
        _, most = counted(connect, (killed_at, killed_at), 0)
        check(CHECKPOINT <= killed <= most, f"the killed row holds {killed} s of at most {most}")
        check(sum(int(r["seconds"]) for r in rows) == stored_used(dirs),
              f"the rows add up to {sum(int(r['seconds']) for r in rows)}, the store holds {stored_used(dirs)}")
        for r in rows:
            check(r["start"][4] == "-" and r["start"][10] == "T" and r["start"][19] in "+-", f"time {r['start']!r}")

        code, out, err = export(fx, dirs, "--history=json", "--period=all")
        check(code == 0, f"--history=json ended with {code}: {err}")
        objects = [json.loads(line) for line in out.splitlines()]
        check([(o["kind"], o["ended"], o["seconds"]) for o in objects]
              == [(r["kind"], r["ended"], int(r["seconds"])) for r in rows],
              f"JSON and CSV differ:\n{out}")
        code, _, err = export(fx, dirs, "--history=yaml")
        check(code == 2 and "yaml" in err, f"an unknown format ended with {code}: {err}")

        again.close_politely()
        check(again.wait_exit() == 0, f"the close ended with {again.exit_code}:\n{again.stderr()}")
        check("history" not in again.stderr() and "history" not in p.stderr(), f"trouble reported:\n{again.stderr()}")
        log(f"rows: {kinds}; sessions {first} s and {killed} s (killed after at most {most} s)")


def broken():
    with Fixture(sys.argv[1], link=False) as fx:
        month = time.localtime().tm_mon
        cases = ["garbage", "another file", "a folder", "a pipe nobody writes", "torn last line"]
        for i, case in enumerate(cases):
            dirs = fx.dirs(f"row{i}")
            dirs.write_settings(settings_text({"TimeAllowance": 54000, "TimeEllapsed": 100, "CurrentMonth": month}))
            path = history_path(dirs)
            os.makedirs(os.path.dirname(path))
            header = b"period,kind,start,end,seconds,connection,ended,used_before,used_after\n"
            kept = None
            if case == "garbage":
                kept = header + b"2026-06-01,session,\xff\xfe,,,\n"
            elif case == "another file":
                kept = b"[Settings]\nTimeEllapsed=5\n"
            elif case == "a folder":
                os.mkdir(path)
            elif case == "a pipe nobody writes":
                os.mkfifo(path)
            else:
                kept = header + b"2026-06-01,correction,2026-06-01T08:00:00+02:00,2026-06-01T08:00:00+02:00,100,,,0,100\n2026-06"
            if kept is not None:
                with open(path, "wb") as f:
                    f.write(kept)

            p = fx.start(dirs)
            p.wait_window()
            check(p.title() == "14:58:20 Online time left", f"{case}: the count shows {p.title()!r}")
            p.close_politely()
            check(p.wait_exit() == 0, f"{case}: ended with {p.exit_code}:\n{p.stderr()}")
            check(stored_used(dirs) == 100, f"{case}: the used time became {stored_used(dirs)}")
            reports = [line for line in p.stderr().splitlines() if "history" in line]
            asides = [n for n in os.listdir(os.path.dirname(path)) if n.startswith("history.csv.broken-")]
            if case == "torn last line":
                # A write a kill cut short is no broken file: the rest is kept.
                check(not reports and not asides, f"{case}: {reports} {asides}")
                check(read_bytes(path) == kept[:kept.rindex(b"\n") + 1], f"{case}: the file is {read_bytes(path)!r}")
            else:
                check(len(reports) == 1 and path in reports[0], f"{case}: reported {reports}")
                check(len(asides) == 1 and asides[0] in reports[0], f"{case}: set aside as {asides}")
                if kept is not None:
                    check(read_bytes(os.path.join(os.path.dirname(path), asides[0])) == kept, f"{case}: not kept whole")
            rows = csv_rows(fx, dirs)
            check(sum(int(r["seconds"]) for r in rows) == 100, f"{case}: the new file's rows are {rows}")
            log(f"{case}: {reports[0] if reports else 'no report'}")


def held():
    with Fixture(sys.argv[1]) as fx:
        dirs = fx.dirs("user")
        month = time.localtime().tm_mon
        dirs.write_settings(settings_text({"TimeAllowance": 54000, "TimeEllapsed": 100, "CurrentMonth": month}))
        path = history_path(dirs)
        os.makedirs(os.path.dirname(path))
        header = b"period,kind,start,end,seconds,connection,ended,used_before,used_after\n"
        kept = header + (f"{time.strftime('%Y-%m')}-01,correction,{time.strftime('%Y-%m-%dT08:00:00+00:00')},"
                         f"{time.strftime('%Y-%m-%dT08:00:00+00:00')},100,,,0,100\n").encode()
        with open(path, "wb") as f:
            f.write(kept)
        # The lease's break comes to its holder as SIGIO, which would end this test.
        signal.signal(signal.SIGIO, signal.SIG_IGN)
        lease = os.open(path, os.O_RDONLY)
        fcntl.fcntl(lease, fcntl.F_SETLEASE, fcntl.F_WRLCK)
        try:
            p = fx.start(dirs)
            p.wait_window()
            told = lambda: [line for line in p.stderr().splitlines() if "in use by another program" in line]
            wait_for(told, 30, "the program telling that its history is in use")
        finally:
            fcntl.fcntl(lease, fcntl.F_SETLEASE, fcntl.F_UNLCK)
            os.close(lease)
        check(not [n for n in os.listdir(os.path.dirname(path)) if n != "history.csv"],
              f"files beside the held history: {os.listdir(os.path.dirname(path))}")

        connect = connect_window_after_link_up(*fx.link.set_up(True))
        time.sleep(4)
        last = last_tick_window(*fx.link.set_up(False))
        wait_for(lambda: stored_used(dirs) > 100, 30, "the drop's save")
        fewest, most = counted(connect, last, p.shown_used(54000, last[1]) - 100)
        p.close_politely()
        check(p.wait_exit() == 0, f"the close ended with {p.exit_code}:\n{p.stderr()}")
        used = stored_used(dirs)
        check(fewest <= used - 100 <= most, f"the session stored {used - 100} s, not {fewest}..{most}")
        rows = csv_rows(fx, dirs)
        kinds = [r["kind"] for r in rows]
        check(kinds == ["correction", "session"] and sum(int(r["seconds"]) for r in rows) == used,
              f"the history holds {rows}, the store {used}")
        check(read_bytes(path).startswith(kept), "the history lost what it held")
        reports = [line for line in p.stderr().splitlines() if "history" in line]
        check(len(reports) == 1, f"told {reports}")
        log(f"held history: {reports[0]}; then {kinds}")


if __name__ == "__main__":
    run_main({"sessions": sessions, "broken": broken, "held": held}[sys.argv[2]])
