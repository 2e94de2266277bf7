"""The settings folder refuses every save for a while: read-only to the user
who runs the program, or on a full disk. The program must start, apply the
new month's reset in memory, count a session, report each failed save on
standard error with the file and the reason, change nothing on disk, and
store the right figures with the first saves once the folder takes them.

    store_faults_test.py <vadizi> read-only|full
"""

import errno
import os
import pwd
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import (Fixture, Skip, check, connect_window_after_link_up, counted, last_tick_window, log,
                            parse_title, run_main, settings_group, settings_text, wait_for)

USED = 5000


class ReadOnly:
    """The folder and the file belong to root; the program runs as nobody."""
    reason = "the file is not writable"
    mounts = False

    def prepare(self, fx):
        try:
            nobody = pwd.getpwnam("nobody")
        except KeyError:
            raise Skip("no user nobody to run the program as")
        self.user = (nobody.pw_uid, nobody.pw_gid)
        dirs = fx.dirs("user", *self.user)
        os.chown(dirs.config, 0, 0)
        os.chmod(dirs.config, 0o755)
        return dirs

    def seeded(self, dirs):
        os.chmod(dirs.settings, 0o644)

    def heal(self, dirs):
        for path in (dirs.config, dirs.settings):
            os.chown(path, *self.user)


class Full:
    """The folder is a small tmpfs of its own, filled up."""
    reason = "No space left on device"
    mounts = True
    user = None

    def prepare(self, fx):
        dirs = fx.dirs("user")
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k,mode=0755", "vadizi-full", dirs.config], check=True)
        self.filler = os.path.join(dirs.config, "filler")
        return dirs

    def seeded(self, dirs):
        fd = os.open(self.filler, os.O_WRONLY | os.O_CREAT, 0o644)
        try:
            while os.write(fd, b"\0" * 512):
                pass
        except OSError as e:
            check(e.errno == errno.ENOSPC, f"filling the tmpfs: {e}")
        finally:
            os.close(fd)

    def heal(self, dirs):
        os.remove(self.filler)


def store_faults():
    binary, row = sys.argv[1], sys.argv[2]
    fault = {"read-only": ReadOnly, "full": Full}[row]()
    with Fixture(binary, mounts=fault.mounts) as fx:
        dirs = fault.prepare(fx)
        month = time.localtime().tm_mon
        stored_month = month % 12 + 1
        # A hand-edited header left unclosed: the file still reads, with a
        # format error that must not hide the refusals nor fake new ones.
        dirs.write_settings(settings_text({"TimeAllowance": 54000, "TimeEllapsed": USED, "LastDay": 0,
                                           "DayFlag": 1, "CurrentMonth": stored_month}) + b"[Unclosed\n")
        fault.seeded(dirs)
        before = dirs.read_settings()

        p = fx.start(dirs, user=fault.user)
        p.wait_window()
        check(p.title() == "15:00:00 Online time left",
              f"a new month began with {p.title()!r}; its reset should hold in memory")
        # The new month's reset: three saves, each refused and reported.
        start_saves = [("TimeEllapsed", "0"), ("CurrentMonth", str(month)), ("DayFlag", "0")]
        wait_for(lambda: len(p.save_reports()) >= 3, 30, "the reports of the reset's saves")
        check([r[:2] for r in p.save_reports()[:3]] == start_saves, f"reports at start:\n{p.stderr()}")

        # A session long enough for a checkpoint, which is refused too.
        connect = connect_window_after_link_up(*fx.link.set_up(True))
        checkpoint = wait_for(lambda: [r for r in p.save_reports()[3:] if r[:2] != ("TimeEllapsed", "0")
                                       and r[0] == "TimeEllapsed"], 90, "a refused checkpoint")[0]
        seen = time.monotonic()
        most = counted(connect, (seen, seen), 0)[1]
        check(30 <= int(checkpoint[1]) <= most, f"checkpoint {checkpoint[1]} after at most {most} s of session")
        left = parse_title(p.title())
        check(left is not None and left[1] == "Online time left" and 54000 - left[0] >= 30,
              f"the session is not counted on screen: {p.title()!r}")
        check(p.alive(), "the program died while its saves were refused")
        check(dirs.read_settings() == before, "the settings file changed while it could not be written")
        reports = p.save_reports()
        for key, text, path, reason in reports:
            check(path == dirs.settings and reason == fault.reason,
                  f"the report of {key}={text} names {path!r} and {reason!r}")
        log(f"{row}: {len(reports)} refused saves reported, e.g. {p.stderr().splitlines()[0]!r}")

        # The folder takes saves again: the drop's save stores the session.
        fault.heal(dirs)
        last = last_tick_window(*fx.link.set_up(False))
        fewest, most = counted(connect, last, p.shown_used(54000, last[1]) - USED)
        stored = wait_for(lambda: (lambda v: v if v.get("TimeEllapsed") not in (None, str(USED)) else None)(
            settings_group(dirs.read_settings())), 30, "the drop's save")
        used = int(stored["TimeEllapsed"])
        check(fewest <= used <= most, f"the drop stored {used}, not {fewest}..{most}")
        check(len(p.save_reports()) == len(reports), f"a save failed after the folder was healed:\n{p.stderr()}")

        p.close_politely()
        check(p.wait_exit() == 0, f"the close ended with {p.exit_code}:\n{p.stderr()}")
        final = settings_group(dirs.read_settings())
        want = {"TimeAllowance": "54000", "TimeEllapsed": str(used), "LastDay": "0", "DayFlag": "0",
                "CurrentMonth": str(month)}
        check(final == want, f"after the close the file holds {final}, not {want}")
        check(len(p.save_reports()) == len(reports), f"a save failed after the folder was healed:\n{p.stderr()}")
        log(f"{row}: file after the close: {dirs.read_settings()!r}")
        log(f"{row}: the session's {used} s (allowed {fewest}..{most}) and the new month stored once writable")


if __name__ == "__main__":
    run_main(store_faults)
