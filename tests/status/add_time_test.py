"""`vadizi --add-time=HOURS` as a script runs it: with no window, the store
takes the hours itself beside the five keys, which stay as they were, and
the next start shows them; beside a running window, the window counts them
at once, offline and during a session; refused values exit 2 and leave the
store as it was. The command runs with no display at all.

    add_time_test.py <vadizi>
"""

import csv
import datetime
import io
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import (Fixture, check, log, parse_whole, run_main, settings_group, settings_text,
                            time_left)

ALLOWANCE = 54000
USED = 600
REFUSED = 2


def this_period():
    return datetime.date.today().replace(day=1).isoformat()


def command_env(dirs):
    """The user's folders and nothing of a desktop: no display, no bus."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "TZ": os.environ.get("TZ", "UTC")}
    env.update(dirs.env())
    env.update({k: os.environ[k] for k in ("ASAN_OPTIONS", "UBSAN_OPTIONS") if k in os.environ})
    return env


def run(fx, dirs, *args):
    r = subprocess.run([fx.binary, *args], env=command_env(dirs), stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=60)
    return r.returncode, r.stdout.decode(), r.stderr.decode()


def add(fx, dirs, hours):
    code, out, err = run(fx, dirs, f"--add-time={hours}")
    check(code == 0 and err == "" and out.endswith("\n") and out.count("\n") == 1,
          f"--add-time={hours} exited {code}, printed {out!r}, said {err!r}")
    return out[:-1]


def caption(seconds):
    return f"{seconds // 3600:02}:{seconds % 3600 // 60:02}:{seconds % 60:02} Online time left"


def stored(dirs):
    data = dirs.read_settings()
    return parse_whole(data), settings_group(data, "AddedTime")


def refusals(fx, dirs, what):
    """Each bad value: exit 2, a sentence on stderr, nothing on stdout, the store byte for byte as it was."""
    before = dirs.read_settings()
    cases = {"two": "not a number of hours", "2h": "not a number of hours", "0": "changes nothing",
             "1e9": "more than it can hold", "-99": "cannot take away 99 hours"}
    for hours, said in cases.items():
        code, out, err = run(fx, dirs, f"--add-time={hours}")
        check(code == REFUSED and out == "" and said in err, f"{what}: --add-time={hours} gave {code} {out!r} {err!r}")
        check(dirs.read_settings() == before, f"{what}: --add-time={hours} changed the store")


def none_running(fx):
    dirs = fx.dirs("alone")
    five = {"TimeAllowance": ALLOWANCE, "TimeEllapsed": USED, "LastDay": 0, "DayFlag": 0,
            "CurrentMonth": datetime.date.today().month}
    dirs.write_settings(settings_text(five))
    check(add(fx, dirs, "2.5") == caption(ALLOWANCE + 9000 - USED), "the new time left after 2.5 hours")
    settings, added = stored(dirs)
    check(settings == {k: str(v) for k, v in five.items()}, f"the five keys changed: {settings}")
    check(added == {"Seconds": "9000", "Period": this_period()}, f"stored beside them: {added}")
    check(add(fx, dirs, "-0.5") == caption(ALLOWANCE + 7200 - USED), "a correction")
    refusals(fx, dirs, "no window")
    check(not os.path.exists(os.path.join(dirs.runtime, "vadizi.panel")), "--add-time published as a window")

    code, out, _ = run(fx, dirs, "--status=json")
    value = json.loads(out)
    check(value["added"] == 7200 and value["text"] == caption(ALLOWANCE + 7200 - USED).split(" ")[0],
          f"--status=json after it: {value}")
    # The next start shows it.
    program = fx.start(dirs)
    program.wait_window()
    program.wait_title(lambda t: t == caption(ALLOWANCE + 7200 - USED), 30, "the added time in the title")
    program.close_politely()
    check(program.wait_exit() == 0, f"the window ended with {program.exit_code}")
    settings, added = stored(dirs)
    check(settings["TimeAllowance"] == str(ALLOWANCE) and added["Seconds"] == "7200",
          f"the close saved {settings} {added}")
    log("no window: stored beside the five keys, refusals store nothing, the next start shows it")


def beside_a_window(fx):
    dirs = fx.dirs("window")
    dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": USED, "LastDay": 0,
                                       "DayFlag": 0, "CurrentMonth": datetime.date.today().month}))
    program = fx.start(dirs)
    program.wait_window()
    program.wait_title(lambda t: t == caption(ALLOWANCE - USED), 30, "the stored figure in the title")
    check(add(fx, dirs, "1") == caption(ALLOWANCE + 3600 - USED), "the window's answer offline")
    program.wait_title(lambda t: t == caption(ALLOWANCE + 3600 - USED), 5, "the caption moved by an hour")
    check(stored(dirs)[1] == {"Seconds": "3600", "Period": this_period()}, "the window stored it")
    refusals(fx, dirs, "beside a window")
    check(program.title() == caption(ALLOWANCE + 3600 - USED), "a refusal moved the caption")

    # During a session: the caption goes up at once and counts down from there.
    fx.link.set_up(True)
    program.wait_title(lambda t: time_left(t) < ALLOWANCE + 3600 - USED, 30, "the session on screen")
    before = time_left(program.title())
    line = add(fx, dirs, "2")
    answered = time_left(line)
    check(before + 7200 - 5 <= answered <= before + 7200, f"answered {line!r} with {before} s left before")
    program.wait_title(lambda t: time_left(t) > before + 7000, 5, "the caption moved by two hours")
    fx.link.set_up(False)
    time.sleep(1.5)
    program.close_politely()
    check(program.wait_exit() == 0, f"the window ended with {program.exit_code}")
    settings, added = stored(dirs)
    check(added == {"Seconds": "10800", "Period": this_period()} and settings["TimeAllowance"] == str(ALLOWANCE),
          f"after the close: {settings} {added}")
    log(f"beside a window: the caption moved offline and online ({before} s left, then {line!r})")


def history(fx, dirs):
    code, out, err = run(fx, dirs, "--history", "--period=all")
    check(code == 0, f"--history ended with {code}: {err}")
    return list(csv.DictReader(io.StringIO(out)))


def next_period(fx):
    """Hours added last month: this month's start has the monthly allowance
    alone, and the history's last row of last month takes them back, before
    the rollover's row; --history exports the additions."""
    dirs = fx.dirs("rollover")
    today = datetime.date.today()
    last_month = (today.replace(day=1) - datetime.timedelta(days=1)).replace(day=1)
    dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": USED, "LastDay": 0,
                                       "DayFlag": 0, "CurrentMonth": last_month.month})
                        + settings_text({"Seconds": 7200, "Period": last_month.isoformat()}, "AddedTime"))
    program = fx.start(dirs)
    program.wait_window()
    program.wait_title(lambda t: t == caption(ALLOWANCE), 30, "the monthly allowance alone")
    check(add(fx, dirs, "1") == caption(ALLOWANCE + 3600), "an addition in the new period")
    program.close_politely()
    check(program.wait_exit() == 0, f"the window ended with {program.exit_code}")
    rows = history(fx, dirs)
    kinds = [(r["kind"], r["seconds"], r["used_after"]) for r in rows]
    check(kinds[-3:] == [("added", "-7200", str(ALLOWANCE)), ("rollover", "0", "0"),
                         ("added", "3600", str(ALLOWANCE + 3600))], f"the history's rows: {kinds}")
    check(rows[-3]["period"] == last_month.isoformat() and rows[-1]["period"] == this_period(),
          f"the periods of the rows: {[r['period'] for r in rows]}")
    check(stored(dirs)[1] == {"Seconds": "3600", "Period": this_period()}, f"stored {stored(dirs)[1]}")
    log(f"the next period: {kinds}")


def add_time():
    with Fixture(sys.argv[1]) as fx:
        none_running(fx)
        beside_a_window(fx)
        next_period(fx)


if __name__ == "__main__":
    run_main(add_time)
