"""A settings file that is there but that the user who runs the program may
not read (owned by root, mode 000, in the user's own folder, so that a save
could still replace it). The program must say so once, count a session, write
nothing over the file, and once the file can be read again take up its
figures with the session added.

    unreadable_store_test.py <vadizi>
"""

import os
import pwd
import stat
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import (Fixture, Skip, check, connect_window_after_link_up, counted, hold_session, last_tick_window,
                            log, parse_title, run_main, settings_group, settings_text, wait_for)

ALLOWANCE = 36000
USED = 5000


def unreadable_store():
    try:
        nobody = pwd.getpwnam("nobody")
    except KeyError:
        raise Skip("no user nobody to run the program as")
    user = (nobody.pw_uid, nobody.pw_gid)
    with Fixture(sys.argv[1]) as fx:
        dirs = fx.dirs("user", *user)
        month = time.localtime().tm_mon
        dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": USED, "LastDay": 0,
                                           "DayFlag": 0, "CurrentMonth": month}))
        before = dirs.read_settings()
        os.chmod(dirs.settings, 0)

        p = fx.start(dirs, user=user)
        p.wait_window()
        told = lambda: [line for line in p.stderr().splitlines() if line.startswith("vadizi: could not read")]
        wait_for(told, 30, "the program telling that it cannot read its settings")
        check(told()[0].startswith(f"vadizi: could not read {dirs.settings}: "), f"it said {told()[0]!r}")

        connect = connect_window_after_link_up(*fx.link.set_up(True))
        start = parse_title(p.title())
        p.wait_title(lambda t: parse_title(t) is not None and start is not None
                     and parse_title(t) != start, 30, "the caption counting")
        hold_session(connect)
        last = last_tick_window(*fx.link.set_up(False))
        # The program holds no figure of the file: what it showed is counted
        # from its caption when the session began.
        fewest, most = counted(connect, last, p.shown_used(start[0], last[1]) if start else 0)
        time.sleep(2)
        check(p.alive(), f"the program ended with {p.proc.returncode}")
        check(stat.S_IMODE(os.stat(dirs.settings).st_mode) == 0 and read_as_root(dirs) == before,
              "the unreadable settings file was written over")
        check(len(told()) == 1 and not p.save_reports(), f"told more than once:\n{p.stderr()}")

        # Readable again: the next retry takes up its figures and adds the session.
        os.chmod(dirs.settings, 0o644)
        os.chown(dirs.settings, *user)
        stored = wait_for(lambda: (lambda v: v if v.get("TimeEllapsed") != str(USED) else None)(
            settings_group(dirs.read_settings())), 45, "the figures taken up once readable")
        used = int(stored["TimeEllapsed"])
        check(fewest <= used - USED <= most, f"stored {used}, not {USED} + {fewest}..{most}")
        check(stored.get("TimeAllowance") == str(ALLOWANCE), f"the allowance went to {stored.get('TimeAllowance')}")
        p.wait_title(lambda t: parse_title(t) == (ALLOWANCE - used, "Online time left"), 10,
                     "the caption showing the file's figures")

        p.close_politely()
        check(p.wait_exit() == 0, f"the close ended with {p.exit_code}:\n{p.stderr()}")
        final = settings_group(dirs.read_settings())
        want = {"TimeAllowance": str(ALLOWANCE), "TimeEllapsed": str(used), "LastDay": "0", "DayFlag": "0",
                "CurrentMonth": str(month)}
        check(final == want, f"after the close the file holds {final}, not {want}")
        check(len(told()) == 1 and not p.save_reports(), f"a save failed once readable:\n{p.stderr()}")
        log(f"the session's {used - USED} s (allowed {fewest}..{most}) added to the file's {USED} once readable")


def read_as_root(dirs):
    with open(dirs.settings, "rb") as f:
        return f.read()


if __name__ == "__main__":
    run_main(unreadable_store)
