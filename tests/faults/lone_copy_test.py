"""One running copy and one history per store, wherever the user's folders
fall short, and whatever the program is named.

lock: a runtime folder that cannot be made, with Qt's fallback for it
another user's: the lock goes beside the settings file, so a second copy
is still refused; with no folder at all to take the lock, the program says
so and does not start.

places: a FIFO or a folder where the runtime folder's lock goes is an
unusable place, met at once: the lock goes beside the settings file and a
second copy is refused; and a runtime folder removed and made again under a
running copy (a log-out of another session of the same user) still leaves
a second copy refused.

renamed: a copy of the program named `work` keeps its own settings file,
and so its own history, panel line and lock beside them: a session of it
goes into no other copy's history, and `--history` of each sums to its own
store.

    lone_copy_test.py <vadizi> lock|places|renamed
"""

import csv
import io
import os
import pwd
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import (Fixture, Skip, check, connect_window_after_link_up, counted, last_tick_window, log,
                            read_bytes, run_main, settings_group, settings_text, wait_for)

USED = 700
HEADER = b"period,kind,start,end,seconds,connection,ended,used_before,used_after\n"


def ended_or_told(fx, program):
    """Waits for `program` to end on its own or after its message is
    dismissed, as a user would; returns its exit code."""
    how = wait_for(lambda: "ended" if not program.alive() else
                   ("told" if fx.desktop.windows_of(program.pid) else None), 60, "the copy to end or show its message")
    if how == "told":
        program.window = fx.desktop.windows_of(program.pid)[0]
        title = fx.desktop.window_facts(program.window).get("title") or ""
        check("Online time left" not in title, f"the copy opened a main window: {title!r}")
        program.close_politely()
    return program.wait_exit()


def lock():
    try:
        nobody = pwd.getpwnam("nobody")
    except KeyError:
        raise Skip("no user nobody to run the program as")
    user = (nobody.pw_uid, nobody.pw_gid)
    with Fixture(sys.argv[1], link=False) as fx:
        dirs = fx.dirs("user", *user)
        dirs.write_settings(settings_text({"TimeAllowance": 54000, "TimeEllapsed": USED,
                                           "CurrentMonth": time.localtime().tm_mon}))
        os.chown(dirs.settings, *user)
        # The runtime folder's parent is root's, and so is Qt's fallback in the temporary folder.
        tmp = os.path.join(fx.workdir, "tmp")
        os.makedirs(os.path.join(tmp, f"runtime-{nobody.pw_name}"), mode=0o700)
        os.chmod(tmp, 0o1777)
        env = {"XDG_RUNTIME_DIR": os.path.join(fx.workdir, "root-only", "run"), "TMPDIR": tmp}

        first = fx.start(dirs, env, user=user)
        first.wait_window()
        beside = os.path.join(dirs.config, "vadizi.lock")
        check(os.path.exists(beside), f"no lock beside the settings file; it said:\n{first.stderr()}")
        second = fx.start(dirs, env, user=user)
        code = ended_or_told(fx, second)
        check(code != 0 and "already running" in second.stderr(),
              f"a second copy without a runtime folder ended with {code}:\n{second.stderr()}")
        check(first.alive(), "the first copy died")
        first.close_politely()
        check(first.wait_exit() == 0, f"the first copy ended with {first.exit_code}:\n{first.stderr()}")
        check(not os.path.exists(beside), "the lock beside the settings file outlived its copy")
        log(f"no runtime folder: the second copy ended with {code}, the lock was {beside}")

        # Nor can the settings folder hold it: the program says so and does not start.
        before = dirs.read_settings()
        os.chown(dirs.config, 0, 0)
        os.chmod(dirs.config, 0o755)
        lone = fx.start(dirs, env, user=user)
        code = ended_or_told(fx, lone)
        said = [line for line in lone.stderr().splitlines() if "does not start" in line]
        check(code != 0 and len(said) == 1 and beside in said[0],
              f"with no folder for the lock it ended with {code}:\n{lone.stderr()}")
        check(dirs.read_settings() == before, "the copy that did not start touched the store")
        log(f"no folder at all: ended with {code}: {said[0]}")

        # The reasons are the user's language too.
        locpath = os.path.join(fx.workdir, "locales")
        os.makedirs(locpath, mode=0o755)
        try:
            subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(locpath, "de_DE.UTF-8")],
                           check=True, capture_output=True, timeout=120)
        except FileNotFoundError:
            raise Skip("localedef is missing (the locales package, tools/deps test)") from None
        german = fx.start(dirs, dict(env, LANG="de_DE.UTF-8", LOCPATH=locpath), user=user)
        code = ended_or_told(fx, german)
        told = german.stderr()
        check(code != 0 and f"{beside}: Zugriff verweigert" in told and "permission denied" not in told,
              f"in German, with no folder for the lock it ended with {code}:\n{told}")
        log("no folder at all, in German: the reason is told in German")


def refused_beside(fx, dirs, first, what):
    """A second start beside the running `first` ends without touching the store."""
    before = dirs.read_settings()
    second = fx.start(dirs)
    code = ended_or_told(fx, second)
    check(code != 0 and "already running" in second.stderr(),
          f"{what}: a second copy ended with {code}:\n{second.stderr()}")
    check(dirs.read_settings() == before, f"{what}: the second copy touched the store")
    check(first.alive(), f"{what}: the first copy died")


def places():
    with Fixture(sys.argv[1], link=False) as fx:
        for what, make in (("a FIFO", os.mkfifo), ("a folder", os.mkdir)):
            dirs = fx.dirs(what.split()[-1])
            dirs.write_settings(settings_text({"TimeAllowance": 54000, "TimeEllapsed": USED,
                                               "CurrentMonth": time.localtime().tm_mon}))
            make(dirs.lock)
            first = fx.start(dirs)
            first.wait_window()
            beside = os.path.join(dirs.config, "vadizi.lock")
            check(os.path.isfile(beside), f"{what} at the lock: none beside the settings file:\n{first.stderr()}")
            refused_beside(fx, dirs, first, what)
            first.close_politely()
            check(first.wait_exit() == 0, f"{what} at the lock: the copy ended with {first.exit_code}")
            check(not os.path.exists(beside), f"{what} at the lock: the lock beside the settings outlived its copy")
            check(os.path.exists(dirs.lock) and not os.path.isfile(dirs.lock), f"{what} at the lock was replaced")
            log(f"{what} where the lock goes: the lock went beside the settings file, a second copy was refused")

        dirs = fx.dirs("removed")
        dirs.write_settings(settings_text({"TimeAllowance": 54000, "TimeEllapsed": USED,
                                           "CurrentMonth": time.localtime().tm_mon}))
        first = fx.start(dirs)
        first.wait_window()
        shutil.rmtree(dirs.runtime)
        refused_beside(fx, dirs, first, "runtime folder removed")
        os.makedirs(dirs.runtime, 0o700, exist_ok=True)
        refused_beside(fx, dirs, first, "runtime folder made again")
        first.close_politely()
        check(first.wait_exit() == 0, f"the copy whose runtime folder went ended with {first.exit_code}")
        again = fx.start(dirs)
        again.wait_window()
        again.close_politely()
        check(again.wait_exit() == 0, f"the start after it ended with {again.exit_code}:\n{again.stderr()}")
        log("runtime folder removed and made again: a second copy was refused both times, the next start ran")


def history_of(dirs, name):
    return os.path.join(dirs.home, ".local", "state", name, "history.csv")


def used_of(path):
    return int(settings_group(read_bytes(path)).get("TimeEllapsed", "-1"))


def exported(binary, dirs):
    env = dict(dirs.env(), PATH=os.environ.get("PATH", "/usr/bin:/bin"))
    done = subprocess.run([binary, "--history"], env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    check(done.returncode == 0, f"{binary} --history ended with {done.returncode}: {done.stderr.decode()}")
    return list(csv.DictReader(io.StringIO(done.stdout.decode())))


def renamed():
    with Fixture(sys.argv[1]) as fx:
        dirs = fx.dirs("user")
        month = time.localtime().tm_mon
        dirs.write_settings(settings_text({"TimeAllowance": 54000, "TimeEllapsed": 100, "CurrentMonth": month}))
        # The first copy's history, which adds up to its store.
        first_history = history_of(dirs, "vadizi")
        os.makedirs(os.path.dirname(first_history))
        kept = HEADER + (f"{time.strftime('%Y-%m')}-01,correction,{time.strftime('%Y-%m-%dT08:00:00+00:00')},"
                         f"{time.strftime('%Y-%m-%dT08:00:00+00:00')},100,,,0,100\n").encode()
        with open(first_history, "wb") as f:
            f.write(kept)
        work = os.path.join(fx.workdir, "bin", "work")
        os.makedirs(os.path.dirname(work))
        shutil.copy2(fx.binary, work)
        work_settings = os.path.join(dirs.config, "work.conf")
        with open(work_settings, "wb") as f:
            f.write(settings_text({"TimeAllowance": 54000, "TimeEllapsed": USED, "CurrentMonth": month}))

        p = fx.start(dirs, binary=work)
        p.wait_window()
        connect = connect_window_after_link_up(*fx.link.set_up(True))
        time.sleep(4)
        last = last_tick_window(*fx.link.set_up(False))
        wait_for(lambda: used_of(work_settings) > USED, 30, "the drop's save")
        fewest, most = counted(connect, last, p.shown_used(54000, last[1]) - USED)
        p.close_politely()
        check(p.wait_exit() == 0, f"work ended with {p.exit_code}:\n{p.stderr()}")
        used = used_of(work_settings)
        check(fewest <= used - USED <= most, f"work counted {used - USED} s, not {fewest}..{most}")

        check(read_bytes(first_history) == kept, f"work wrote into vadizi's history:\n{read_bytes(first_history)!r}")
        check(used_of(dirs.settings) == 100, "work touched vadizi's store")
        rows = exported(work, dirs)
        kinds = [r["kind"] for r in rows]
        check(kinds == ["correction", "session"] and sum(int(r["seconds"]) for r in rows) == used,
              f"work's history is {rows}, its store holds {used}")
        check(os.path.exists(history_of(dirs, "work")), "work's history is not where its name puts it")
        theirs = exported(fx.binary, dirs)
        check(sum(int(r["seconds"]) for r in theirs) == 100, f"vadizi's history is {theirs}")
        log(f"work: its own history {kinds} adding up to {used} s; vadizi's left as it was")


if __name__ == "__main__":
    run_main({"lock": lock, "places": places, "renamed": renamed}[sys.argv[2]])
