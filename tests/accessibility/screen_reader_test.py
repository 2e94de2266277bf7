"""The real program as a screen reader meets it, over AT-SPI on buses of the
test's own, driven by the keyboard alone under Xvfb and openbox:

  window      every control named, with its label, minimized (the time in
              the window's name), restored, with the setup panel open and in
              the options dialog; Tab reaches the options after Update and
              Enter opens them; a refused account day is announced; Escape
              closes the dialog and the panel, and the setup button has the
              focus again
  history     the history window: its chart read as a table of days in its
              description, the period choice labelled, Escape and Ctrl+W
              closing it
  thresholds  sessions crossing the last hour, the last five minutes and the
              allowance: one announcement at each crossing, none for the
              seconds in between

    screen_reader_test.py <vadizi> window|history|thresholds
"""

import os
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, os.path.join(here, "..", "dbus"))
sys.path.insert(0, here)
from vadizi_harness import Fixture, check, log, parse_title, run_main, settings_text, wait_for
from private_bus import PrivateBus

ALLOWANCE = 54000
# The roles a user acts on or reads as a control: each must have a name.
CONTROL_ROLES = {"push button", "text", "combo box", "check box", "radio button", "list", "table", "spin button",
                 "toggle button", "menu item", "chart", "slider", "page tab", "list item"}


class Session:
    """The desktop, the buses and the reader shared by one row."""

    def __init__(self, fx, link=True):
        self.fx = fx
        self.bus = PrivateBus(os.path.join(fx.workdir, "bus"))
        os.environ.update(self.bus.env())
        from atspi_client import AccessibilityBus, ScreenReader
        self.a11y = AccessibilityBus(self.bus)
        self.ScreenReader = ScreenReader

    def start(self, left):
        dirs = self.fx.dirs(f"user-{self.fx.runs}")
        dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": ALLOWANCE - left,
                                           "LastDay": 0, "DayFlag": 0, "CurrentMonth": time.localtime().tm_mon}))
        p = self.fx.start(dirs, self.a11y.env())
        p.wait_window()
        return p, self.ScreenReader(p.pid)

    def keys(self, *keys):
        for key in keys:
            self.fx.desktop.x("xdotool", "key", "--clearmodifiers", key)
            time.sleep(0.15)

    def activate(self, window):
        self.fx.desktop.x("wmctrl", "-i", "-a", window)

    def close(self):
        self.a11y.close()
        self.bus.close()


def unnamed_controls(reader, root):
    return [(a.getRoleName(), a.description) for a in reader.showing(root)
            if a.getRoleName() in CONTROL_ROLES and not a.name.strip()]


def named(reader, root):
    """{(role, name)} of what shows under `root`."""
    return {(a.getRoleName(), a.name) for a in reader.showing(root)}


def focus_on(session, reader, name, key="Tab", most=8):
    for _ in range(most):
        reader.pump(0.1)
        f = reader.focused()
        if f is not None and f.name == name:
            return f
        session.keys(key)
    raise AssertionError(f"{key} never reached {name!r}; the focus is on "
                         f"{getattr(reader.focused(), 'name', None)!r}")


def announced(reader, text):
    """The announcements heard of `text` so far."""
    return [e for e in reader.spoken() if e[0] == text]


def window_row():
    with Fixture(sys.argv[1], link=False) as fx:
        s = Session(fx)
        try:
            p, reader = s.start(ALLOWANCE)
            caption = "15:00:00 Online time left"
            p.wait_title(lambda t: t == caption, 30, "the minimized caption")
            # Minimized, the window's own accessible name is the time.
            frame = reader.window(lambda n: n == caption, what=f"a window named {caption!r}")
            check(frame.getRoleName() == "frame", f"the main window is a {frame.getRoleName()}")

            s.activate(p.window)
            p.wait_title(lambda t: t == "Vadizi Offline", 30, "the restored caption")
            frame = reader.window(lambda n: n == "Vadizi Offline", what="the restored window's name")
            strip = named(reader, frame)
            for want in (("push button", "Setup or reset times"), ("label", "15:00:00"),
                         ("label", "Online time left")):
                check(want in strip, f"restored: no {want} in {sorted(strip)}")
            check(not unnamed_controls(reader, frame), f"restored: unnamed {unnamed_controls(reader, frame)}")

            # The panel, by keyboard: Space on the setup button.
            focus_on(s, reader, "Setup or reset times")
            s.keys("space")
            fields = wait_for(lambda: [a for a in reader.showing(frame) if a.getRoleName() == "text"] or None, 30,
                              "the setup panel's fields")
            labels = {a.name: reader.labelled_by(a) for a in fields}
            check(labels == {"Monthly time allowance in hours": ["< Time allowance"],
                             "Time used in hours": ["< Time used"],
                             "Last day of the account month, 1 to 28, or 0 for the month's end":
                                 ["< End of month day else enter 0"]},
                  f"the fields and their labels: {labels}")
            panel = named(reader, frame)
            for want in (("push button", "Update"), ("push button", "Cancel"), ("push button", "Options")):
                check(want in panel, f"panel: no {want} in {sorted(panel)}")
            check(not unnamed_controls(reader, frame), f"panel: unnamed {unnamed_controls(reader, frame)}")

            # The Tab walk: the options right after Update.
            walk = [focus_on(s, reader, "Monthly time allowance in hours").name]
            for _ in range(6):
                s.keys("Tab")
                reader.pump(0.1)
                walk.append(getattr(reader.focused(), "name", None))
            check(walk == ["Monthly time allowance in hours", "Time used in hours",
                           "Last day of the account month, 1 to 28, or 0 for the month's end", "Cancel", "Update",
                           "Options", "Setup or reset times"], f"the Tab walk: {walk}")

            # Enter on Options opens the dialog, every control in it named; Escape closes it.
            focus_on(s, reader, "Options", "shift+Tab")
            s.keys("Return")
            dialog = reader.window(lambda n: n == "Vadizi Options", what="the options dialog")
            check(not unnamed_controls(reader, dialog), f"options: unnamed {unnamed_controls(reader, dialog)}")
            check(("combo box", "Billing:") in named(reader, dialog) or any(
                a.getRoleName() == "combo box" and a.name for a in reader.showing(dialog)),
                f"options: the billing choice unnamed: {sorted(named(reader, dialog))}")
            s.keys("Escape")
            wait_for(lambda: all(w.name != "Vadizi Options" for w in reader.windows()), 30, "the dialog closed")

            # A day out of range: the beep, no message, and an announcement of which field and what it takes.
            reader.listen("object")
            s.activate(p.window)
            windows_before = sorted(w.name for w in reader.windows())
            focus_on(s, reader, "Last day of the account month, 1 to 28, or 0 for the month's end", "shift+Tab")
            s.keys("2", "9", "alt+u")
            refusal = "The account day was not taken: enter a day from 1 to 28, or 0 for the end of the month."
            wait_for(lambda: announced(reader, refusal) or reader.pump(0.1), 30, "the refusal's announcement")
            reader.pump(1)
            check(len(announced(reader, refusal)) == 1, f"the refusal told {len(announced(reader, refusal))} times")
            check(sorted(w.name for w in reader.windows()) == windows_before, "a message was shown for the refusal")

            # Escape leaves the panel, and the setup button has the focus again.
            focus_on(s, reader, "Setup or reset times")
            s.keys("space")
            wait_for(lambda: any(a.getRoleName() == "text" for a in reader.showing(frame)), 30, "the panel again")
            focus_on(s, reader, "Time used in hours")
            s.keys("Escape")
            wait_for(lambda: not any(a.getRoleName() == "text" for a in reader.showing(frame)), 30,
                     "the panel closed by Escape")
            reader.pump(0.3)
            check(getattr(reader.focused(), "name", None) == "Setup or reset times",
                  f"after Escape the focus is on {getattr(reader.focused(), 'name', None)!r}")
        finally:
            s.close()


def history_row():
    with Fixture(sys.argv[1], link=False) as fx:
        s = Session(fx)
        try:
            p, reader = s.start(ALLOWANCE)
            s.activate(p.window)
            p.wait_title(lambda t: t == "Vadizi Offline", 30, "the restored caption")
            for close in ("Escape", "ctrl+w"):
                s.activate(p.window)
                s.keys("ctrl+h")
                history = reader.window(lambda n: n == "Vadizi History", what="the history window")
                shown = reader.showing(history)
                chart = next((a for a in shown if a.getRoleName() == "chart"), None)
                check(chart is not None, f"no chart in {sorted(named(reader, history))}")
                check(chart.name.strip(), "the chart has no name")
                # A line a day of this calendar-month period, to today.
                lines = chart.description.split("\n")
                check(len(lines) == time.localtime().tm_mday and all("online" in d and "pace" in d for d in lines),
                      f"the chart's description does not read its days: {chart.description!r}")
                periods = next(a for a in shown if a.getRoleName() == "combo box")
                check(reader.labelled_by(periods) or periods.name.strip(), "the period choice has no label")
                check(not unnamed_controls(reader, history), f"history: unnamed {unnamed_controls(reader, history)}")
                s.keys(close)
                wait_for(lambda: all(w.name != "Vadizi History" or not w.getState().contains(
                    reader.pyatspi.STATE_SHOWING) for w in reader.windows()), 30, f"{close} closing the history")
        finally:
            s.close()


def thresholds_row():
    with Fixture(sys.argv[1]) as fx:
        s = Session(fx)
        try:
            for left, summary in ((3603, "Last hour of online time"), (303, "Last five minutes of online time"),
                                  (3, "Online time used up")):
                p, reader = s.start(left)
                reader.listen("object")
                fx.link.set_up(True)
                # Ten running ticks past the crossing: one announcement, none a second.
                p.wait_title(lambda t: (lambda v: v is not None and (v[1] == "Time Exceeded" or v[0] <= left - 13))(
                    parse_title(t)), 60, "ten ticks past the crossing")
                reader.pump(1)
                heard = reader.spoken()
                check(len(heard) == 1, f"{len(heard)} announcements for {summary!r}: {heard}")
                check(heard[0][0].startswith(summary + "\n") and parse_title(heard[0][0].split("\n")[1]),
                      f"the announcement {heard[0]}: not the crossing with the time")
                fx.link.set_up(False)
                p.close_politely()
                p.wait_exit()
        finally:
            s.close()


if __name__ == "__main__":
    run_main({"window": window_row, "history": history_row, "thresholds": thresholds_row}[sys.argv[2]])
