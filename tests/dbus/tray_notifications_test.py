"""The tray item and the notifications of the real program: on a session bus
of the test's own, with a notification service and a tray (a
StatusNotifierWatcher with a host) mocked on it; on the same bus with neither
service; and with no bus at all. Sessions on a PPP-type link cross the last
hour and the last five minutes of a store seeded near the allowance.

    tray_notifications_test.py <vadizi>
"""

import os
import re
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, here)
from vadizi_harness import Fixture, check, log, parse_title, parse_whole, run_main, settings_text, wait_for
from private_bus import PrivateBus, dbus

ALLOWANCE = 54000
NOTIFICATIONS = ("org.freedesktop.Notifications", "/org/freedesktop/Notifications")
WATCHER = ("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
WATCHER_TEMPLATE = os.path.join(here, "status_notifier_watcher.py")
ITEM_PATH = "/StatusNotifierItem"
ITEM_IFACE = "org.kde.StatusNotifierItem"
MENU_IFACE = "com.canonical.dbusmenu"


def seed(dirs, left):
    dirs.write_settings(settings_text({
        "TimeAllowance": ALLOWANCE, "TimeEllapsed": ALLOWANCE - left, "LastDay": 0, "DayFlag": 0,
        "CurrentMonth": time.localtime().tm_mon}))


def shown(program):
    """Seconds left in the minimized window's title, or None."""
    parsed = parse_title(program.title())
    return parsed[0] if parsed and parsed[1] == "Online time left" else None


def wait_shown_at_most(program, secs, limit=60):
    wait_for(lambda: (lambda s: s is not None and s <= secs)(shown(program)), limit,
             f"{secs} s left in the title", 0.05)


class Tray:
    """The item the program registered with the mocked watcher."""

    def __init__(self, bus, registered_before):
        self.bus = bus
        calls = wait_for(lambda: (lambda c: c if len(c) > registered_before else None)(
            bus.calls(*WATCHER, "RegisterStatusNotifierItem")), 30, "the tray item's registration")
        check(len(calls) == registered_before + 1, f"the item registered {len(calls) - registered_before} times")
        self.service = str(calls[-1][0])

    def props(self):
        return self.bus.properties(self.service, ITEM_PATH, ITEM_IFACE)

    def tooltip(self):
        return str(self.props()["ToolTip"][2])

    def icon(self):
        return [(int(w), int(h), bytes(data)) for w, h, data in self.props()["IconPixmap"]]

    def click(self):
        self.bus.connection.get_object(self.service, ITEM_PATH).Activate(0, 0, dbus_interface=ITEM_IFACE)

    def _menu(self):
        return self.bus.connection.get_object(self.service, self.props()["Menu"])

    def menu(self):
        """{label: id} of the entries the menu shows."""
        _, (_, _, children) = self._menu().GetLayout(0, -1, [], dbus_interface=MENU_IFACE)
        return {str(props["label"]): int(entry_id) for entry_id, props, _ in children
                if "label" in props and props.get("visible", True)}

    def choose(self, label):
        self._menu().Event(self.menu()[label], "clicked", dbus.Int32(0), dbus.UInt32(0), dbus_interface=MENU_IFACE)


def check_tooltip_follows(program, tray):
    """The tooltip's first line is the caption, the time and status text:
    never older than the title read before it, and the title comes to it."""
    for _ in range(3):
        first = wait_for(lambda: shown(program), 10, "a time in the title")
        tip = tray.tooltip()
        lines = tip.split("\n")
        parsed = parse_title(lines[0])
        check(parsed is not None and parsed[1] == "Online time left", f"tooltip {tip!r}")
        check(parsed[0] <= first, f"tooltip {lines[0]!r} older than the title before it, {first} s left")
        wait_for(lambda: (lambda s: s is not None and s <= parsed[0])(shown(program)), 10,
                 f"the title to come to the tooltip's {lines[0]!r}")
        check(lines[1].startswith("Runs out at this pace: ") and lines[2].startswith("Daily budget: "),
              f"no forecast in the tooltip {tip!r}")
        time.sleep(0.4)


def tray_signals(monitor):
    """{member: count} of the item's signals the monitor has seen."""
    members = monitor.members(ITEM_IFACE)
    return {m: members.count(m) for m in ("NewToolTip", "NewIcon", "NewStatus", "NewTitle")}


def watch_seconds(program, tray, until):
    """Reads the tooltip over and over while the seconds run down to
    `until`: each read equals the caption of its moment (the title read just
    before or just after it, a second may pass between). Returns the shown
    minutes seen, in order."""
    minutes = []
    while True:
        before = program.title()
        tip = tray.tooltip().split("\n")[0]
        after = program.title()
        b, t, a = parse_title(before), parse_title(tip), parse_title(after)
        check(b and t and a and b[1] == t[1] == a[1] and a[0] <= t[0] <= b[0],
              f"tooltip {tip!r} while the caption went {before!r} -> {after!r}")
        minute = tip.rsplit(":", 1)[0]
        if not minutes or minutes[-1] != minute:
            minutes.append(minute)
        if (shown(program) or 0) <= until:
            return minutes
        time.sleep(0.2)


# The setup height's client area, 2415 twips, at the 96 DPI of an X server
# without an Xft.dpi setting; the compact strip's is 615.
SETUP_CLIENT = 161


def client_height(fx, program):
    m = re.search(r"Height: (\d+)", fx.desktop.x("xwininfo", "-id", program.window))
    return int(m.group(1)) if m else 0


def notices(bus):
    return [{"app": str(a[0]), "replaces": int(a[1]), "summary": str(a[3]), "body": str(a[4]),
             "urgency": int(a[6].get("urgency", -1))}
            for a in bus.calls(*NOTIFICATIONS, "Notify")]


def test():
    binary = sys.argv[1]
    with Fixture(binary) as fx:
        bus = PrivateBus(os.path.join(fx.workdir, "bus"))
        try:
            services = [bus.mock("notification_daemon", NOTIFICATIONS[0]), bus.mock(WATCHER_TEMPLATE, WATCHER[0])]
            dirs = fx.dirs("user")
            env = bus.env()

            log("a session crosses into the last hour")
            seed(dirs, 3603)
            p = fx.start(dirs, env)
            p.wait_window()
            tray = Tray(bus, 0)
            first_signals = bus.monitor(f"type='signal',interface='{ITEM_IFACE}'")
            first_since = time.monotonic()
            wait_for(lambda: tray.tooltip().split("\n")[0] == p.title(), 30, "the tooltip to show the caption")
            check(tray.props()["Status"] == "Active", f"status {tray.props()['Status']!r}")
            offline_icon = tray.icon()
            check(offline_icon and all(w > 0 and len(d) == w * h * 4 for w, h, d in offline_icon),
                  f"icon pixmaps {[(w, h, len(d)) for w, h, d in offline_icon]}")
            check(notices(bus) == [], "a notification before any session")
            # A click restores the window, the next one minimizes it again.
            for state in ("Normal", "Iconic"):
                tray.click()
                wait_for(lambda: p.state() == state, 30, f"the window {state} after a click on the item")
            check(list(tray.menu()) == ["Open", "Setup", "History", "Add time…", "Quit"],
                  f"menu offline: {list(tray.menu())}")
            # History opens the history window beside the main one.
            tray.choose("History")
            wait_for(lambda: any(fx.desktop.window_facts(w).get("title") == "Vadizi History"
                                 for w in fx.desktop.windows_of(p.pid)), 30, "the history window")
            # Setup restores the window with the setup panel open; a click minimizes it again.
            tray.choose("Setup")
            wait_for(lambda: p.state() == "Normal" and client_height(fx, p) >= SETUP_CLIENT, 30, "the setup panel")
            tray.click()
            wait_for(lambda: p.state() == "Iconic", 30, "the window minimized again")
            # Add time… opens its dialog with the focus in the field; typed
            # hours and Enter move the caption, and a correction takes them back.
            before = p.title()
            for hours, after in (("1", "02:00:03 Online time left"), ("-1", before)):
                tray.choose("Add time…")
                dialog = wait_for(lambda: next((w for w in fx.desktop.windows_of(p.pid)
                                                if fx.desktop.window_facts(w).get("title") == "Add time"), None),
                                  30, "the Add time dialog")
                fx.desktop.x("xdotool", "windowactivate", "--sync", str(int(dialog, 16)))
                fx.desktop.x("xdotool", "type", "--delay", "20", "--", hours)
                fx.desktop.x("xdotool", "key", "Return")
                p.wait_title(lambda t: t == after, 30, f"the caption after adding {hours} hours")
                wait_for(lambda: dialog not in fx.desktop.windows_of(p.pid), 30, "the dialog closed by Enter")
            check(p.state() == "Iconic", "adding time restored the window")
            fx.link.set_up(True)
            wait_shown_at_most(p, 3596)
            check_tooltip_follows(p, tray)
            told = notices(bus)
            check(len(told) == 1, f"{len(told)} notifications at the last hour: {told}")
            n = told[0]
            check((n["app"], n["replaces"], n["summary"], n["urgency"]) == ("Vadizi", 0, "Last hour of online time", 1),
                  f"notification {n}")
            check(re.fullmatch(r"00:59:5\d Online time left\nRuns out at this pace: .+\nDaily budget: .+", n["body"]),
                  f"body {n['body']!r}")
            check(tray.icon() != offline_icon, "the tray icon stayed as it was offline in the last hour")
            check(list(tray.menu()) == ["Open", "History", "Add time…", "Quit"], f"menu online: {list(tray.menu())}")
            # Offline, online, the last hour: two changes of the icon, and a
            # tooltip told for each, for each of the two additions and for the
            # minute 01:00 -> 00:59 at most,
            # and once a minute for the rest (the forecast, say).
            told = tray_signals(first_signals)
            quiet_minutes = int((time.monotonic() - first_since) // 60)
            check(told["NewIcon"] == 2 and told["NewStatus"] == 0 and told["NewToolTip"] <= 3 + 2 + quiet_minutes,
                  f"signals offline, online and into the last hour: {told}")
            p.close_politely()
            check(p.wait_exit() == 0, f"exit code {p.exit_code}")
            check(p.stderr() == "", f"stderr: {p.stderr()!r}")

            log("a restart inside the last hour tells nothing until five minutes are left")
            seed(dirs, 303)
            p = fx.start(dirs, env)
            p.wait_window()
            tray = Tray(bus, 1)
            # A stretch of seconds online, over the minute 00:05 -> 00:04 and
            # into the last five minutes: the host is told once, at that
            # minute, while the tooltip is right whenever it is read.
            wait_shown_at_most(p, 302)
            stretch = bus.monitor(f"type='signal',interface='{ITEM_IFACE}'")
            minutes = watch_seconds(p, tray, 290)
            told = tray_signals(stretch)
            stretch.stop()
            check(minutes[-2:] == ["00:05", "00:04"], f"minutes shown over the stretch: {minutes}")
            check(told == {"NewToolTip": len(minutes) - 1, "NewIcon": 0, "NewStatus": 0, "NewTitle": 0},
                  f"signals over the seconds 302 to 290 left, minutes {minutes}: {told}")
            wait_shown_at_most(p, 288)
            check_tooltip_follows(p, tray)
            told = notices(bus)[1:]
            check([(n["summary"], n["urgency"]) for n in told] == [("Last five minutes of online time", 2)],
                  f"after the restart: {told}")
            check(re.fullmatch(r"00:04:5\d Online time left\n(.|\n)+", told[0]["body"]), f"body {told[0]['body']!r}")
            # A tray host that restarts brings a new watcher: the item tells
            # it of itself again, and runs on as before.
            services[1].terminate()
            services[1].wait(10)
            wait_for(lambda: not bus.connection.name_has_owner(WATCHER[0]), 10, "the watcher gone")
            check(watch_seconds(p, tray, (shown(p) or 0) - 1), "the item without its watcher")
            services[1] = bus.mock(WATCHER_TEMPLATE, WATCHER[0])
            again = Tray(bus, 0)
            check(again.service == tray.service, f"registered again as {again.service}, first as {tray.service}")
            wait_for(lambda: (lambda before, tip, after: tip in (before, after))(
                p.title(), tray.tooltip().split("\n")[0], p.title()), 10, "the tooltip at the caption")
            # Quit in the menu is the normal close: the session is saved.
            tray.choose("Quit")
            check(p.wait_exit() == 0, f"exit code {p.exit_code}")
            used = int(parse_whole(dirs.read_settings())["TimeEllapsed"])
            check(used >= ALLOWANCE - 295, f"saved {used} s used, the session not counted")
            check(p.stderr() == "", f"stderr: {p.stderr()!r}")

            log("a bus without a tray or a notification service")
            for s in services:
                s.terminate()
                s.wait(10)
            seed(dirs, 3603)
            p = fx.start(dirs, env)
            p.wait_window()
            wait_shown_at_most(p, 3596)
            p.close_politely()
            check(p.wait_exit() == 0, f"exit code {p.exit_code}")
            check(p.stderr() == "", f"stderr: {p.stderr()!r}")
        finally:
            bus.close()

        # The harness's address, where no bus listens.
        log("no bus at all")
        fx.link.set_up(False)
        seed(dirs, 3603)
        p = fx.start(dirs)
        p.wait_window()
        fx.link.set_up(True)
        wait_shown_at_most(p, 3596)
        p.close_politely()
        check(p.wait_exit() == 0, f"exit code {p.exit_code}")
        check(p.stderr() == "", f"stderr: {p.stderr()!r}")


if __name__ == "__main__":
    run_main(test)
