"""The installed Windows program's notification-area icon and its command
line, under Wine as installed_test.py runs it (the rig is wine_rig.py).

The icon is watched where Wine puts it: docked in an X tray host (trayer) as
a small window of its own, or, with no host, in Wine's stand-alone tray
window, where it also takes the mouse; its tips and balloons through Wine's
trace of the tool tips it shows.

The command line is run as from a shell, its standard output and error each
in a file of their own or, beside a running copy, in a pipe.

    tray_status_test.py <setup.exe> <cross build of tests/windows/target> <root listener> tray|status
"""

import csv
import io
import json
import os
import re
import signal
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, here)  # run isolated (-I), the folder itself is not on the path
from vadizi_harness import (check, log, parse_title, read_line, run_main, time_left, wait_for)
from wine_rig import (ALLOWANCE, NO_CONNECTION, PROGRAM, seconds_left, Session, SETTINGS, this_month, URGENT, USAGE,
                      Wine)
from wine_tray import Tray


def tip_matches(tip):
    """The tip's first line is a minimized caption; the forecast's lines follow."""
    lines = tip.split("\n")
    return (len(lines) >= 2 and parse_title(lines[0]) is not None
            and lines[1].startswith(("Runs out at this pace: ", "Used up; new period on ")))


def tray():
    """The notification-area icon: docked in an X tray host from the start,
    one balloon per crossing and none at a restart, taken over after a kill,
    added again at the shell's "TaskbarCreated"; in Wine's own tray its tip
    (the caption and the forecast, each second anew), the click that restores
    and minimizes, the menu (Setup only offline, History, Quit saves), gone at exit
    and at the end of the Windows session."""
    rows = [
        # name, seconds left before the session, the crossing's balloon title, its icon
        ("the last hour", 3603, "Last hour of online time", 1),
        ("the last five minutes", 303, "Last five minutes of online time", 2),
        ("the allowance", 3, "Online time used up", 2),
    ]
    with Wine(*sys.argv[1:4], trace=Tray.TRACE) as wine:
        area = Tray(wine)
        area.start_host()
        wine.install()
        for name, left, title, icon in rows:
            seen = len(area.balloons())
            wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed=str(ALLOWANCE - left), CurrentMonth=this_month())
            app = wine.start()
            app.wait_window()
            docked = wait_for(area.docked, 30, f"{name}: the icon docked in trayer")
            check(len(docked) == 1, f"{name}: {len(docked)} icons docked: {docked}")
            session = Session(wine, app).watch(6)
            wait_for(lambda: len(area.balloons()) > seen, 30, f"{name}: the crossing's balloon")
            session.watch(len(session.titles) + 3)
            app.close_politely()
            check(app.wait_exit() == 0, f"{name}: the close did not end the program normally")
            wine.scene(NO_CONNECTION)
            got = area.balloons()[seen:]
            log(f"{name}: balloons {[(t, i) for t, i, _ in got]}")
            check([(t, i) for t, i, _ in got] == [(title, icon)],
                  f"{name}: the session showed the balloons {got}, want one {title!r} with icon {icon}")
            check(tip_matches(got[0][2]), f"{name}: the balloon says {got[0][2]!r}")
            wait_for(lambda: not area.docked(), 30, f"{name}: the icon to go at the exit")

        # The day's share, asked for: one balloon when the session passes the
        # share a run took earlier today (a few seconds, from the registry).
        seen = len(area.balloons())
        wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed="600", CurrentMonth=this_month(), DailyShareNotice="1")
        daily_key = SETTINGS.rsplit("\\", 1)[0] + "\\DailyShare"
        wine.must("wine", "reg", "add", daily_key, "/v", "Today", "/d", time.strftime("%Y-%m-%d") + " 4 600 0", "/f",
                  what="reg")
        app = wine.start()
        app.wait_window()
        wait_for(area.docked, 30, "the icon docked in trayer")
        session = Session(wine, app).watch(10)
        wait_for(lambda: len(area.balloons()) > seen, 30, "the day's share balloon")
        app.close_politely()
        check(app.wait_exit() == 0, "the close did not end the program normally")
        wine.scene(NO_CONNECTION)
        got = area.balloons()[seen:]
        check([t for t, _, _ in got] == ["Today's share of the online time is used"]
              and re.match(r"Online today: 00:00:\d\d, today's share: 00:00:04\.", got[0][2]),
              f"the day's share showed the balloons {got}")
        check(wine.reg(daily_key)["Today"][1].endswith(" 4 600 1"), f"the day's record {wine.reg(daily_key)}")
        wine.must("wine", "reg", "delete", daily_key, "/f", what="reg")
        log(f"the day's share: one balloon {got[0][2]!r}")

        # A kill in the last hour, and a start during the same session: the
        # start takes its level without a balloon, and one icon shows.
        wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed=str(ALLOWANCE - 1800), CurrentMonth=this_month())
        app = wine.start()
        app.wait_window()
        wait_for(area.docked, 30, "the icon docked in trayer")
        Session(wine, app).watch(2)
        app.kill()
        seen = len(area.balloons())
        again = wine.start()
        again.wait_window()
        again.wait_title(lambda t: (seconds_left(t) or 3600) < 1800, "the caption of the start during the session")
        time.sleep(6)
        check(len(area.balloons()) == seen, f"the start during a session showed {area.balloons()[seen:]}")
        docked = area.docked()
        check(len(docked) == 1, f"after the kill and a start {len(docked)} icons are docked: {docked}")

        # The shell started again: the icon is added anew, once.
        out = wine.must("wine", os.path.join(wine.cross, "vadizi_broadcast.exe"), "TaskbarCreated", what="broadcast")
        check("sent" in out, f"the broadcast: {out}")
        wait_for(lambda: area.docked() and area.docked() != docked, 30, "the icon added again after TaskbarCreated")
        time.sleep(1)
        check(len(area.docked()) == 1, f"after TaskbarCreated {len(area.docked())} icons are docked")

        # No X host: Wine moves the icons into its own tray window.
        area.stop_host()
        standalone = wait_for(area.standalone, 30, "Wine's tray window")
        wine.desktop.x("xdotool", "windowmove", standalone, "600", "400")
        time.sleep(1)
        for _ in range(2):
            before = seconds_left(again.title())
            tip = area.read_tip(standalone)
            after = seconds_left(again.title())
            check(tip_matches(tip), f"the icon's tip is {tip!r}")
            shown = seconds_left(tip.split("\n")[0])
            check(after <= shown <= before, f"the tip {tip!r} is not the caption of its moment ({before} to {after})")
            time.sleep(2)
        log(f"tip: {tip!r}")

        area.click(standalone, 1)
        again.wait_title(lambda t: t == "Vadizi OnLine", "the window restored by a click on the icon")
        area.click(standalone, 1)
        again.wait_title(lambda t: seconds_left(t) is not None, "the window minimized by a second click")
        check(again.facts().get("state") == "Iconic", f"after the second click the window is {again.facts()}")

        # Online the menu has no Setup; offline it has.
        menu, online = area.menu(again)
        area.choose(online, 8)  # the first entry: Open
        again.wait_title(lambda t: t == "Vadizi OnLine", "the window opened from the menu")
        compact = wait_for(lambda: wine.client_height(again.window), 20, "the window's height")
        wait_for(lambda: menu not in [w for _, w, _ in area.tree()], 20, "the menu to close")
        again.x("xdotool", "windowminimize", again.window)
        again.wait_title(lambda t: seconds_left(t) is not None, "the minimized caption")
        wine.scene(NO_CONNECTION)
        wait_for(lambda: wine.settings()["TimeEllapsed"] != str(ALLOWANCE - 1800), 30, "the drop's save")
        menu, offline = area.menu(again)
        entry = offline["Height"] - online["Height"]
        check(entry > 0, f"the menu offline is {offline['Height']} pixels high, online {online['Height']}")
        area.choose(offline, 8 + entry)  # the second entry: Setup
        again.wait_title(lambda t: t == "Vadizi Offline", "the window opened for the setup panel")
        # 2790 and 990 twips, the two outer heights, at Wine's 96 DPI: 120 pixels apart.
        wait_for(lambda: wine.client_height(again.window) == compact + 120, 20,
                 f"the setup panel to open (the window {compact} pixels high without it)")
        # The entry after Setup opens the history's window.
        menu, offline = area.menu(again)
        area.choose(offline, 8 + 2 * entry)
        history = wait_for(lambda: next((w for w in wine.desktop.windows_of(again.pid)
                                         if wine.desktop.window_facts(w).get("title") == "Vadizi History"), None),
                           20, "the history window opened from the menu")
        again.close_politely(history)
        wait_for(lambda: history not in wine.desktop.windows_of(again.pid), 20, "the history window to close")
        # The entry after Add time opens the options dialog: the keyboard's way to the options.
        menu, offline = area.menu(again)
        area.choose(offline, 8 + 4 * entry)
        options = wait_for(lambda: next((w for w in wine.desktop.windows_of(again.pid)
                                         if wine.desktop.window_facts(w).get("title") == "Vadizi Options"), None),
                           20, "the options dialog opened from the menu")
        again.close_politely(options)
        wait_for(lambda: options not in wine.desktop.windows_of(again.pid), 20, "the options dialog to close")

        # The entry after History restores the window and opens the dialog
        # that adds time to this period, worked by the keyboard.
        menu, offline = area.menu(again)
        area.choose(offline, 8 + 3 * entry)
        dialog = wait_for(lambda: next((w for w in wine.desktop.windows_of(again.pid)
                                        if wine.desktop.window_facts(w).get("title") == "Add time"), None),
                          20, "the Add time dialog opened from the menu")
        again.x("xdotool", "windowactivate", "--sync", str(int(dialog, 16)))
        again.x("xdotool", "type", "--delay", "50", "--", "1.5")
        again.x("xdotool", "key", "Return")
        added_key = SETTINGS.rsplit("\\", 1)[0] + "\\AddedTime"
        wait_for(lambda: (wine.reg(added_key) or {}).get("Seconds") == ("REG_SZ", "5400"), 20,
                 "the hours typed into the dialog in the registry")
        wait_for(lambda: dialog not in wine.desktop.windows_of(again.pid), 20, "the dialog closed by Enter")

        # Quit closes as the title bar's button does: the close's saves put
        # back a value taken from the store behind the program's back.
        stored = wine.settings()
        wine.must("wine", "reg", "delete", SETTINGS, "/v", "TimeAllowance", "/f", what="unset")
        menu, offline = area.menu(again)
        area.choose(offline, offline["Height"] - 8)  # the last entry: Quit
        check(again.wait_exit() == 0, "Quit did not end the program normally")
        check(wine.settings() == stored, f"Quit stored {wine.settings()}, want {stored}")
        wait_for(lambda: any(re.search(r"removed \d+ now 0 icons", l) for l in area.traced()), 20,
                 "the icon to leave Wine's tray at Quit")

        # The end of the Windows session takes the icon with the program.
        area.start_host()
        last = wine.start()
        last.wait_window()
        wait_for(area.docked, 30, "the icon docked in trayer again")
        wine.must("wineboot", "--end-session", what="end-session")
        check(last.wait_exit() == 0, "the end of the Windows session did not end the program normally")
        wait_for(lambda: not area.docked(), 30, "the icon to go at the end of the session")
        log("docked from the start, a balloon per crossing, none at a restart, one icon after a kill and after "
            "TaskbarCreated; tip, clicks and menu in Wine's tray; Quit saved; gone at the end of the session")


def window_files_in_size():
    """Every file of the Win32 views and program stays small enough to read at once."""
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")
    sizes = {}
    for part, must in (("window/win", "FrmMain.cpp"), ("app/win", "main.cpp")):
        folder = os.path.join(src, *part.split("/"))
        names = sorted(os.listdir(folder))
        check(len(names) > 3 and must in names, f"no {must} among the files in {folder}: {names}")
        for name in names:
            with open(os.path.join(folder, name), "rb") as f:
                sizes[f"{part}/{name}"] = f.read().count(b"\n")
    big = {n: lines for n, lines in sizes.items() if lines >= 600}
    check(not big, f"Win32 files of 600 lines or more: {big}")


def status_of(wine, *args):
    """(exit code, the one line printed) of `--status`, checked to say nothing else."""
    rc, out, err = wine.command(*args)
    check(err == "" and out.endswith("\n") and out.count("\n") == 1,
          f"{' '.join(args)} ended with {rc}, printed {out!r} and {err!r}")
    return rc, out[:-1]


def status_json(wine):
    rc, line = status_of(wine, "--status=json")
    value = json.loads(line)
    check(set(value) == {"text", "tooltip", "class", "percentage", "added", "share", "today"}, f"JSON fields: {sorted(value)}")
    return rc, value


def status():
    """The command line as a shell runs it: refused arguments start nothing,
    --help and --version answer; --status with no window works out the
    stored figures after the rollover a start would make and writes nothing;
    beside a running copy it answers what the window shows, a session
    included, --watch follows it, and a killed window's word is not taken."""
    window_files_in_size()
    other_month = str(time.localtime().tm_mon % 12 + 1)
    with Wine(*sys.argv[1:4]) as wine:
        wine.install("/NOAUTOSTART")

        refused = [
            (["--bogus"], "unknown option --bogus"),
            (["--status=xml"], "--status=xml: the only form is --status=json"),
            (["--watch"], "--watch goes with --status"),
            (["--status", "--history"], "--history: goes with no other mode"),
            # The Linux toolkit's options start no Win32 window.
            (["-display", ":0"], "unknown option -display"),
        ]
        for args, why in refused:
            got = wine.command(*args)
            check(got == (2, "", f"vadizi.exe: {why}\n{USAGE}\n"), f"{' '.join(args)}: {got}")
            check(wine.reg(SETTINGS) is None, f"{' '.join(args)} started the program: it stored {wine.settings()}")
        clients = [w for w in wine.desktop.clients() if '"vadizi.exe"' in wine.desktop.xprop("-id", w, "WM_CLASS")]
        check(clients == [], f"a refused command line left windows {clients}")

        rc, out, err = wine.command("--help")
        check(rc == 0 and err == "" and out.startswith(USAGE + "\n\n"), f"--help: {rc} {out[:150]!r} {err!r}")
        for option in ("--status[=json]", "--watch", "--history[=json]", "--period=all", "--help", "--version"):
            check(f"\n  {option} " in out, f"--help has no line for {option}: {out!r}")
        check(out.endswith("--status exits 33 in the last five minutes and once the allowance is used up, else 0.\n"),
              f"--help ends {out[-120:]!r}")
        version = re.search(r"vadizi-(.+)-setup\.exe$", wine.setup).group(1)
        got = wine.command("--version")
        check(got == (0, f"vadizi {version}\n", ""), f"--version: {got}")

        rows = [
            # (used, month, text, code, class, percentage)
            (600, this_month(), "14:50:00 Online time left", 0, "offline", 1),
            (600, other_month, "15:00:00 Online time left", 0, "offline", 0),
            (52200, this_month(), "00:30:00 Online time left", 0, "warning", 96),
            (53760, this_month(), "00:04:00 Online time left", URGENT, "critical", 99),
            (54100, this_month(), "00:01:40 Time Exceeded", URGENT, "exceeded", 100),
            (54100, other_month, "15:00:00 Online time left", 0, "offline", 0),
        ]
        for used, month, text, code, cls, percentage in rows:
            wine.seed(TimeAllowance=ALLOWANCE, TimeEllapsed=used, LastDay=0, DayFlag=0, CurrentMonth=month)
            before = wine.settings()
            got = status_of(wine, "--status")
            check(got == (code, text), f"used {used}, month {month}: --status gave {got}, not {(code, text)}")
            jcode, value = status_json(wine)
            check(jcode == code, f"used {used}, month {month}: --status=json exited {jcode}, not {code}")
            check(value["text"] == text.split(" ", 1)[0] and value["class"] == cls
                  and value["percentage"] == percentage, f"used {used}, month {month}: JSON {value}")
            check(value["tooltip"].startswith(text + "\n") and len(value["tooltip"]) > len(text) + 1,
                  f"the tooltip is not the caption and the forecast: {value['tooltip']!r}")
            check(wine.settings() == before, f"used {used}, month {month}: --status changed the store to "
                                             f"{wine.settings()}")
        log(f"no window: {len(rows)} rows from the registry, which stayed as it was")

        # --add-time with no window: a key of its own beside the five values,
        # which stay as they were; refused values store nothing.
        added_key = SETTINGS.rsplit("\\", 1)[0] + "\\AddedTime"
        period = time.strftime("%Y-%m-01")
        wine.seed(TimeAllowance=ALLOWANCE, TimeEllapsed=600, LastDay=0, DayFlag=0, CurrentMonth=this_month())
        five = wine.settings()
        got = wine.command("--add-time=2.5")
        check(got == (0, "17:20:00 Online time left\n", ""), f"--add-time=2.5 with no window: {got}")
        check(wine.reg(added_key) == {"Seconds": ("REG_SZ", "9000"), "Period": ("REG_SZ", period)},
              f"--add-time stored {wine.reg(added_key)}")
        check(wine.settings() == five, f"--add-time changed the five values to {wine.settings()}")
        check(status_json(wine)[1]["added"] == 9000, "--status=json does not count the added time")
        for hours, said in (("two", "is not a number of hours"), ("0", "changes nothing"),
                            ("-3", "cannot take away 3 hours: only 2.5 hours")):
            rc, out, err = wine.command(f"--add-time={hours}")
            check(rc == 2 and out == "" and said in err, f"--add-time={hours}: {rc} {out!r} {err!r}")
        check(wine.reg(added_key)["Seconds"] == ("REG_SZ", "9000"), "a refused addition was stored")
        wine.must("wine", "reg", "delete", added_key, "/f", what="reg")
        log("--add-time with no window: stored in its own key, refusals store nothing")

        wine.seed(TimeAllowance=ALLOWANCE, TimeEllapsed=600, LastDay=0, DayFlag=0, CurrentMonth=this_month())
        app = wine.start()
        app.wait_window()
        app.wait_title(lambda t: t == "14:50:00 Online time left", "the start's caption")
        # The window counts an addition at once, and a correction takes it back.
        got = wine.command("--add-time=1")
        check(got == (0, "15:50:00 Online time left\n", ""), f"--add-time=1 beside the window: {got}")
        app.wait_title(lambda t: t == "15:50:00 Online time left", "the caption an hour up", limit=5)
        rc, out, err = wine.command("--add-time=-2")
        check(rc == 2 and out == "" and "only 1.0 hours" in err, f"--add-time=-2 beside the window: {rc} {out!r} {err!r}")
        check(app.title() == "15:50:00 Online time left", f"a refused addition moved the caption: {app.title()}")
        got = wine.command("--add-time=-1")
        check(got == (0, "14:50:00 Online time left\n", ""), f"--add-time=-1 beside the window: {got}")
        app.wait_title(lambda t: t == "14:50:00 Online time left", "the caption back", limit=5)
        # Behind the window's back: the store alone would now say 14:00:00.
        wine.must("wine", "reg", "add", SETTINGS, "/v", "TimeEllapsed", "/d", "3600", "/f", what="behind")
        check(status_of(wine, "--status") == (0, "14:50:00 Online time left"),
              f"beside the window --status gave {status_of(wine, '--status')}")
        # Through a pipe, as a panel reads it; the window's server outlives none of it.
        piped = subprocess.run(["wine", PROGRAM, "--status=json"], env=wine.env(), stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=120)
        value = json.loads(piped.stdout.decode())
        check(piped.returncode == 0 and value["text"] == "14:50:00" and value["class"] == "offline",
              f"--status=json through a pipe: {piped.returncode} {value}")

        watch = subprocess.Popen(["wine", PROGRAM, "--status", "--watch"], env=wine.env(), stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            check(read_line(watch) == "14:50:00 Online time left", "--watch's first line is not the window's")
            session = Session(wine, app).watch(2)
            seen = [time_left(read_line(watch)) for _ in range(3)]
            check(seen == sorted(seen, reverse=True) and len(set(seen)) == 3 and seen[0] < 53400,
                  f"--watch during the session printed the times left {seen}")
            before = time_left(app.title())
            jcode, value = status_json(wine)
            after = time_left(app.title())
            check(jcode == 0 and value["class"] == "online" and after <= time_left(value["text"] + " Online time left")
                  <= before, f"during the session --status=json gave {value}, the caption {before} then {after}")
            log(f"beside the window: its word, not the store's; --watch printed {seen} during the session")
        finally:
            os.kill(watch.pid, signal.SIGKILL)
            watch.wait()

        app.kill()
        app.wait_exit()
        wine.scene(NO_CONNECTION)
        stored = wine.settings()
        left = ALLOWANCE - int(stored["TimeEllapsed"])
        want = f"{left // 3600:02d}:{left // 60 % 60:02d}:{left % 60:02d} Online time left"
        check(status_of(wine, "--status") == (0, want), f"after the kill --status gave "
                                                        f"{status_of(wine, '--status')}, the store {stored}")
        check(wine.settings() == stored, f"after the kill --status changed the store to {wine.settings()}")

        # With no window, --watch follows a save made behind its back.
        watch = subprocess.Popen(["wine", PROGRAM, "--status", "--watch"], env=wine.env(), stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            check(read_line(watch) == want, "--watch with no window did not begin with the store's figure")
            wine.must("wine", "reg", "add", SETTINGS, "/v", "TimeEllapsed", "/d", str(ALLOWANCE - left + 60), "/f",
                      what="behind")
            got = read_line(watch)
            check(time_left(got) == left - 60, f"after a save of 60 s more --watch printed {got!r}, not {left - 60} s")
        finally:
            os.kill(watch.pid, signal.SIGKILL)
            watch.wait()
        log(f"after the kill: the store's {want}, and --watch followed a save")

        # The history export runs from the same table of modes.
        rc, out, err = wine.command("--history")
        kinds = [r["kind"] for r in csv.DictReader(io.StringIO(out))]
        check(rc == 0 and err == "" and out.startswith("period,kind,") and "session" in kinds,
              f"--history ended with {rc}, printed {out!r} and {err!r}")


if __name__ == "__main__":
    groups = {"tray": tray, "status": status}
    if len(sys.argv) != 5 or sys.argv[4] not in groups:
        sys.exit(__doc__)
    run_main(groups[sys.argv[4]])
