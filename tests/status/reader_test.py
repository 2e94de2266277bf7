"""What `vadizi --status` takes as a running window's word, and how its
`--watch` ends, with the real program: a line only from the process that
holds the single-instance lock now, however its process id has been reused;
nothing but a plain file read, never a wait on a FIFO; the window's text
written at a session's start and end, not at each of its seconds; `--watch` gone with
its reader, and at once when its output is closed or full; and no word on
standard error from Qt where no runtime folder is set.

    reader_test.py <vadizi>
"""

import os
import signal
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import Fixture, check, log, read_line, run_main, settings_text, wait_for

ALLOWANCE = 54000


def seed(dirs, used):
    dirs.write_settings(settings_text({"TimeAllowance": ALLOWANCE, "TimeEllapsed": used, "LastDay": 0,
                                       "DayFlag": 0, "CurrentMonth": time.localtime().tm_mon}))


def plain_env(dirs, runtime=True):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "TZ": os.environ.get("TZ", "UTC")}
    env.update(dirs.env())
    if not runtime:
        del env["XDG_RUNTIME_DIR"]
    env.update({k: os.environ[k] for k in ("ASAN_OPTIONS", "UBSAN_OPTIONS") if k in os.environ})
    return env


def status(fx, dirs, *args, runtime=True):
    """(exit code, stdout, stderr); a run that does not end in 20 s is a fault."""
    try:
        r = subprocess.run([fx.binary, *args], env=plain_env(dirs, runtime), stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=20)
    except subprocess.TimeoutExpired:
        check(False, f"{' '.join(args)} did not end: it waits on something")
    return r.returncode, r.stdout.decode(), r.stderr.decode()


def panel_text(pid):
    """A line as a window of this store publishes it while offline."""
    return (f"vadizi-panel 2\npid={pid}\nonline=0\nallowance={ALLOWANCE}\nused=0\ntime=15:00:00\n"
            "status=Online time left\nforecast=x\n")


def facts_not_frames(fx):
    """A session's seconds move the caption and --status, not the window's text:
    it is written at the session's start and end, not once a second."""
    dirs = fx.dirs("facts")
    seed(dirs, 600)
    program = fx.start(dirs)
    program.wait_window()
    program.wait_title(lambda t: t == "14:50:00 Online time left", 30, "the stored figure in the title")
    panel = os.path.join(dirs.runtime, "vadizi.panel")
    fx.link.set_up(True)
    program.wait_title(lambda t: t not in ("14:50:00 Online time left", "14:49:59 Online time left"), 30,
                       "the session's seconds in the title")
    st = os.stat(panel)
    with open(panel) as f:
        text = f.read()
    check("\nonline=1\n" in text and "\nstart=" in text, f"the session's text: {text!r}")
    titles = {program.title()}
    lines = set()
    while len(titles) < 4:
        lines.add(status(fx, dirs, "--status")[1])
        titles.add(program.title())
        time.sleep(0.2)
    again = os.stat(panel)
    with open(panel) as f:
        check(f.read() == text and (again.st_ino, again.st_mtime_ns) == (st.st_ino, st.st_mtime_ns),
              f"the window wrote its text again while only the seconds moved: titles {sorted(titles)}")
    check(len(lines) >= 3, f"--status did not follow the seconds: {sorted(lines)}")
    fx.link.set_up(False)
    wait_for(lambda: "\nonline=0\n" in open(panel).read(), 30, "the session's end in the text")
    program.close_politely()
    check(program.wait_exit() == 0, f"the window ended with {program.exit_code}")
    log(f"facts, not frames: one text through {len(titles)} captions, --status gave {len(lines)} lines")


def reused_process_id(fx):
    """A killed window's lock and text both name a process that lives, as
    after its id went to another program; that process holds no lock."""
    dirs = fx.dirs("reused")
    seed(dirs, 600)
    program = fx.start(dirs)
    program.wait_window()
    panel = os.path.join(dirs.runtime, "vadizi.panel")
    wait_for(lambda: os.path.exists(panel), 30, "the window's text for panels")
    check(status(fx, dirs, "--status")[:2] == (0, "14:50:00 Online time left\n"), "beside the window")
    program.signal(signal.SIGKILL)
    program.wait_exit()
    other = subprocess.Popen(["sleep", "120"])
    try:
        with open(dirs.lock) as f:
            lock = f.read().split("\n")
        with open(dirs.lock, "w") as f:
            f.write("\n".join([str(other.pid)] + lock[1:]))
        with open(panel) as f:
            text = f.read()
        check(f"pid={program.pid}\n" in text, f"the window's text does not name it: {text!r}")
        with open(panel, "w") as f:
            f.write(text.replace(f"pid={program.pid}\n", f"pid={other.pid}\n"))
        seed(dirs, 1200)  # a change since, by hand: only the store knows it
        got = status(fx, dirs, "--status")
        check(got == (0, "14:40:00 Online time left\n", ""), f"with the id reused --status gave {got}")
    finally:
        other.kill()
        other.wait()
    log("a reused process id: the store's figure, not the dead window's")


def not_a_plain_file(fx):
    """A FIFO, a folder where the text or the lock goes: the store answers, at once."""
    dirs = fx.dirs("fifo")
    seed(dirs, 600)
    panel = os.path.join(dirs.runtime, "vadizi.panel")
    rows = [("a FIFO for the text", lambda: os.mkfifo(panel), None),
            ("a folder for the text", lambda: os.mkdir(panel), None),
            ("a FIFO for the lock", lambda: os.mkfifo(dirs.lock), panel_text(os.getpid()))]
    for what, make, text in rows:
        for path in (panel, dirs.lock):
            if os.path.isdir(path):
                os.rmdir(path)
            elif os.path.lexists(path):
                os.remove(path)
        make()
        if text:
            with open(panel, "w") as f:
                f.write(text)
        for args in (["--status"], ["--status=json"]):
            code, out, err = status(fx, dirs, *args)
            check(code == 0 and err == "" and "14:50:00" in out and out.count("\n") == 1,
                  f"{what}: {args} gave {code} {out!r} {err!r}")
    log(f"not a plain file: {len(rows)} rows answered from the store")


def watch_with(fx, dirs, stdout, preexec=None):
    return subprocess.Popen([fx.binary, "--status", "--watch"], env=plain_env(dirs), stdin=subprocess.DEVNULL,
                            stdout=stdout, stderr=subprocess.PIPE, preexec_fn=preexec)


def ended(proc, what, limit=20):
    """Its exit code once it ends by itself; nothing changes meanwhile, so a
    --watch that waits for the next change never ends."""
    try:
        code = proc.wait(limit)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        check(False, f"--watch ran on {limit} s after {what}")
    err = proc.stderr.read().decode()
    check(code == 1 and err == "", f"after {what} --watch ended with {code}, stderr {err!r}")


def watch_loses_its_reader(fx):
    dirs = fx.dirs("reader")
    seed(dirs, 600)
    # The panel goes: the pipe's far end closes.
    watch = watch_with(fx, dirs, subprocess.PIPE)
    check(read_line(watch) == "14:50:00 Online time left", "--watch's first line")
    watch.stdout.close()
    ended(watch, "its reader went")
    # A reader over a socket, as some panels run it, goes the same way.
    ours, theirs = socket.socketpair()
    watch = watch_with(fx, dirs, theirs.fileno())
    theirs.close()
    ours.settimeout(20)
    check(ours.recv(100).startswith(b"14:50:00"), "--watch's first line on a socket")
    ours.close()
    ended(watch, "its socket's reader went")
    # Closed or full from the start.
    ended(watch_with(fx, dirs, subprocess.DEVNULL, lambda: os.close(1)), "a start with its output closed")
    with open("/dev/full", "wb") as full:
        ended(watch_with(fx, dirs, full), "a start with its output full")
    log("--watch ends with 1 once its reader goes, and with its output closed or full")


def quiet_without_runtime_folder(fx):
    """No XDG_RUNTIME_DIR: the modes take Qt's fallback and say nothing of it."""
    dirs = fx.dirs("quiet")
    seed(dirs, 600)
    for args in (["--status"], ["--status=json"], ["--history"], ["--history=json"]):
        code, out, err = status(fx, dirs, *args, runtime=False)
        check(err == "" and code == 0, f"{args} with no runtime folder: {code} {err!r}")
        if args[0].startswith("--status"):
            check("14:50:00" in out and out.count("\n") == 1, f"{args} with no runtime folder printed {out!r}")
    env = plain_env(dirs, runtime=False)
    watch = subprocess.Popen([fx.binary, "--status", "--watch"], env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        check(read_line(watch) == "14:50:00 Online time left", "--watch with no runtime folder")
    finally:
        watch.send_signal(signal.SIGTERM)
        watch.wait(10)
    err = watch.stderr.read().decode()
    check(err == "", f"--watch with no runtime folder said {err!r}")
    log("no runtime folder: nothing on standard error")


def reader():
    with Fixture(sys.argv[1]) as fx:
        not_a_plain_file(fx)
        watch_loses_its_reader(fx)
        quiet_without_runtime_folder(fx)
        facts_not_frames(fx)
        reused_process_id(fx)


if __name__ == "__main__":
    run_main(reader)
