"""The notice that today's share of the time left is used, from the real
program to a notification service mocked on a session bus of the test's
own: asked for in the store, it comes once when a session passes the share
the day's first online second took; a restart the same day keeps that share
and tells nothing again; not asked for, nothing comes.

    daily_share_test.py <vadizi>
"""

import os
import re
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, here)
from vadizi_harness import Fixture, check, log, run_main, settings_group, settings_text, wait_for
from private_bus import PrivateBus

ALLOWANCE = 54000
USED = 600
NOTIFICATIONS = ("org.freedesktop.Notifications", "/org/freedesktop/Notifications")
TOLD = "Today's share of the online time is used"
# A share of a few seconds, as a run earlier today would have taken on a
# nearly used-up day: the store's record is what a restart takes up.
SHARE = 4


def seed(dirs, notice, told=0):
    today = time.strftime("%Y-%m-%d")
    five = settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": USED, "LastDay": 0, "DayFlag": 0,
                          "CurrentMonth": time.localtime().tm_mon, "DailyShareNotice": notice})
    dirs.write_settings(five + settings_text({"Today": f"{today} {SHARE} {USED} {told}"}, "DailyShare"))


def notices(bus):
    return [{"summary": str(a[3]), "body": str(a[4])} for a in bus.calls(*NOTIFICATIONS, "Notify")]


def test():
    with Fixture(sys.argv[1]) as fx:
        bus = PrivateBus(os.path.join(fx.workdir, "bus"))
        try:
            bus.mock("notification_daemon", NOTIFICATIONS[0])
            dirs = fx.dirs("user")
            seed(dirs, 1)
            p = fx.start(dirs, bus.env())
            p.wait_window()
            fx.link.set_up(True)
            told = wait_for(lambda: [n for n in notices(bus) if n["summary"] == TOLD], 60, "the day's share notice")
            check(re.fullmatch(r"Online today: 00:00:0\d, today's share: 00:00:04\.\n"
                               r"Tomorrow's budget: \d\d:\d\d:\d\d\.", told[0]["body"]), f"body {told[0]['body']!r}")
            time.sleep(3)
            check(len([n for n in notices(bus) if n["summary"] == TOLD]) == 1, f"told again: {notices(bus)}")
            fx.link.set_up(False)
            p.wait_title(lambda t: t.endswith("Online time left"), 30, "the session's end")
            p.close_politely()
            check(p.wait_exit() == 0, f"exit code {p.exit_code}")
            record = settings_group(dirs.read_settings(), "DailyShare").get("Today", "")
            check(record.endswith(f" {SHARE} {USED} 1"), f"the day's record after the notice: {record!r}")

            # A restart the same day: the morning's share, no second notice.
            again = fx.start(dirs, bus.env())
            again.wait_window()
            before = len(notices(bus))
            fx.link.set_up(True)
            time.sleep(SHARE + 4)
            fx.link.set_up(False)
            check(len(notices(bus)) == before, f"a restart told again: {notices(bus)[before:]}")
            again.close_politely()
            check(again.wait_exit() == 0, f"exit code {again.exit_code}")

            # Not asked for: nothing, however far past the share.
            quiet = fx.dirs("quiet")
            seed(quiet, 0)
            off = fx.start(quiet, bus.env())
            off.wait_window()
            before = len(notices(bus))
            fx.link.set_up(True)
            time.sleep(SHARE + 4)
            fx.link.set_up(False)
            check(len(notices(bus)) == before, f"told though not asked for: {notices(bus)[before:]}")
            off.close_politely()
            check(off.wait_exit() == 0, f"exit code {off.exit_code}")
            log(f"told once: {told[0]['body']!r}; not again after a restart; not when not asked for")
        finally:
            bus.close()


if __name__ == "__main__":
    run_main(test)
