"""`vadizi --status` as a panel runs it: with no window, from the stored
figures after the rollover a start would make, writing nothing; beside a
running window, what that window shows, its session's seconds included;
`--watch` with a new line at each change; a killed window's last word not
taken. The command runs with no display at all.

    status_test.py <vadizi>
"""

import json
import os
import select
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import (Fixture, check, drain_lines, log, parse_whole, read_line, run_main, settings_text,
                            time_left, wait_for)

ALLOWANCE = 54000
URGENT = 33
# The most --watch's newest line may stand behind the window's caption, and
# the most the count may go on between two of its lines: a line a second,
# and a tick a loaded machine makes late.
WATCH_LAG = 2


def this_month():
    return time.localtime().tm_mon


def other_month():
    return this_month() % 12 + 1


def snapshot(path):
    st = os.stat(path)
    with open(path, "rb") as f:
        return f.read(), st.st_ino, st.st_mtime_ns


def status_env(fx, dirs):
    """The user's folders and nothing of a desktop: no display, no bus."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "TZ": os.environ.get("TZ", "UTC")}
    env.update(dirs.env())
    env.update({k: os.environ[k] for k in ("ASAN_OPTIONS", "UBSAN_OPTIONS") if k in os.environ})
    return env


def status(fx, dirs, *args):
    r = subprocess.run([fx.binary, *args], env=status_env(fx, dirs), stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=60)
    out = r.stdout.decode()
    check(r.stderr == b"", f"--status said on stderr: {r.stderr!r}")
    check(out.endswith("\n") and out.count("\n") == 1, f"--status printed not one line: {out!r}")
    return r.returncode, out[:-1]


def status_json(fx, dirs):
    code, line = status(fx, dirs, "--status=json")
    value = json.loads(line)
    check(set(value) == {"text", "tooltip", "class", "percentage", "added", "share", "today"}, f"JSON fields: {sorted(value)}")
    return code, value


def from_store(fx):
    """No window: the stored figures, the rollover a start makes applied, the
    store left as it was, no lock taken, nothing published."""
    dirs = fx.dirs("store")
    rows = [
        # (used, month, text, code, class, percentage)
        (600, this_month(), "14:50:00 Online time left", 0, "offline", 1),
        (600, other_month(), "15:00:00 Online time left", 0, "offline", 0),
        (52200, this_month(), "00:30:00 Online time left", 0, "warning", 96),
        (53760, this_month(), "00:04:00 Online time left", URGENT, "critical", 99),
        (54100, this_month(), "00:01:40 Time Exceeded", URGENT, "exceeded", 100),
        (54100, other_month(), "15:00:00 Online time left", 0, "offline", 0),
    ]
    for used, month, text, code, cls, percentage in rows:
        dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": used, "LastDay": 0,
                                           "DayFlag": 0, "CurrentMonth": month}))
        before = snapshot(dirs.settings)
        got = status(fx, dirs, "--status")
        check(got == (code, text), f"used {used}, month {month}: --status gave {got}, not {(code, text)}")
        jcode, value = status_json(fx, dirs)
        check(jcode == code, f"--status=json exited {jcode}, not {code}")
        check(value["text"] == text.split(" ", 1)[0] and value["class"] == cls
              and value["percentage"] == percentage, f"used {used}, month {month}: JSON {value}")
        check(value["tooltip"].startswith(text + "\n") and len(value["tooltip"]) > len(text) + 1,
              f"the tooltip is not the caption and the forecast: {value['tooltip']!r}")
        check(snapshot(dirs.settings) == before, f"used {used}, month {month}: --status touched the store")
    left = sorted(os.listdir(dirs.runtime))
    check(left == [], f"--status left {left} in the runtime folder")
    check(not os.path.exists(os.path.join(dirs.config, "vadizi.lock")), "--status took a lock")
    log(f"from the store: {len(rows)} rows, store untouched, no lock")


def beside_a_window(fx):
    dirs = fx.dirs("window")
    used = 600
    dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": used, "LastDay": 0,
                                       "DayFlag": 0, "CurrentMonth": this_month()}))
    program = fx.start(dirs)
    program.wait_window()
    program.wait_title(lambda t: t == "14:50:00 Online time left", 30, "the stored figure in the title")
    check(status(fx, dirs, "--status") == (0, "14:50:00 Online time left"), "offline beside the window")
    with open(dirs.lock, "rb") as f:
        lock = f.read()
    clients = fx.desktop.clients()

    watch = subprocess.Popen([fx.binary, "--status", "--watch"], env=status_env(fx, dirs),
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        check(read_line(watch, 30) == "14:50:00 Online time left", "--watch's first line")
        fx.link.set_up(True)
        program.wait_title(lambda t: t != "14:50:00 Online time left", 30, "the session on screen")

        # Each answer lies between the captions the window showed just before and just after it.
        for _ in range(4):
            before = time_left(program.title())
            code, value = status_json(fx, dirs)
            after = time_left(program.title())
            shown = time_left(value["text"] + " Online time left")
            check(code == 0 and value["class"] == "online", f"during the session: {code} {value}")
            check(after <= shown <= before, f"--status showed {shown} s left while the title went {before}..{after}")
            check(value["percentage"] == (ALLOWANCE - shown) * 100 // ALLOWANCE, f"percentage {value}")
            time.sleep(0.4)
        with open(dirs.lock, "rb") as f:
            check(f.read() == lock, "--status changed the window's lock")
        check(fx.desktop.clients() == clients, "--status showed a window")

        # --watch follows the session, a new and lower figure on each line,
        # and keeps up with the window. The lines left in the pipe while the
        # test ran --status are old: they go first. Each new line then stands
        # within WATCH_LAG of the caption the window showed when it came.
        old = drain_lines(watch)
        lines, behind = [], []
        for _ in range(4):
            lines.append(read_line(watch, 30))
            caption = ALLOWANCE - program.shown_used(ALLOWANCE, time.monotonic())
            behind.append(time_left(lines[-1]) - caption)
        figures = [time_left(line) for line in lines]
        check(all(a > b for a, b in zip(figures, figures[1:])), f"--watch printed {lines}")
        check(all(a - b <= WATCH_LAG for a, b in zip(figures, figures[1:])),
              f"--watch printed {lines}: more than {WATCH_LAG} s of count between two lines")
        check(max(behind) <= WATCH_LAG, f"--watch printed {lines}, {behind} s behind the captions shown then")
        now = time_left(program.title())
        check(now <= figures[-1] + 2, f"--watch's last line {lines[-1]!r} is ahead of the title {program.title()!r}")

        fx.link.set_up(False)

        # A session past half a minute (a slow build) saves at its checkpoint
        # too: the drop's save is the one after which neither the store nor
        # the caption moves any more.
        def settled():
            first, title = int(parse_whole(dirs.read_settings())["TimeEllapsed"]), program.title()
            time.sleep(2.5)
            last = int(parse_whole(dirs.read_settings())["TimeEllapsed"])
            return last if last > used and last == first and program.title() == title else None
        stored = wait_for(settled, 60, "the drop's save")
        # The window tells panels of the drop after it has written the
        # session's history row, a moment after the save.
        wait_for(lambda: status_json(fx, dirs)[1]["class"] == "offline", 30, "the panels told of the drop")
        expected = f"{(ALLOWANCE - stored) // 3600:02}:{(ALLOWANCE - stored) % 3600 // 60:02}:" \
                   f"{(ALLOWANCE - stored) % 60:02} Online time left"
        # The drop's figure may be the last running tick's, already printed.
        seen = [lines[-1]]
        while seen[-1] != expected:
            seen.append(read_line(watch, 30))
        got = status(fx, dirs, "--status")
        check(got == (0, expected), f"after the drop: {got}, the store saying {expected!r}")

        program.close_politely()
        check(program.wait_exit() == 0, f"the window ended with {program.exit_code}")
        check(not os.path.exists(os.path.join(dirs.runtime, "vadizi.panel")), "a closed window left its text")
        check(status(fx, dirs, "--status") == (0, expected), "from the store after the close")
        # The window's going leaves the figure as it was: no new line.
        check(not select.select([watch.stdout], [], [], 1.5)[0] or watch.poll() is not None,
              "--watch printed again though nothing changed")
        check(watch.poll() is None, f"--watch ended with {watch.returncode}")
    finally:
        watch.send_signal(signal.SIGTERM)
        watch.wait(10)
    log(f"beside a window: answers within the titles around them; --watch lines {lines} ({behind} s behind the "
        f"captions) after {len(old)} old ones, then {seen}")


def killed_window(fx):
    """A window killed leaves its last text behind; --status does not take it."""
    dirs = fx.dirs("killed")
    dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": 600, "LastDay": 0,
                                       "DayFlag": 0, "CurrentMonth": this_month()}))
    program = fx.start(dirs)
    program.wait_window()
    panel = os.path.join(dirs.runtime, "vadizi.panel")
    wait_for(lambda: os.path.exists(panel), 30, "the window's text for panels")
    program.signal(signal.SIGKILL)
    program.wait_exit()
    check(os.path.exists(panel), "a killed window left no text, so nothing stale is tested")
    # A figure changed since, by hand: only the store knows it.
    dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": 1200, "LastDay": 0,
                                       "DayFlag": 0, "CurrentMonth": this_month()}))
    got = status(fx, dirs, "--status")
    check(got == (0, "14:40:00 Online time left"), f"after a kill --status gave {got}")
    log("a killed window's text is not taken")


def watch_beside_a_killed_window(fx):
    """A window killed during a session: --watch stops counting at once and
    shows what the store holds, not a session that goes on nowhere."""
    dirs = fx.dirs("killed-watched")
    dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": 600, "LastDay": 0,
                                       "DayFlag": 0, "CurrentMonth": this_month()}))
    program = fx.start(dirs)
    program.wait_window()
    watch = subprocess.Popen([fx.binary, "--status", "--watch"], env=status_env(fx, dirs),
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        check(read_line(watch, 30) == "14:50:00 Online time left", "--watch's first line")
        fx.link.set_up(True)
        counting = [read_line(watch, 30) for _ in range(3)]
        check(all(time_left(line) < 14 * 3600 + 50 * 60 for line in counting), f"no session in {counting}")
        program.signal(signal.SIGKILL)
        program.wait_exit()
        killed_at = time.monotonic()
        expected = status(fx, dirs, "--status")[1]
        seen = [read_line(watch, 30)]
        while seen[-1] != expected:
            seen.append(read_line(watch, 30))
        took = time.monotonic() - killed_at
        # Counted in lines, not seconds: a loaded machine prints fewer of
        # them, never more, while a watcher that kept counting prints one a second.
        check(len(seen) <= 5, f"--watch went on counting a killed window's session for {len(seen) - 1} lines: {seen}")
        check(not select.select([watch.stdout], [], [], 1.5)[0], f"--watch went on counting after {seen}")
        check(watch.poll() is None, f"--watch ended with {watch.returncode}")
    finally:
        fx.link.set_up(False)
        watch.send_signal(signal.SIGTERM)
        watch.wait(10)
    log(f"a killed window's session left by --watch after {took:.1f} s: {seen}")


def watch_after_the_runtime_folder_is_made_again(fx):
    """The runtime folder removed under a running window and --watch, and
    made again (a log-out of another session, then a log-in): --watch hears
    the next session the window publishes there, and leaves it when it ends,
    printing no second of it after the store holds it."""
    dirs = fx.dirs("runtime-again")
    dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": 600, "LastDay": 0,
                                       "DayFlag": 0, "CurrentMonth": this_month()}))
    program = fx.start(dirs)
    program.wait_window()
    watch = subprocess.Popen([fx.binary, "--status", "--watch"], env=status_env(fx, dirs),
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        check(read_line(watch, 30) == "14:50:00 Online time left", "--watch's first line")
        shutil.rmtree(dirs.runtime)
        os.makedirs(dirs.runtime, 0o700)
        fx.link.set_up(True)
        program.wait_title(lambda t: t != "14:50:00 Online time left", 30, "the session on the caption")
        counting = [read_line(watch, 30) for _ in range(3)]
        check(all(time_left(line) < 14 * 3600 + 50 * 60 for line in counting), f"no session in {counting}")
        fx.link.set_up(False)
        wait_for(lambda: int(parse_whole(dirs.read_settings())["TimeEllapsed"]) > 600 or None, 30, "the drop's save")
        # Panels are told of the drop once its history row is written, a
        # moment after the save: until then --status still counts the session.
        wait_for(lambda: status_json(fx, dirs)[1]["class"] == "offline", 30, "the panels told of the drop")
        expected = status(fx, dirs, "--status")[1]
        # The last running line may already be the stored figure's.
        seen = [counting[-1]]
        while seen[-1] != expected:
            seen.append(read_line(watch, 30))
        check(time_left(seen[-1]) <= min(time_left(line) for line in counting + seen),
              f"--watch printed {seen} after the session ended at {expected!r}")
        check(not select.select([watch.stdout], [], [], 1.5)[0], f"--watch went on counting after {seen}")
        check(watch.poll() is None, f"--watch ended with {watch.returncode}")
    finally:
        fx.link.set_up(False)
        watch.send_signal(signal.SIGTERM)
        watch.wait(10)
    program.close_politely()
    program.wait_exit()
    log(f"runtime folder made again: --watch followed the next session, {counting}, and left it: {seen}")


def panel_status():
    with Fixture(sys.argv[1]) as fx:
        from_store(fx)
        beside_a_window(fx)
        killed_window(fx)
        watch_beside_a_killed_window(fx)
        watch_after_the_runtime_folder_is_made_again(fx)


if __name__ == "__main__":
    run_main(panel_status)
