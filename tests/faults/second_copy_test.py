"""One program per settings name: a second copy started while one runs ends
without touching the store and brings the running window forward, and a
copy killed with SIGKILL leaves a lock (and a socket) that does not keep the
next start from running and counting.

    second_copy_test.py <vadizi>
"""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import (Fixture, check, connect_window_after_start, counted, hold_session, last_tick_window, log,
                            parse_whole, run_main, settings_text, wait_for)

USED = 700


def snapshot(path):
    st = os.stat(path)
    with open(path, "rb") as f:
        return f.read(), st.st_ino, st.st_mtime_ns


def refused(fx, dirs, first, idle=True):
    """Starts a second copy beside `first` and sees it end on its own or
    after its message is dismissed, as a user would, with the store as it was."""
    before = snapshot(dirs.settings)
    check(first.state() == "Iconic", f"the first copy is not minimized before the second start: {first.state()}")
    second = fx.start(dirs)
    # Besides its message, the second start brings the first window forward.
    wait_for(lambda: first.state() == "Normal", 30, "the first window restored by the second start")

    def ended_or_told():
        if not second.alive():
            return "ended"
        return "told" if fx.desktop.windows_of(second.pid) else None
    how = wait_for(ended_or_told, 60, "the second copy to end or show its message")
    if how == "told":
        box = fx.desktop.windows_of(second.pid)[0]
        facts = fx.desktop.window_facts(box)
        check(not parse_title_like_main(facts.get("title")), f"the second copy opened a main window: {facts}")
        second.window = box
        second.close_politely()
    code = second.wait_exit()
    check(code != 0, f"the second copy ended with {code}")
    check("already running" in second.stderr(), f"the second copy said:\n{second.stderr()}")
    check(snapshot(dirs.settings) == before, "the second copy touched the store")
    check(first.alive(), "the first copy died")
    if idle:
        check(first.title() == "Vadizi Offline", f"the restored first copy's title is {first.title()!r}")
    log(f"second copy: ended with {code} ({'after its message was dismissed' if how == 'told' else 'at once'}), "
        f"store untouched")


def parse_title_like_main(title):
    return title is not None and (title.endswith("Online time left") or title.endswith("Time Exceeded"))


def second_copy():
    with Fixture(sys.argv[1]) as fx:
        dirs = fx.dirs("user")
        dirs.write_settings(settings_text({"TimeAllowance": 54000, "TimeEllapsed": USED, "LastDay": 0,
                                           "DayFlag": 0, "CurrentMonth": time.localtime().tm_mon}))
        first = fx.start(dirs)
        first.wait_window()
        refused(fx, dirs, first)

        # Killed during a session, before any checkpoint: its lock stays behind.
        fx.link.set_up(True)
        # The connect tick minimizes the restored window; its title then counts.
        first.wait_title(lambda t: t.endswith(" Online time left") and t != "14:48:20 Online time left", 30,
                         "the session on screen")
        first.signal(signal.SIGKILL)
        first.wait_exit()
        check(os.path.exists(dirs.lock), "a killed copy left no lock, so nothing stale is tested")

        third = fx.start(dirs)
        third.wait_window()
        check(third.title() == "14:48:20 Online time left", f"the start after the kill shows {third.title()!r}")
        connect = connect_window_after_start(third)
        refused(fx, dirs, third, idle=False)
        hold_session(connect)
        before = snapshot(dirs.settings)
        last = last_tick_window(*fx.link.set_up(False))
        fewest, most = counted(connect, last, third.shown_used(54000, last[1]) - USED)
        wait_for(lambda: snapshot(dirs.settings) != before, 30, "the drop's save")
        third.close_politely()
        check(third.wait_exit() == 0, f"the start after the kill ended with {third.exit_code}")
        used = int(parse_whole(dirs.read_settings())["TimeEllapsed"]) - USED
        log(f"start after a kill: counted {used} s (allowed {fewest}..{most})")
        check(fewest <= used <= most, f"the start after the kill counted {used} s, not {fewest}..{most}")


if __name__ == "__main__":
    run_main(second_copy)
