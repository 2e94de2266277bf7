"""The tray item and the notifications of the real program: on a session bus
of the test's own, with a notification service and a tray (a
StatusNotifierWatcher with a host) mocked on it; on the same bus with neither
service; and with no bus at all. Sessions on a PPP-type link cross the last
hour and the last five minutes of a store seeded near the allowance.

    tray_notifications_test.py <vadizi>
"""

import os
import re
import subprocess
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
    """The item the program registered with the mocked watcher, which
    refused its first `refused` registrations."""

    def __init__(self, bus, registered_before, refused=0):
        self.bus = bus
        self.calls = lambda: bus.calls(*WATCHER, "RegisterStatusNotifierItem")
        want = registered_before + refused + 1
        calls = wait_for(lambda: (lambda c: c if len(c) >= want else None)(self.calls()), 60,
                         f"the tray item's registration, {refused} refused")
        check(len(calls) == want, f"the item registered {len(calls) - registered_before} times, {refused} refused")
        check(len({str(c[0]) for c in calls[registered_before:]}) == 1, f"registered as {calls[registered_before:]}")
        self.service = str(calls[-1][0])

    def props(self):
        return self.bus.properties(self.service, ITEM_PATH, ITEM_IFACE)

    def tip(self):
        """(title, body) of the tool tip."""
        tip = self.props()["ToolTip"]
        return str(tip[2]), str(tip[3])

    def icon(self):
        return pixmaps(self.props()["IconPixmap"])

    def click(self, method="Activate"):
        getattr(self.bus.connection.get_object(self.service, ITEM_PATH), method)(0, 0, dbus_interface=ITEM_IFACE)

    def _menu(self):
        return self.bus.connection.get_object(self.service, self.props()["Menu"])

    def menu(self):
        """{label: id} of the entries the menu shows."""
        _, (_, _, children) = self._menu().GetLayout(0, -1, [], dbus_interface=MENU_IFACE)
        return {str(props["label"]): int(entry_id) for entry_id, props, _ in children
                if "label" in props and props.get("visible", True)}

    def choose(self, label):
        self._menu().Event(self.menu()[label], "clicked", dbus.Int32(0), dbus.UInt32(0), dbus_interface=MENU_IFACE)


def pixmaps(value):
    return [(int(w), int(h), bytes(data)) for w, h, data in value]


def minute_of(caption):
    """The caption "hh:mm:ss status" as the tool tip's title has it, to the minute."""
    m = re.fullmatch(r"(\d+:\d\d):\d\d (.+)", caption or "")
    return f"{m.group(1)} {m.group(2)}" if m else None


FORECAST = re.compile(r"Runs out at this pace: .+\nDaily budget: \d+:\d\d for \d+ days?(\nCounting: ppp0)?")


def check_tooltip_follows(program, tray):
    """The tool tip's title is the caption to the minute, as the caption
    reads just before or just after it; its body is the forecast, to the
    minute too."""
    for _ in range(3):
        before = program.title()
        title, body = tray.tip()
        after = program.title()
        check(title in (minute_of(before), minute_of(after)),
              f"tool tip title {title!r} while the caption went {before!r} -> {after!r}")
        check(FORECAST.fullmatch(body), f"tool tip body {body!r}")
        time.sleep(0.4)


def check_tip_holds(program, tray, monitor, until):
    """Reads the whole tool tip over and over while the seconds run down to
    `until` left: two reads with no NewToolTip anywhere around them (counted
    from before the first to after the second) are the same, so a host that
    reads it only when told shows what is true. Returns the tips seen."""
    seen = []
    last = None
    while True:
        monitor.sync()
        told_before = monitor.members(ITEM_IFACE).count("NewToolTip")
        tip = tuple(str(x) for i, x in enumerate(tray.props()["ToolTip"]) if i != 1)
        monitor.sync()
        told_after = monitor.members(ITEM_IFACE).count("NewToolTip")
        if last and last[1] == told_after:
            check(tip == last[0], f"the tool tip went {last[0]!r} -> {tip!r} with no NewToolTip between")
        last = (tip, told_before)
        if not seen or seen[-1] != tip:
            seen.append(tip)
        if (shown(program) or 0) <= until:
            return seen
        time.sleep(0.3)


def check_item(tray, status, state):
    """Status, title and icons of the item: the state's icon by name, found
    through the icon theme (the folder the item names, or the desktop's), and
    in pictures up to at least 128 px; the same as the attention icon while
    the item asks for attention."""
    props = tray.props()
    check((str(props["Status"]), str(props["Title"])) == (status, "Vadizi"),
          f"status {props['Status']!r}, title {props['Title']!r}")
    name = str(props["IconName"])
    check(name == f"vadizi-{state}", f"icon name {name!r} in the state {state}")
    themes = [str(props["IconThemePath"])] if str(props["IconThemePath"]) else []
    themes += [os.path.join(d, "icons") for d in ("/usr/local/share", "/usr/share")]
    found = [f for f in (os.path.join(t, "hicolor", "scalable", "status", f"{name}.svg") for t in themes)
             if os.path.isfile(f)]
    check(found, f"{name} is not in the icon theme at {themes}")
    with open(found[0]) as f:
        check(STATE_FILL[state] in f.read(), f"{found[0]} is not the {state} icon")
    icon = pixmaps(props["IconPixmap"])
    check(icon and all(w > 0 and len(d) == w * h * 4 for w, h, d in icon),
          f"icon pixmaps {[(w, h, len(d)) for w, h, d in icon]}")
    check(max(w for w, _, _ in icon) >= 128, f"the largest picture is {max(w for w, _, _ in icon)} px")
    attention = status == "NeedsAttention"
    check(str(props["AttentionIconName"]) == (name if attention else ""),
          f"attention icon {props['AttentionIconName']!r} with the status {status}")
    check(pixmaps(props["AttentionIconPixmap"]) == (icon if attention else []), "the attention pictures")
    tip = props["ToolTip"]
    check(str(tip[0]) == name and len(tip[1]) == 0, f"the tool tip's icon: {tip[0]!r} and {len(tip[1])} pictures")


# The ground of each state's icon (the build's tray-<state>.svg).
STATE_FILL = {"offline": "7d8890", "online": "2b5f8a", "lasthour": "d9822b", "exceeded": "c23b30"}


def tray_signals(monitor):
    """{member: count} of the item's signals the monitor has seen."""
    members = monitor.members(ITEM_IFACE)
    return {m: members.count(m) for m in ("NewToolTip", "NewIcon", "NewStatus", "NewTitle")}


def watch_seconds(program, tray, until):
    """Reads the tool tip over and over while the seconds run down to
    `until`: each read is the caption of its moment to the minute (the title
    read just before or just after it, a second may pass between). Returns
    the shown minutes seen, in order."""
    minutes = []
    while True:
        before = program.title()
        tip = tray.tip()[0]
        after = program.title()
        check(tip in (minute_of(before), minute_of(after)),
              f"tool tip {tip!r} while the caption went {before!r} -> {after!r}")
        minute = tip.split(" ", 1)[0]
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


def active_window(fx):
    """The window the window manager has active, or None."""
    m = re.search(r"window id # (0x[0-9a-f]+)", fx.desktop.xprop("-root", "_NET_ACTIVE_WINDOW"))
    return int(m.group(1), 16) if m and int(m.group(1), 16) else None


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
            wait_for(lambda: tray.tip()[0] == "01:00 Online time left", 30, "the tool tip to show the caption")
            check_item(tray, "Active", "offline")
            offline_icon = tray.icon()
            check(notices(bus) == [], "a notification before any session")
            # A click restores the window, the next one minimizes it again;
            # the middle button does the same, for hosts that keep the first
            # one for the menu (xfce4-sntray-plugin).
            for method, state in (("Activate", "Normal"), ("Activate", "Iconic"),
                                  ("SecondaryActivate", "Normal"), ("SecondaryActivate", "Iconic")):
                tray.click(method)
                wait_for(lambda: p.state() == state, 30, f"the window {state} after {method} on the item")
            # A window behind another one comes forward at a click, rather
            # than being minimized from behind it.
            tray.click()
            wait_for(lambda: p.state() == "Normal" and active_window(fx) == int(p.window, 16), 30,
                     "the window open and active")
            other = subprocess.Popen(["xmessage", "-name", "other-window", "-xrm", "*input: true", "-geometry", "+0+0", "other"],
                                     env=fx.desktop.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                wait_for(lambda: active_window(fx) not in (None, int(p.window, 16)), 30, "the other window in front")
                # Qt takes a lost focus as lost only after a moment (400 ms),
                # in case it comes straight back; a user's hand on the way to
                # the tray takes longer.
                time.sleep(2)
                tray.click()
                wait_for(lambda: p.state() == "Normal" and active_window(fx) == int(p.window, 16), 30,
                         f"the window forward again after a click while behind the other one (state {p.state()}, active {active_window(fx)}, ours {int(p.window, 16)})")
            finally:
                other.terminate()
                other.wait(10)
            tray.click()
            wait_for(lambda: p.state() == "Iconic", 30, "the window minimized by a click while in front")
            # Hosts tell the menu's root when it opens and closes.
            tray._menu().Event(0, "opened", dbus.Int32(0), dbus.UInt32(0), dbus_interface=MENU_IFACE)
            unknown = tray._menu().EventGroup([(0, "closed", dbus.Int32(0), dbus.UInt32(0))],
                                              dbus_interface=MENU_IFACE)
            check(list(unknown) == [], f"the menu's root unknown to its own events: {list(unknown)}")
            check(list(tray.menu()) == ["Open", "Setup", "History", "Add time…", "Options", "Quit"],
                  f"menu offline: {list(tray.menu())}")
            # Options opens the options dialog: the keyboard's way to them from the tray.
            tray.choose("Options")
            options = wait_for(lambda: next((w for w in fx.desktop.windows_of(p.pid)
                                             if fx.desktop.window_facts(w).get("title") == "Vadizi Options"), None),
                               30, "the options dialog")
            fx.desktop.x("xdotool", "key", "--window", options, "Escape")
            wait_for(lambda: all(fx.desktop.window_facts(w).get("title") != "Vadizi Options"
                                 for w in fx.desktop.windows_of(p.pid)), 30, "the options dialog closed")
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
            check_item(tray, "NeedsAttention", "lasthour")
            check_tip_holds(p, tray, first_signals, (shown(p) or 0) - 6)
            told = notices(bus)
            check(len(told) == 1, f"{len(told)} notifications at the last hour: {told}")
            n = told[0]
            check((n["app"], n["replaces"], n["summary"], n["urgency"]) == ("Vadizi", 0, "Last hour of online time", 1),
                  f"notification {n}")
            check(re.fullmatch(r"00:59:5\d Online time left\nRuns out at this pace: .+\nDaily budget: .+", n["body"]),
                  f"body {n['body']!r}")
            check(tray.icon() != offline_icon, "the tray icon stayed as it was offline in the last hour")
            check(list(tray.menu()) == ["Open", "History", "Add time…", "Options", "Quit"], f"menu online: {list(tray.menu())}")
            # Offline, online, the last hour: two changes of the icon, one of
            # the status, and a tool tip told for the connection counted, for each
            # of the two additions, the minute 01:00 -> 00:59 and each minute after it.
            told = tray_signals(first_signals)
            minutes = int((time.monotonic() - first_since) // 60) + 1
            check(told["NewIcon"] == 2 and told["NewStatus"] == 1 and 2 <= told["NewToolTip"] <= 2 + 2 + minutes,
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
            check_item(tray, "NeedsAttention", "lasthour")
            told = notices(bus)[1:]
            check([(n["summary"], n["urgency"]) for n in told] == [("Last five minutes of online time", 2)],
                  f"after the restart: {told}")
            check(re.fullmatch(r"00:04:5\d Online time left\n(.|\n)+", told[0]["body"]), f"body {told[0]['body']!r}")
            # A tray host that restarts brings a new watcher: the item tells
            # it of itself again, and runs on as before. This one owns its
            # name before it serves its object, and refuses the first tries.
            services[1].terminate()
            services[1].wait(10)
            wait_for(lambda: not bus.connection.name_has_owner(WATCHER[0]), 10, "the watcher gone")
            check(watch_seconds(p, tray, (shown(p) or 0) - 1), "the item without its watcher")
            services[1] = bus.mock(WATCHER_TEMPLATE, WATCHER[0], {"refusals": 3})
            again = Tray(bus, 0, refused=3)
            check(again.service == tray.service, f"registered again as {again.service}, first as {tray.service}")
            wait_for(lambda: (lambda before, tip, after: tip in (minute_of(before), minute_of(after)))(
                p.title(), tray.tip()[0], p.title()), 10, "the tool tip at the caption")
            check(len(again.calls()) == 4, f"registered {len(again.calls())} times with a watcher that took the 4th")
            # Quit in the menu is the normal close: the session is saved.
            tray.choose("Quit")
            check(p.wait_exit() == 0, f"exit code {p.exit_code}")
            used = int(parse_whole(dirs.read_settings())["TimeEllapsed"])
            check(used >= ALLOWANCE - 295, f"saved {used} s used, the session not counted")
            check(p.stderr() == "", f"stderr: {p.stderr()!r}")

            log("used up: the item asks for attention with its own icon")
            dirs.write_settings(settings_text({
                "TimeAllowance": ALLOWANCE, "TimeEllapsed": ALLOWANCE + 65, "LastDay": 0, "DayFlag": 0,
                "CurrentMonth": time.localtime().tm_mon}))
            p = fx.start(dirs, env)
            p.wait_window()
            tray = Tray(bus, 4)
            wait_for(lambda: tray.tip()[0] == "00:01 Time Exceeded", 30, "the tool tip of the time over")
            check(tray.tip()[1].startswith("Used up; new period on "), f"tool tip body {tray.tip()[1]!r}")
            check_item(tray, "NeedsAttention", "exceeded")
            p.close_politely()
            check(p.wait_exit() == 0, f"exit code {p.exit_code}")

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
