"""The installer and the uninstaller among several folders and copies, as an
administrator meets them: an upgrade over a running copy starts it again, a
renamed copy kept elsewhere runs on, an install into another folder takes
the registered one's place, and an uninstaller left in a folder that is no
longer the registered one leaves the registered install alone.

    installer_test.py <setup.exe> <cross build of tests/windows/target> <root listener> folders
"""

import os
import shutil
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, here)  # run isolated (-I), the folder itself is not on the path
from vadizi_harness import check, log, run_main, wait_for
from wine_rig import FOLDER, PROGRAM, RUN, SHORTCUT, this_month, UNINSTALL, Wine

# No blank: /D= and _?= take no quotes, and Wine quotes an argument with one.
OTHER = r"C:\OtherVadizi"
STALE = r"C:\StaleVadizi"
WORK = r"C:\Tools\work.exe"


def registered(wine):
    listed = {k: v for k, (_, v) in (wine.reg(UNINSTALL) or {}).items()}
    run = {k: v for k, (_, v) in (wine.reg(RUN) or {}).items()}
    return listed.get("InstallLocation"), run.get("Vadizi")


def folders():
    with Wine(*sys.argv[1:4]) as wine:
        wine.install()
        wine.seed(TimeAllowance="3600", TimeEllapsed="100", CurrentMonth=this_month())
        os.makedirs(os.path.dirname(wine.unix(WORK)), exist_ok=True)
        shutil.copy(wine.unix(PROGRAM), wine.unix(WORK))
        first = wine.start()
        first.wait_window()
        renamed = wine.start(WORK)
        renamed.wait_window()

        # An upgrade in place: the copy of the file it replaces is closed and
        # started again; the renamed one is no copy of it.
        wine.install()
        first.wait_exit()
        again = wine.find("vadizi.exe")
        check(again.pid != first.pid, "the upgrade did not start the closed copy again")
        check(renamed.alive(), "the upgrade closed a renamed copy kept elsewhere")

        # Into another folder: the registered one's program goes, the new one is registered.
        stale = wine.unix(STALE)
        os.makedirs(stale)
        shutil.copy(os.path.join(wine.unix(FOLDER), "uninstall.exe"), stale)
        wine.install(f"/D={OTHER}")
        again.wait_exit()
        check(not os.path.exists(wine.unix(PROGRAM)), f"the install into {OTHER} left {PROGRAM}")
        check(registered(wine) == (OTHER, f'"{OTHER}\\vadizi.exe"'), f"registered: {registered(wine)}")
        moved = wine.find("vadizi.exe")
        check(renamed.alive(), "the install into another folder closed the renamed copy")

        # An uninstaller of a folder no longer registered removes nothing of the
        # registered install. Run in place (_?=), it is done when it returns (a
        # copy of itself in the temporary folder would go on after it, on a
        # loaded machine for longer than any wait); the stale folder's own
        # program file, not running, going shows that it ran to its end.
        shutil.copy(wine.unix(OTHER + r"\vadizi.exe"), stale)
        wine.must("wine", STALE + r"\uninstall.exe", "/S", "_?=" + STALE, what="the stale uninstaller")
        check(not os.path.exists(os.path.join(stale, "vadizi.exe")), f"the stale uninstaller left {STALE}\\vadizi.exe")
        check(registered(wine) == (OTHER, f'"{OTHER}\\vadizi.exe"'), f"the stale uninstaller left {registered(wine)}")
        check(os.path.exists(wine.unix(SHORTCUT)), "the stale uninstaller removed the Start-menu entry")
        check(moved.alive() and renamed.alive(), "the stale uninstaller closed a copy of another folder")

        # The registered one's own uninstaller removes all of it, and closes only its own copy.
        wine.must("wine", OTHER + r"\uninstall.exe", "/S", what="the uninstaller")
        wait_for(lambda: not os.path.exists(wine.unix(OTHER)), 60, f"{OTHER} to go")
        check(registered(wine) == (None, None), f"the uninstall left {registered(wine)}")
        check(not os.path.exists(wine.unix(SHORTCUT)), "the uninstall left the Start-menu entry")
        check(renamed.alive(), "the uninstall closed the renamed copy")
        renamed.close_politely()
        renamed.wait_exit()
        log("upgraded in place and started again, moved, a stale uninstaller harmless, a renamed copy untouched")


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[4] != "folders":
        sys.exit(__doc__)
    run_main(folders)
