"""The installed Windows program over registry values no writer of its own
leaves: a month, a day or a flag of another type or past any figure's
length, options an administrator's .reg file writes as REG_DWORD, a list of
connections too large to read, names in another case; a second start
while the running copy shows a modal box; a local application-data folder
past MAX_PATH. The values are written byte for
byte by a helper program, the rest is seen from outside as installed_test.py
sees it.

    stored_values_test.py <setup.exe> <cross build of tests/windows/target> <root listener> types|forward|longpath
"""

import os
import re
import struct
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, here)  # run isolated (-I), the folder itself is not on the path
from vadizi_harness import check, log, run_main, wait_for
from wine_rig import ALLOWANCE, CONNECTED, NO_CONNECTION, seconds_left, SETTINGS, this_month, Wine

REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_MULTI_SZ = 1, 2, 4, 7


def raw(wine, name, kind, data):
    """One value of the settings key, exactly these bytes of this type."""
    path = os.path.join(wine.workdir, "value.bin")
    with open(path, "wb") as f:
        f.write(data)
    wine.must("wine", os.path.join(wine.cross, "vadizi_raw_value.exe"), r"Software\vadizi\Settings", name,
              str(kind), "Z:" + path, what=f"the raw {name}")


def text(value):
    return (value + "\0").encode("utf-16-le")


def hang_up_calls(wine):
    try:
        with open(wine.hangup_path + ".calls") as f:
            return f.read().split()
    except FileNotFoundError:
        return []


def months(wine):
    """A month that does not read starts no period: the used time stays, the
    close writes none of the month back, and one message names it."""
    rows = [("a REG_DWORD of this month", REG_DWORD, struct.pack("<I", int(this_month()))),
            ("an unexpanded REG_EXPAND_SZ", REG_EXPAND_SZ, text("%ALLOW%")),
            ("a text of 5000 characters", REG_SZ, text("1" * 5000))]
    for what, kind, data in rows:
        wine.seed(TimeAllowance="3600", TimeEllapsed="1000", LastDay="0", DayFlag="0")
        raw(wine, "CurrentMonth", kind, data)
        stored = wine.reg(SETTINGS)["CurrentMonth"]
        app = wine.start()
        app.wait_window()
        box = app.wait_box(f"{what}: the message of the month")
        told = app.message_boxes()
        check(len(told) == 1 and "could not read the account period: the stored CurrentMonth" in told[0],
              f"{what}: told as {told}")
        app.close_politely(box)
        app.wait_title(lambda t: t == "00:43:20 Online time left", f"{what}: the used time kept")
        app.close_politely()
        check(app.wait_exit() == 0, f"{what}: the program did not end normally")
        after = wine.reg(SETTINGS)
        check(after["CurrentMonth"] == stored and after["TimeEllapsed"] == ("REG_SZ", "1000"),
              f"{what}: the close left {after}")
        check(len(app.message_boxes()) == 1, f"{what}: told more than once: {app.message_boxes()}")
    log("a month of another type, unexpanded or too long: told once, nothing reset or written")


def options(wine):
    """HangUpAtLimit and BillingIncrement as REG_DWORD 1 and 60: the first
    second of a session is charged a minute, which is past the 30 s left,
    and the program hangs up; nothing is told."""
    with open(wine.hangup_path, "w") as f:
        f.write("allow\n")
    wine.scene(NO_CONNECTION)
    wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed=str(ALLOWANCE - 30), CurrentMonth=this_month())
    raw(wine, "HangUpAtLimit", REG_DWORD, struct.pack("<I", 1))
    raw(wine, "BillingIncrement", REG_DWORD, struct.pack("<I", 60))
    app = wine.start()
    app.wait_window()
    app.wait_title(lambda t: seconds_left(t) == 30, "the caption before the session")
    wine.scene(CONNECTED)
    wait_for(lambda: hang_up_calls(wine), 30, "the hang-up of a minute charged past the allowance")
    wine.scene(NO_CONNECTION)
    app.wait_title(lambda t: seconds_left(t) == -30, "the minute charged")
    app.close_politely()
    check(app.wait_exit() == 0, "the program did not end normally")
    check(app.message_boxes() == [], f"boxes: {app.message_boxes()}")
    after = wine.reg(SETTINGS)
    check(after["HangUpAtLimit"] == ("REG_DWORD", "0x1") and after["BillingIncrement"] == ("REG_DWORD", "0x3c"),
          f"the options became {after}")
    log("REG_DWORD options read as their numbers: a minute charged, hung up")


def connections(wine):
    """A list past the bound of a list is told once and counts nothing; a
    list naming an entry in another case counts it."""
    for what, setup, counted in (("a list of 3 MB", "huge", False), ("a name in another case", "home dsl", True)):
        wine.scene(NO_CONNECTION)
        wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed="1000", CurrentMonth=this_month())
        if setup == "huge":
            names = "".join(f"Entry {i:06d} " + "x" * 110 + "\0" for i in range(13000)) + "\0"
            raw(wine, "Connections", REG_MULTI_SZ, names.encode("utf-16-le"))
        else:
            raw(wine, "Connections", REG_MULTI_SZ, (setup + "\0\0").encode("utf-16-le"))
        app = wine.start()
        app.wait_window()
        if not counted:
            box = app.wait_box(f"{what}: the message of the list")
            told = app.message_boxes()
            check(len(told) == 1 and "could not read the list of connections to count" in told[0],
                  f"{what}: told as {told}")
            app.close_politely(box)
        left = ALLOWANCE - 1000
        app.wait_title(lambda t: seconds_left(t) == left, f"{what}: the caption before the session")
        wine.scene(f"{CONNECTED}:Home DSL")
        if counted:
            app.wait_title(lambda t: (seconds_left(t) or left) <= left - 3, f"{what}: the session counted")
        else:
            time.sleep(5)
            check(seconds_left(app.title()) == left, f"{what}: counted: {app.title()!r}")
        wine.scene(NO_CONNECTION)
        app.close_politely()
        check(app.wait_exit() == 0, f"{what}: the program did not end normally")
        check(len(app.message_boxes()) == (0 if counted else 1), f"{what}: boxes {app.message_boxes()}")
    log("a list too large told once and nothing counted; a name in another case counted")


def types():
    with Wine(*sys.argv[1:4]) as wine:
        wine.install()
        months(wine)
        options(wine)
        connections(wine)


def active_window(wine):
    out = wine.desktop.xprop("-root", "_NET_ACTIVE_WINDOW")
    m = re.search(r"window id # (0x[0-9a-fA-F]+)", out)
    return int(m.group(1), 16) if m else None


def forward():
    """A second start while the running copy shows a message box: the
    request to come forward is not lost in the box's own loop; the window is
    restored and the box is the active window."""
    with Wine(*sys.argv[1:4]) as wine:
        wine.install()
        wine.seed(TimeAllowance="3600", TimeEllapsed="1000", LastDay="0", DayFlag="0", CurrentMonth=this_month())
        raw(wine, "TimeEllapsed", REG_DWORD, struct.pack("<I", 1000))
        first = wine.start()
        first.wait_window()
        box = first.wait_box("the message of the used time")
        check(first.facts().get("state") == "Iconic", f"the first copy is not minimized: {first.facts()}")
        second = wine.start()
        refusal = second.wait_window()
        wait_for(second.message_boxes, 20, "the second copy's message box to be traced")
        first.wait_title(lambda t: t == "Vadizi Offline", "the window restored during the message box")
        wait_for(lambda: first.facts().get("state") == "Normal", 20, "the window's restored state")
        second.close_politely(refusal)
        check(second.wait_exit() != 0, "the refused second copy did not end with a failure")
        wait_for(lambda: active_window(wine) == int(box, 16), 20, "the message box to be the active window")
        first.close_politely(box)
        first.close_politely()
        check(first.wait_exit() == 0, "the program did not end normally")
        log("a second start during a message box: the window restored, the box active")


def long_folder():
    """A local application-data folder of 290 characters, past MAX_PATH."""
    return "C:\\users\\" + "\\".join(f"a-rather-long-folder-name-{i:02d}" for i in range(10))


def long_paths():
    """A %LOCALAPPDATA% past MAX_PATH: the history is written there and read
    back by --history; where it cannot be read, --history names the path and
    ends with 1."""
    with Wine(*sys.argv[1:4]) as wine:
        wine.install()
        folder = long_folder()
        check(len(folder) >= 260, f"the folder is only {len(folder)} characters")
        # Wine takes a process's environment from here, over what Unix gave it.
        wine.must("wine", "reg", "add", r"HKCU\Volatile Environment", "/v", "LOCALAPPDATA", "/d", folder, "/f",
                  what="the long folder")
        history = os.path.join(wine.unix(folder), "Vadizi", "history.csv")
        wine.scene(NO_CONNECTION)
        wine.seed(TimeAllowance=str(ALLOWANCE), TimeEllapsed="0", CurrentMonth=this_month())
        app = wine.start()
        app.wait_window()
        wine.scene(CONNECTED)
        app.wait_title(lambda t: (seconds_left(t) or ALLOWANCE) <= ALLOWANCE - 3, "the session counted")
        wine.scene(NO_CONNECTION)
        wait_for(lambda: os.path.exists(history), 30, f"the history at {history}")
        app.close_politely()
        check(app.wait_exit() == 0, "the program did not end normally")
        rc, out, err = wine.command("--history")
        check(rc == 0 and len(out.strip().splitlines()) >= 2, f"--history ended with {rc}, printed {out!r} {err!r}")
        os.unlink(history)
        os.mkdir(history)  # there, and no file to read
        rc, out, err = wine.command("--history")
        check(rc == 1, f"--history of a history it cannot read ended with {rc}, printed {out!r} {err!r}")
        check("a-rather-long-folder-name-09\\Vadizi\\history.csv" in err, f"the report does not name the path: {err!r}")
        log(f"a {len(folder)}-character folder: the history written and read; unreadable, named and exit 1")


if __name__ == "__main__":
    groups = {"types": types, "forward": forward, "longpath": long_paths}
    if len(sys.argv) != 5 or sys.argv[4] not in groups:
        sys.exit(__doc__)
    run_main(groups[sys.argv[4]])
