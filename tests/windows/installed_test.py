"""The Windows program as a Windows user gets it: its installer run silently
in a fresh 64-bit Wine prefix of the test's own, the installed vadizi.exe
started under Wine on a virtual X server with openbox, and everything
checked from outside: window captions and states through X properties, the
mouse and keyboard through xdotool, the figures through `wine reg query`,
the title-bar flash and the beep through a listener on the root window, the
message boxes' texts through Wine's trace of them. The dial-up state comes
from the stand-in service library in the prefix's system folder, steered by
a scene file this test rewrites while the program runs.

The notification area and the command line are in tray_status_test.py; the
rig they share is wine_rig.py.

    installed_test.py <setup.exe> <cross build of tests/windows/target> <root listener> install|window|alerts|ends|store|unreadable|hangup|chosen|copies|held
"""


import csv
import glob
import io
import os
import re
import shutil
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, here)  # run isolated (-I), the folder itself is not on the path
from vadizi_harness import (Failure, Skip, check, log, read_bytes, run_main, wait_for)
from wine_rig import (ALLOWANCE, CHECKPOINT, CONNECTED, FOLDER, imports_only_system_dlls, installed_as_listed,
                      NO_CONNECTION, PROGRAM, refuses_second_copy, RUN, seconds_left, Session, SETTINGS, SHORTCUT,
                      tail, tail_text, this_month, UNINSTALL, UNINSTALLER, Wine)
from wine_tray import Tray


def install():
    """Install, first start from the Start menu, a second copy, an install over
    a running copy, and an uninstall with one running."""
    with Wine(*sys.argv[1:4]) as wine:
        wine.install("/NOAUTOSTART")
        installed_as_listed(wine, autostart=False)
        unchecked = imports_only_system_dlls(wine)

        wine.must("wine", "start", SHORTCUT, what="start-menu")
        first = wine.find("vadizi.exe")
        first.wait_title(lambda t: t == "15:00:00 Online time left", "the first start's caption")
        check(first.facts().get("state") == "Iconic", f"the first start is not iconic: {first.facts()}")
        refuses_second_copy(wine, first)

        # Over a running copy: the installer closes it, which saves its figures.
        wine.seed(TimeAllowance="3.6", TimeEllapsed="0", CurrentMonth=this_month())
        wine.install()
        first.wait_exit()
        installed_as_listed(wine, autostart=True)
        stored = wine.settings()
        check(stored.get("TimeAllowance") == "54000", f"the copy closed by the installer saved {stored}")
        # The copy it closed counts on in the new program.
        restarted = wine.find("vadizi.exe")
        check(restarted.pid != first.pid, "the installer did not start the copy it closed again")
        restarted.close_politely()
        restarted.wait_exit()

        # 3.6 reads as 4, and only a close writes it back so.
        wine.seed(TimeAllowance="3.6", TimeEllapsed="0", CurrentMonth=this_month())
        app = wine.start()
        app.wait_window()
        app.wait_title(lambda t: t == "00:00:04 Online time left", "the caption of a 4-second allowance")
        wine.must("wine", UNINSTALLER, "/S", what="uninstall")
        # The uninstaller goes on from a copy of itself in the temporary folder.
        try:
            wait_for(lambda: not os.path.exists(wine.unix(FOLDER)), 60, f"{FOLDER} to go")
        except Failure as e:
            raise Failure(f"{e}; it holds {os.listdir(wine.unix(FOLDER))}") from None
        check(app.wait_exit() == 0, "the copy closed by the uninstaller did not end normally")
        check(wine.settings().get("TimeAllowance") == "4", f"the copy closed by the uninstaller saved {wine.settings()}")
        check(not os.path.exists(wine.unix(SHORTCUT)), "the uninstall left the Start-menu entry")
        check(wine.reg(UNINSTALL) is None, "the uninstall left its registration")
        check("Vadizi" not in (wine.reg(RUN) or {}), "the uninstall left the start at log-on")
        log("installed, started from the Start menu, reinstalled over a running copy, uninstalled")
        if unchecked:
            raise Skip(f"the imports were not checked: {unchecked}")


def history_file(wine, folder):
    """The history in the user's local application data, by its folder's name."""
    found = glob.glob(os.path.join(wine.prefix, "drive_c", "users", "*", "AppData", "Local", folder, "history.csv"))
    return found[0] if found else None


def history_sum(wine, program):
    rc, out, err = wine.command("--history", program=program)
    check(rc == 0, f"{program} --history ended with {rc}: {err}")
    rows = list(csv.DictReader(io.StringIO(out)))
    return [r["kind"] for r in rows], sum(int(r["seconds"]) for r in rows)


def copies():
    """A copy of the program under another name keeps a store of its own,
    and with it a history of its own: its session goes into neither the
    store nor the history of vadizi. Each store has its one running copy,
    and a second start brings its own store's window forward."""
    with Wine(*sys.argv[1:4]) as wine:
        wine.install()
        wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed="100", CurrentMonth=this_month())
        first = wine.start()
        first.wait_window()
        first.wait_title(lambda t: seconds_left(t) == ALLOWANCE - 100, "vadizi's caption")
        ours = wait_for(lambda: history_file(wine, "Vadizi"), 20, "vadizi's history")
        check(history_sum(wine, PROGRAM) == (["correction"], 100), f"vadizi's history: {history_sum(wine, PROGRAM)}")
        kept = read_bytes(ours)

        work_path = FOLDER + r"\work.exe"
        shutil.copy(wine.unix(PROGRAM), wine.unix(work_path))
        work = wine.start(work_path)
        work.wait_window()
        work.wait_title(lambda t: t == "15:00:00 Online time left", "work's caption, a store of its own")
        session = Session(wine, work).watch(3)
        first.wait_title(lambda t: seconds_left(t) is not None and seconds_left(t) < ALLOWANCE - 100,
                         "vadizi counting the same session")
        end_at = wine.scene(NO_CONNECTION)
        work_key = r"HKCU\Software\work\Settings"
        wait_for(lambda: int((wine.reg(work_key) or {}).get("TimeEllapsed", ("", "0"))[1] or 0) > 0, 30,
                 "work's save of the drop")
        used = int(wine.reg(work_key)["TimeEllapsed"][1])
        fewest, most = session.counted_between(end_at)
        check(fewest <= used <= most, f"work stored {used} s, not {fewest}..{most}")

        # A second start of work brings work's window forward, not vadizi's.
        check(work.facts().get("state") == "Iconic", f"work is not minimized: {work.facts()}")
        again = wine.start(work_path)
        work.wait_title(lambda t: t == "Vadizi Offline", "work's window restored by its second start")
        box = again.wait_window()
        again.close_politely(box)
        check(again.wait_exit() != 0, "work's second copy did not end as refused")
        check(first.facts().get("state") == "Iconic", f"vadizi's window moved: {first.facts()}")

        for app in (work, first):
            app.close_politely()
            check(app.wait_exit() == 0, "a close did not end the program normally")
        theirs = history_file(wine, "work")
        check(theirs is not None, "work has no history of its own")
        kinds, total = history_sum(wine, work_path)
        check(kinds[-1:] == ["session"] and "correction" not in kinds and total == used, f"work's history holds {kinds} adding up to {total}, its store {used}")
        kinds, total = history_sum(wine, PROGRAM)
        check(kinds == ["correction", "session"] and total == int(wine.settings()["TimeEllapsed"]),
              f"vadizi's history holds {kinds} adding up to {total}, its store {wine.settings()}")
        check(read_bytes(ours).startswith(kept), "vadizi's history lost what it held")
        log(f"work: its own store and history ({used} s); vadizi's history and store its own; "
            "a second start brought its own window forward")


def held():
    """A history that another program holds at start (a sharing violation, as
    a backup or an editor causes): the user hears of it once, in a balloon of
    the icon, and once the file is free the next session goes into it, with
    every row adding up to the store."""
    with Wine(*sys.argv[1:4], trace=Tray.TRACE) as wine:
        area = Tray(wine)
        area.start_host()
        wine.install()
        wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed="100", CurrentMonth=this_month())
        first = wine.start()
        first.wait_window()
        path = wait_for(lambda: history_file(wine, "Vadizi"), 30, "the history's first row")
        first.close_politely()
        check(first.wait_exit() == 0, "the first close did not end the program normally")
        kept = read_bytes(path)

        holder = wine.start(os.path.join(wine.cross, "vadizi_held_file.exe"), "Z:" + path)
        wait_for(lambda: "ready" in tail(holder.log_path), 30, "the file held")
        seen = len(area.balloons())
        app = wine.start()
        app.wait_window()
        wait_for(lambda: len(area.balloons()) > seen, 30, "a balloon telling of the held history")
        told = area.balloons()[seen:]
        check(len(told) == 1 and told[0][0] == "Vadizi history" and "in use by another program" in told[0][2],
              f"the held history was told as {told}")
        holder.kill()
        session = Session(wine, app).watch(3)
        end_at = wine.scene(NO_CONNECTION)
        wait_for(lambda: wine.settings()["TimeEllapsed"] != "100", 30, "the drop's save")
        used = session.check_stored(100, end_at, "the session after the file was freed")
        app.close_politely()
        check(app.wait_exit() == 0, "the close did not end the program normally")
        kinds, total = history_sum(wine, PROGRAM)
        check(kinds == ["correction", "session"] and total == 100 + used,
              f"the history holds {kinds} adding up to {total}, the store {100 + used}")
        check(read_bytes(path).startswith(kept), "the history lost what it held")
        check(len(area.balloons()) == seen + 1, f"told more than once: {area.balloons()[seen:]}")
        log(f"held history: told once ({told[0][2]!r}); the next session went into it")


def window():
    """Restore (a fixed size, minimize and close but no maximize, an icon),
    the right click that opens the setup panel, typed values with Enter and
    Alt+U, minimize, a failing listing's message, close."""
    with Wine(*sys.argv[1:4]) as wine:
        wine.install()
        wine.seed(CurrentMonth=this_month())
        app = wine.start()
        app.wait_window()
        app.wait_title(lambda t: t == "15:00:00 Online time left", "the start's caption")
        check(app.facts().get("state") == "Iconic", f"the program does not start iconic: {app.facts()}")

        app.x("wmctrl", "-i", "-a", app.window)
        app.wait_title(lambda t: t == "Vadizi Offline", "the restored caption")
        wait_for(lambda: app.facts().get("state") == "Normal", 20, "the restored state")
        compact = wait_for(lambda: wine.client_height(app.window), 20, "the window's height")
        frame = wine.desktop.xprop("-id", app.window, "_NET_WM_ALLOWED_ACTIONS", "WM_NORMAL_HINTS", "_NET_WM_ICON")
        actions = set(re.findall(r"_NET_WM_ACTION_(\w+)", frame))
        sizes = re.findall(r"program specified (minimum|maximum) size: (\d+ by \d+)", frame)
        check({"MINIMIZE", "CLOSE"} <= actions and not actions & {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"},
              f"the window manager may {sorted(actions)} the window; want minimize and close, no maximize or resize")
        check(len(sizes) == 2 and sizes[0][1] == sizes[1][1], f"the window's size is not fixed: {sizes}")
        check("_NET_WM_ICON(CARDINAL) =" in frame, "the window has no icon")

        # A right click on the window's own surface, clear of every element, while offline.
        app.x("xdotool", "mousemove", "--window", app.window, "150", "5", "click", "3")
        # 2790 and 990 twips, the two outer heights, at Wine's 96 DPI: 120 pixels apart.
        wait_for(lambda: wine.client_height(app.window) == compact + 120, 20,
                 f"the setup panel to open (the window {compact} pixels high before the click)")
        for keys in (("type", "--delay", "40", "20"), ("key", "Return"), ("type", "--delay", "40", "1.5"),
                     ("key", "Return"), ("type", "--delay", "40", "5"), ("key", "alt+u")):
            app.x("xdotool", *keys)
        day_flag = "0" if time.localtime().tm_mday <= 5 else "1"
        want = {"TimeAllowance": "72000", "TimeEllapsed": "5400", "LastDay": "5", "DayFlag": day_flag}
        # The saves land one value at a time: judged once the last has had its chance.
        try:
            wait_for(lambda: {k: wine.settings().get(k) for k in want} == want, 20, "the typed figures to be stored")
        except Failure:
            pass
        stored = wine.settings()
        check({k: stored.get(k) for k in want} == want, f"Update stored {stored}, want {want} in it")
        wait_for(lambda: wine.client_height(app.window) == compact, 20, "the panel to close after Update")
        check(app.title() == "Vadizi Offline", f"after Update the caption is {app.title()!r}")

        app.x("xdotool", "windowminimize", app.window)
        app.wait_title(lambda t: t == "18:30:00 Online time left", "the minimized caption after Update")

        # A listing that fails: one message, in front of the minimized program,
        # and none more once the service answers again.
        wine.scene("fail 621")
        box = app.wait_box("the message of a failing listing")
        facts = wine.desktop.window_facts(box)
        check(facts.get("title") == "Error" and facts.get("state") == "Normal", f"the message box is {facts}")
        wine.scene(NO_CONNECTION)
        app.close_politely(box)
        wait_for(lambda: box not in wine.desktop.windows_of(app.pid), 20, "the message box to close")
        check(app.message_boxes() == ["Contact the system administrator"],
              f"a failing listing showed the messages {app.message_boxes()}")
        check(app.title() == "18:30:00 Online time left", f"after the message the caption is {app.title()!r}")
        app.close_politely()
        check(app.wait_exit() == 0, "the close did not end the program normally")
        check(wine.settings().get("TimeEllapsed") == "5400", f"the close stored {wine.settings()}")
        log("restored, setup panel by right click, Enter and Alt+U stored, minimized, a listing's failure told, closed")


def alerts():
    """A session in each band of time left: the caption counts, the flash and
    the beep are asked for as the band says, and its end is stored, by a drop
    or by a close during the session."""
    rows = [
        # name, used before, flash, beep, how the session ends
        ("more than an hour left", 0, False, False, "drop"),
        ("the last hour", ALLOWANCE - 1800, True, False, "close"),
        ("the last five minutes", ALLOWANCE - 240, True, True, "drop"),
        ("time exceeded", ALLOWANCE + 100, True, False, "close"),
    ]
    with Wine(*sys.argv[1:4]) as wine:
        wine.install()
        for name, used, flash, beep, end in rows:
            wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed=str(used), CurrentMonth=this_month())
            app = wine.start()
            app.wait_window()
            app.wait_title(lambda t: seconds_left(t) == ALLOWANCE - used, f"{name}: the caption before the session")
            session = Session(wine, app).watch(4)
            adds, removes, bells = session.alerts()
            log(f"{name}: attention asked {adds}, dropped {removes} times; {bells} bells")
            check((adds >= 1 and removes >= 1) if flash else adds == removes == 0,
                  f"{name}: attention asked {adds}, dropped {removes} times")
            check((bells > 0) == beep, f"{name}: {bells} bells")
            if end == "drop":
                wine.scene(NO_CONNECTION)
                wait_for(lambda: wine.settings()["TimeEllapsed"] != str(used), 30, f"{name}: the drop's save")
                counted = session.check_stored(used, time.monotonic(), f"{name}, the drop")
                app.wait_title(lambda t: seconds_left(t) == ALLOWANCE - used - counted,
                               f"{name}: the caption after the drop")
                app.close_politely()
            else:
                app.close_politely()
                check(app.wait_exit() == 0, f"{name}: the close did not end the program normally")
                session.check_stored(used, time.monotonic(), f"{name}, the close")
                wine.scene(NO_CONNECTION)
            check(app.wait_exit() == 0, f"{name}: the program did not end normally")
            stored = wine.settings()
            check(stored.get("TimeAllowance") == str(ALLOWANCE) and stored.get("CurrentMonth") == this_month(),
                  f"{name}: the close stored {stored}")


def ends():
    """A kill of the program's process during a session loses no more than
    what came after the last checkpoint, and the next start reads what it
    saved; the end of the Windows session during a session saves it."""
    used = ALLOWANCE - 1800
    with Wine(*sys.argv[1:4]) as wine:
        wine.install()
        wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed=str(used), CurrentMonth=this_month())
        app = wine.start()
        app.wait_window()
        app.wait_title(lambda t: seconds_left(t) == 1800, "the caption before the session")
        session = Session(wine, app).watch(2)
        wait_for(lambda: wine.settings()["TimeEllapsed"] != str(used), 3 * CHECKPOINT, "the first checkpoint's save")
        session.watch(len(session.titles) + 2)
        app.kill()
        killed_at = time.monotonic()
        wine.scene(NO_CONNECTION)
        saved = session.check_stored(used, killed_at, "the kill", loss=CHECKPOINT)
        check(saved >= CHECKPOINT, f"the checkpoint saved {saved} s of the session, before {CHECKPOINT} were up")

        again = wine.start()
        again.wait_window()
        again.wait_title(lambda t: seconds_left(t) == 1800 - saved, "the caption of the start after the kill")

        # The end of the Windows session, at log-off or shut-down, saves like a close.
        session = Session(wine, again).watch(2)
        wine.must("wineboot", "--end-session", what="end-session")
        check(again.wait_exit() == 0, "the end of the Windows session did not end the program normally")
        ended = session.check_stored(used + saved, time.monotonic(), "the end of the Windows session")

        # The session history, through the program's own export on its standard output.
        rc, out = wine.run("wine", PROGRAM, "--history", what="history")
        check(rc == 0, f"--history ended with {rc}:\n{tail_text(out)}")
        text = out[out.find("period,kind,"):].replace("\r\n", "\n")
        rows = list(csv.DictReader(io.StringIO(text)))
        got = [(r["kind"], r["ended"], int(r["seconds"])) for r in rows]
        log(f"history: {got}")
        check(got == [("correction", "", used), ("session", "killed", saved), ("session", "logged out", ended)],
              f"the history's rows: {got}")
        check(sum(s for _, _, s in got) == int(wine.settings()["TimeEllapsed"]), "the rows do not add up to the store")


def store():
    """A registry that refuses the saves from the start: one message, in front
    of the minimized program; once the registry takes saves again, the close
    stores the figures."""
    with Wine(*sys.argv[1:4]) as wine:
        wine.install()
        holder = wine.start(os.path.join(wine.cross, "vadizi_volatile_key.exe"), r"Software\vadizi")
        wait_for(lambda: "ready" in tail(holder.log_path), 30, "the volatile key")
        app = wine.start()
        app.wait_window()
        box = app.wait_box("the message of the refused saves")
        facts = wine.desktop.window_facts(box)
        check(facts.get("title") == "Vadizi" and facts.get("state") == "Normal", f"the message box is {facts}")
        told = app.message_boxes()
        check(len(told) == 1 and told[0].startswith("Vadizi could not save its figures in the registry key "
                                                    "HKEY_CURRENT_USER\\Software\\vadizi\\Settings: "),
              f"the refused saves were told as {told}")
        check(app.facts().get("state") == "Iconic" and app.title() == "15:00:00 Online time left",
              f"beside the message the program shows {app.facts()}")
        app.close_politely(box)

        holder.kill()
        wine.must("wine", "reg", "delete", r"HKCU\Software\vadizi", "/f", what="heal")
        app.close_politely()
        check(app.wait_exit() == 0, "the close did not end the program normally")
        stored = wine.settings()
        want = {"TimeAllowance": str(ALLOWANCE), "TimeEllapsed": "0", "CurrentMonth": this_month()}
        check({k: stored.get(k) for k in want} == want, f"once the registry took saves, the close stored {stored}")
        check(len(app.message_boxes()) == 1, f"the program told more than once: {app.message_boxes()}")
        log(f"refused saves told once: {told[0].splitlines()[0]}")


def unreadable():
    """A settings key that is there but may not be read: one message, and
    nothing saved over the user's figures, not even by the close; once the
    key may be read again, the next start shows the user's own figures."""
    with Wine(*sys.argv[1:4]) as wine:
        wine.install()
        figures = {"TimeAllowance": "72000", "TimeEllapsed": "600", "LastDay": "0", "DayFlag": "0",
                   "CurrentMonth": this_month()}
        wine.seed(**figures)
        access = os.path.join(wine.cross, "vadizi_key_access.exe")
        key = r"Software\vadizi\Settings"
        wine.must("wine", access, key, "D:(A;;0x0002;;;WD)", what="write-only")
        app = wine.start()
        app.wait_window()
        box = app.wait_box("the message of the unreadable key")
        told = app.message_boxes()
        check(len(told) == 1 and told[0].startswith("Vadizi could not read its figures from the registry key "
                                                    "HKEY_CURRENT_USER\\Software\\vadizi\\Settings: "),
              f"the unreadable key was told as {told}")
        app.close_politely(box)
        app.close_politely()
        check(app.wait_exit() == 0, "the close did not end the program normally")
        check(len(app.message_boxes()) == 1, f"the program told more than once: {app.message_boxes()}")

        wine.must("wine", access, key, "D:(A;;KA;;;WD)", what="open")
        check(wine.settings() == figures, f"the user's figures became {wine.settings()}")
        again = wine.start()
        again.wait_window()
        again.wait_title(lambda t: t == "19:50:00 Online time left", "the user's own time left")
        again.close_politely()
        check(again.wait_exit() == 0, "the second close did not end the program normally")
        check(wine.settings() == figures, f"read again, the close stored {wine.settings()}")
        log(f"unreadable key told once, never written over: {told[0].splitlines()[0]}")



def hang_up_calls(wine):
    try:
        with open(wine.hangup_path + ".calls") as f:
            return [line.split() for line in f.read().splitlines()]
    except FileNotFoundError:
        return []


def hangup():
    """HangUpAtLimit: at the limit the program hangs up through RasHangUpA
    once, waits until the service lets the handle go, and the session ends as
    a drop; a refusal is shown in a message box and not asked again."""
    left = 5
    with Wine(*sys.argv[1:4]) as wine:
        wine.install()
        for case in ("ends", "refused"):
            with open(wine.hangup_path, "w") as f:
                f.write("refuse 5\n" if case == "refused" else "allow\n")
            if os.path.exists(wine.hangup_path + ".calls"):
                os.unlink(wine.hangup_path + ".calls")
            wine.scene(NO_CONNECTION)
            used = ALLOWANCE - left
            wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed=str(used), CurrentMonth=this_month(), HangUpAtLimit="1")
            app = wine.start()
            app.wait_window()
            app.wait_title(lambda t: seconds_left(t) == left, f"{case}: the caption before the session")
            wine.scene(CONNECTED)
            calls = wait_for(lambda: hang_up_calls(wine), 60, f"{case}: RasHangUpA")
            if case == "ends":
                check(calls == [[f"{0x5EED000000000010:x}", "0"]], f"RasHangUpA calls {calls}")
                wait_for(lambda: int(wine.settings()["TimeEllapsed"]) >= ALLOWANCE, 30, "the session stored")
                over = int(wine.settings()["TimeEllapsed"]) - ALLOWANCE
                log(f"the hang-up stored {over} s over the allowance")
                check(0 <= over <= 3, f"the hang-up at the limit stored {over} s over the allowance")
                app.wait_title(lambda t: t == f"00:00:{over:02d} Time Exceeded", "the caption telling why")
                check(app.message_boxes() == [], f"boxes: {app.message_boxes()}")
            else:
                box = app.wait_box("the refusal")
                told = app.message_boxes()
                check(len(told) == 1 and "answered error 5" in told[0] and "RasHangUp" not in told[0],
                      f"the refusal was told as {told}")
                app.close_politely(box)
                app.wait_title(lambda t: (seconds_left(t) or 0) <= -3, "the time over counting")
                check(len(hang_up_calls(wine)) == 1, f"RasHangUpA asked again: {hang_up_calls(wine)}")
                wine.scene(NO_CONNECTION)
            app.close_politely()
            check(app.wait_exit() == 0, f"{case}: the program did not end normally")
        unread_figures(wine)


def unread_figures(wine):
    """Figures stored as REG_DWORD by hand read as no number: one message
    names both, the hang-up never acts on the allowance, and neither the
    checkpoint nor the drop nor the close writes over them."""
    if os.path.exists(wine.hangup_path + ".calls"):
        os.unlink(wine.hangup_path + ".calls")
    with open(wine.hangup_path, "w") as f:
        f.write("allow\n")
    wine.scene(NO_CONNECTION)
    wine.seed(CurrentMonth=this_month(), HangUpAtLimit="1")
    for key, value in (("TimeAllowance", 54000), ("TimeEllapsed", 36000)):
        wine.must("wine", "reg", "add", SETTINGS, "/v", key, "/t", "REG_DWORD", "/d", str(value), "/f", what="dword")
    app = wine.start()
    app.wait_window()
    box = app.wait_box("the message of the figures that did not read")
    told = app.message_boxes()
    check(len(told) == 1 and "could not read the allowance: the stored TimeAllowance" in told[0]
          and "could not read the used time" in told[0],  # Wine's trace cuts a long text short
          f"the figures that did not read were told as {told}")
    app.close_politely(box)
    app.wait_title(lambda t: t == "00:00:00 Time Exceeded", "the caption of figures read as 0")
    wine.scene(CONNECTED)
    # The hang-up comes with the first running tick; the checkpoint at 30 s.
    app.wait_title(lambda t: (seconds_left(t) or 0) <= -(CHECKPOINT + 2), "the time over counting past a checkpoint",
                   limit=CHECKPOINT + 30)
    check(hang_up_calls(wine) == [], f"hung up on an allowance that did not read: {hang_up_calls(wine)}")
    want = {"TimeAllowance": ("REG_DWORD", f"{54000:#x}"), "TimeEllapsed": ("REG_DWORD", f"{36000:#x}")}

    def kept(when):
        stored = wine.reg(SETTINGS)
        check({k: stored.get(k) for k in want} == want, f"{when}, the user's figures became {stored}")

    kept("after the checkpoint")
    wine.scene(NO_CONNECTION)
    time.sleep(3)  # a few ticks for the drop
    kept("after the drop")
    app.close_politely()
    check(app.wait_exit() == 0, "the program did not end normally")
    kept("after the close")
    check(len(app.message_boxes()) == 1, f"the program told more than once: {app.message_boxes()}")
    log(f"REG_DWORD figures told once, never written over, never hung up on")



def chosen():
    """A Connections list (REG_MULTI_SZ) naming the second of two phone-book
    entries: the first, connected alone, is not counted; with both up the
    second is, and the hang-up at the limit ends that one. An element with
    a control character is ignored and told once in a message box."""
    left = 5
    with Wine(*sys.argv[1:4]) as wine:
        wine.install()
        with open(wine.hangup_path, "w") as f:
            f.write("allow\n")
        wine.scene(NO_CONNECTION)
        wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed=str(ALLOWANCE - left), CurrentMonth=this_month(),
                  HangUpAtLimit="1")
        wine.must("wine", "reg", "add", SETTINGS, "/v", "Connections", "/t", "REG_MULTI_SZ", "/d",
                  "Time SIM\\0bad\tname", "/f", what="the list")
        stored = lambda: (wine.reg(SETTINGS) or {}).get("TimeEllapsed", ("", ""))[1]
        app = wine.start()
        app.wait_window()
        box = app.wait_box("the note of the ignored element")
        told = app.message_boxes()
        check(len(told) == 1 and "no connection name" in told[0], f"the note was told as {told}")
        app.close_politely(box)
        app.wait_title(lambda t: seconds_left(t) == left, "the caption before the session")
        wine.scene(f"{CONNECTED}:Home DSL")
        time.sleep(4)
        check(seconds_left(app.title()) == left and hang_up_calls(wine) == [],
              f"the entry not chosen was counted: {app.title()!r}")
        wine.scene(f"{CONNECTED}:Home DSL\n{CONNECTED}:Time SIM")
        calls = wait_for(lambda: hang_up_calls(wine), 60, "RasHangUpA")
        check(calls == [[f"{0x5EED000000000020:x}", "0"]], f"RasHangUpA calls {calls}, not of the second entry")
        wait_for(lambda: stored().isdigit() and int(stored()) >= ALLOWANCE, 30, "the session stored")
        check(len(app.message_boxes()) == 1, f"boxes: {app.message_boxes()}")
        kept = (wine.reg(SETTINGS) or {}).get("Connections", ("", ""))
        check(kept[0] == "REG_MULTI_SZ", f"the list is now {kept}")
        app.close_politely()
        check(app.wait_exit() == 0, "the program did not end normally")


if __name__ == "__main__":
    groups = {"install": install, "window": window, "alerts": alerts, "ends": ends, "store": store,
              "unreadable": unreadable, "hangup": hangup, "chosen": chosen, "copies": copies, "held": held}
    if len(sys.argv) != 5 or sys.argv[4] not in groups:
        sys.exit(__doc__)
    run_main(groups[sys.argv[4]])
