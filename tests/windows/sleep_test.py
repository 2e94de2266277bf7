"""The installed Windows program told of a sleep and a wake by the power
manager's messages (WM_POWERBROADCAST, sent by a helper in the prefix) while
the stand-in service keeps a session up: the suspend stores the session so
far in the registry and the history, no second counts until the resume,
though the counters jump an hour meanwhile, and the resume goes on with the
same session. Run under Wine as installed_test.py runs the program (the
rig is wine_rig.py), with every Wine process, its server among them, under
libfaketime: under Wine
QueryUnbiasedInterruptTime and GetTickCount both follow the server's
monotonic clock, so a jump of it is a night over which either runs on.

    sleep_test.py <setup.exe> <cross build of tests/windows/target> <root listener>
"""

import csv
import io
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_rig import (ALLOWANCE, NO_CONNECTION, PROGRAM, Session, Wine, seconds_left, tail_text)
from vadizi_harness import check, faketime_from, log, run_main, set_clocks, wait_for

USED = 600
ASLEEP = 5  # seconds between the suspend and the resume, in which the count stands still
NIGHT = 3600
# The wall clock, fixed so that no run meets a new month; the night moves it on an hour.
EVENING = "@2025-06-10 20:00:00"
MORNING = "@2025-06-10 21:00:00"


class FakedWine(Wine):
    def __init__(self, *args):
        self.clocks_dir = tempfile.mkdtemp(prefix="vadizi-wine-clocks-")
        self.clocks = os.path.join(self.clocks_dir, "faketime")
        set_clocks(self.clocks, EVENING)
        try:
            super().__init__(*args)
        except BaseException:
            shutil.rmtree(self.clocks_dir, ignore_errors=True)
            raise

    def env(self, display=True):
        return {**super().env(display), **faketime_from(self.clocks)}

    def close(self):
        try:
            super().close()
        finally:
            shutil.rmtree(self.clocks_dir, ignore_errors=True)

    def counters(self):
        out = self.must("wine", os.path.join(self.cross, "vadizi_power.exe"), "clocks", what="clocks")
        return [int(x) for x in out.split()[-2:]]

    def night(self):
        """Moves the clocks on an hour (never back: Wine's server must not
        see its monotonic clock go back), checking that both counters moved."""
        before, at = self.counters(), time.monotonic()
        set_clocks(self.clocks, MORNING)
        after = self.counters()
        moved = [(b - a) / 1000 - (time.monotonic() - at) for a, b in zip(before, after)]
        check(all(abs(m - NIGHT) < 60 for m in moved),
              f"libfaketime moved QueryUnbiasedInterruptTime and GetTickCount by {moved} s, not {NIGHT}")


def power(wine, event):
    """The helper returns once the window has handled the message."""
    before = time.monotonic()
    out = wine.must("wine", os.path.join(wine.cross, "vadizi_power.exe"), event, what=f"power-{event}")
    check("sent" in out, f"vadizi_power {event} said {tail_text(out)}")
    return before, time.monotonic()


def stored(wine):
    return int(wine.settings()["TimeEllapsed"]) - USED


def sleep_and_wake():
    with FakedWine(*sys.argv[1:4]) as wine:
        wine.install()
        wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed=str(USED), CurrentMonth="6")
        app = wine.start()
        app.wait_window()
        app.wait_title(lambda t: seconds_left(t) == ALLOWANCE - USED, "the caption before the session")
        session = Session(wine, app).watch(4)

        suspend = power(wine, "suspend")
        at_sleep = stored(wine)
        fewest, most = session.counted_between(suspend[1])
        log(f"the suspend stored {at_sleep} s (the caption showed {fewest}, at most {most})")
        check(fewest <= at_sleep <= most, f"the suspend stored {at_sleep} s, not {fewest}..{most}")
        # The next tick shows what the suspend stored, and from then on the caption stands still.
        caption = app.wait_title(lambda t: seconds_left(t) == ALLOWANCE - USED - at_sleep, "the caption asleep")
        wine.night()
        time.sleep(ASLEEP)
        check(app.title() == caption, f"asleep, the caption went from {caption!r} to {app.title()!r}")
        check(stored(wine) == at_sleep, f"asleep, the store went from {at_sleep} to {stored(wine)}")

        resume = power(wine, "resume")
        session.watch(len(session.titles) + 3)
        wine.scene(NO_CONNECTION)
        wait_for(lambda: stored(wine) != at_sleep, 30, "the drop's save")
        total = stored(wine)
        shown = session.left_before - session.left_seen
        # The seconds the link was up while the machine was awake, no more.
        most = (int(suspend[1] - session.up_at) - 1) + int(time.monotonic() - resume[0]) + 1
        log(f"the drop stored {total} s of the session (the caption showed {shown}, at most {most} awake)")
        check(shown <= total <= most and total > at_sleep, f"the session stored {total} s, not {shown}..{most}")
        app.wait_title(lambda t: seconds_left(t) == ALLOWANCE - USED - total, "the caption after the drop")
        app.close_politely()
        check(app.wait_exit() == 0, "the program did not end normally")

        # One session: the history's row of it goes on through the sleep.
        rc, out = wine.run("wine", PROGRAM, "--history", what="history")
        check(rc == 0, f"--history ended with {rc}:\n{tail_text(out)}")
        text = out[out.find("period,kind,"):].replace("\r\n", "\n")
        sessions = [(r["ended"], int(r["seconds"])) for r in csv.DictReader(io.StringIO(text)) if r["kind"] == "session"]
        check(sessions == [("dropped", total)], f"the history's sessions: {sessions}")


if __name__ == "__main__":
    run_main(sleep_and_wake)
