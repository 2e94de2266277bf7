"""Runs the real vadizi program the way a user meets it and watches it from
outside: a network namespace of the test's own with a PPP-type link in it, a
virtual X server with a window manager, user folders of the test's own, the
settings file on disk, the window's title and state through X properties.

Python's standard library only; the tests run under Debian's /usr/bin/python3
in isolated mode.
"""

import ctypes
import errno
import fcntl
import glob
import os
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback

# The counting rules and the settings file's text live beside this file; the
# tests take them from here.
from vadizi_settings import KEYS, parse_whole, read_bytes, settings_group, settings_text  # noqa: F401
from vadizi_counts import (CHECKPOINT, LOAD_SLACK, RATE_SESSION, TICK, TICK_SLACK,  # noqa: F401
                           connect_window_after_link_up, connect_window_after_start, counted, hold_session,
                           last_tick_window)

SKIP_CODE = 77


class Skip(Exception):
    """The machine cannot run the test; not a failure."""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def log(*parts):
    print(*parts, flush=True)


def run_main(test):
    """Runs test(), turning Skip into CTest's skip code and Failure into 1."""
    try:
        test()
    except Skip as why:
        log(f"SKIP: {why}")
        sys.exit(SKIP_CODE)
    except Failure as why:
        log(f"FAIL: {why}")
        sys.exit(1)
    except Exception:
        traceback.print_exc()
        sys.exit(1)
    log("PASS")


def wait_for(predicate, limit, what, step=0.02):
    """Polls until predicate() gives something true. The limit only bounds a
    program that never gets there; no test measures how fast it does."""
    deadline = time.monotonic() + limit
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"gave up waiting for {what} after {limit} s")
        time.sleep(step)


# Namespaces ---------------------------------------------------------------

CLONE_NEWNS = 0x00020000
CLONE_NEWNET = 0x40000000
_libc = ctypes.CDLL(None, use_errno=True)


def enter_private_namespaces(mounts=False):
    """Moves this process, and so every process it starts, into a network
    namespace of its own (and a mount namespace, for tests that mount). Call
    before any thread starts: unshare refuses a threaded process."""
    if os.geteuid() != 0:
        raise Skip("needs root for a network namespace of its own")
    if not os.path.exists("/dev/net/tun"):
        raise Skip("/dev/net/tun is missing")
    flags = CLONE_NEWNET | (CLONE_NEWNS if mounts else 0)
    if _libc.unshare(flags) != 0:
        e = ctypes.get_errno()
        if e == errno.EPERM:
            raise Skip("unshare: not permitted here (needs CAP_SYS_ADMIN)")
        raise OSError(e, f"unshare: {os.strerror(e)}")
    if mounts:
        # Mounts made from here on stay in this namespace.
        subprocess.run(["mount", "--make-rprivate", "/"], check=True)


# A PPP-type link ------------------------------------------------------------

TUNSETIFF = 0x400454CA
TUNSETLINK = 0x400454CD
IFF_TUN = 0x0001
IFF_NO_PI = 0x1000
ARPHRD_PPP = 512
SIOCGIFFLAGS = 0x8913
SIOCSIFFLAGS = 0x8914
IFF_UP = 0x1
IFF_RUNNING = 0x40
_IFREQ = "16sH22x"


class PppLink:
    """A tun device of link type PPP, as a dial-up daemon makes one. It has
    carrier while this object holds its descriptor, so it runs when up."""

    def __init__(self, name="ppp0"):
        self.name = name
        self._fd = os.open("/dev/net/tun", os.O_RDWR | os.O_CLOEXEC)
        fcntl.ioctl(self._fd, TUNSETIFF, struct.pack(_IFREQ, name.encode(), IFF_TUN | IFF_NO_PI))
        fcntl.ioctl(self._fd, TUNSETLINK, ARPHRD_PPP)
        self._sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.up = False

    def flags(self):
        reply = fcntl.ioctl(self._sock, SIOCGIFFLAGS, struct.pack(_IFREQ, self.name.encode(), 0))
        return struct.unpack(_IFREQ, reply)[1]

    def set_up(self, up):
        """Returns (before, after): the moments around the change as the
        kernel reports it to a reader. Up counts once the link runs (the
        kernel's link watch sets that a little later); down is at once."""
        before = time.monotonic()
        flags = self.flags()
        flags = (flags | IFF_UP) if up else (flags & ~IFF_UP)
        fcntl.ioctl(self._sock, SIOCSIFFLAGS, struct.pack(_IFREQ, self.name.encode(), flags))
        want = IFF_UP | IFF_RUNNING if up else 0
        wait_for(lambda: (self.flags() & (IFF_UP | IFF_RUNNING)) == want, 10,
                 f"{self.name} {'running' if up else 'down'}", step=0.002)
        self.up = up
        return before, time.monotonic()

    def close(self):
        self._sock.close()
        os.close(self._fd)


# User folders -----------------------------------------------------------------

class UserDirs:
    """HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR of one user of the program."""

    def __init__(self, root, uid=None, gid=None):
        self.root = root
        self.home = os.path.join(root, "home")
        self.config = os.path.join(root, "config")
        self.runtime = os.path.join(root, "run")
        for d in (self.root, self.home, self.config, self.runtime):
            os.makedirs(d, exist_ok=True)
        os.chmod(self.root, 0o755)
        os.chmod(self.runtime, 0o700)
        if uid is not None:
            for d in (self.home, self.config, self.runtime):
                os.chown(d, uid, gid)
        self.settings = os.path.join(self.config, "vadizi.conf")
        self.lock = os.path.join(self.runtime, "vadizi.lock")

    def env(self):
        return {
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            # Bus addresses where none listens, unless a test gives its own:
            # without a session bus address Qt would have a bus started for the
            # display, and the default system bus is the host's, whose
            # NetworkManager may run a modem connection of its own.
            "DBUS_SESSION_BUS_ADDRESS": f"unix:path={os.path.join(self.runtime, 'no-bus')}",
            "DBUS_SYSTEM_BUS_ADDRESS": f"unix:path={os.path.join(self.runtime, 'no-system-bus')}",
        }

    def write_settings(self, data):
        with open(self.settings, "wb") as f:
            f.write(data)

    def read_settings(self):
        return read_bytes(self.settings)


# The desktop ---------------------------------------------------------------

XVFB_SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "xvfb-server")


class Desktop:
    """A virtual X server with the openbox window manager."""

    def __init__(self, workdir):
        for tool in ("Xvfb", "openbox", "xprop", "wmctrl"):
            if shutil.which(tool) is None:
                raise Skip(f"{tool} is not installed (tools/deps test)")
        self._procs = []
        self._logs = workdir
        # A desktop that fails half-way is stopped here: no caller holds it yet.
        try:
            self._start(workdir)
        except BaseException:
            self.close()
            raise

    def _start(self, workdir):
        server = subprocess.Popen(
            [XVFB_SERVER, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            stdout=subprocess.PIPE, stderr=open(os.path.join(workdir, "xvfb.log"), "wb"))
        self._procs.append(server)
        number = server.stdout.readline().decode().strip()
        server.stdout.close()
        if not number.isdigit():
            raise Failure(f"Xvfb did not start; {self._log_tails()}")
        self.display = f":{number}"
        home = os.path.join(workdir, "wm-home")
        os.makedirs(home, exist_ok=True)
        wm = subprocess.Popen(
            ["openbox"], env=self.env({"HOME": home}), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(workdir, "openbox.log"), "wb"))
        self._procs.append(wm)
        # A failure quotes what the server and the window manager said.
        try:
            wait_for(lambda: wm.poll() is not None
                     or "window id" in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK"), 60,
                     "the window manager")
        except Failure as e:
            raise Failure(f"{e}; {self._log_tails()}") from None
        if wm.poll() is not None:
            raise Failure(f"openbox ended before it took the screen; {self._log_tails()}")
        self._wait_until_windows_are_managed(workdir)

    def _wait_until_windows_are_managed(self, workdir):
        """openbox names itself on the root before its start-up is over, and a
        window mapped in between is left unmanaged for good (no frame, never in
        the client list). A throw-away window that the window manager takes
        tells that it is past that point."""
        for attempt in range(5):
            probe = subprocess.Popen(["xmessage", "-name", "wm-probe", "-geometry", "+0+0", "."],
                                     env=self.env(), stdout=subprocess.DEVNULL,
                                     stderr=open(os.path.join(workdir, "wm-probe.log"), "ab"))
            try:
                def managed():
                    return any("wm-probe" in self.xprop("-id", w, "WM_CLASS") for w in self.clients())
                wait_for(managed, 5, "the window manager to take a window")
                return
            except Failure:
                log(f"the window manager left a window alone at its start; trying again ({attempt + 1})")
            finally:
                probe.terminate()
                probe.wait()
        raise Failure(f"openbox takes no window; {self._log_tails()}")

    def _log_tails(self):
        tails = []
        for name in sorted(os.listdir(self._logs)):
            if name.endswith(".log"):
                with open(os.path.join(self._logs, name), "rb") as f:
                    tails.append(f"{name}: {f.read()[-600:].decode(errors='replace').strip()!r}")
        return "; ".join(tails)

    def env(self, extra=None):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": self.display,
               "LANG": "C.UTF-8", "TZ": os.environ.get("TZ", "UTC")}
        env.update(extra or {})
        return env

    def x(self, *args):
        try:
            r = subprocess.run(list(args), env=self.env(), capture_output=True, text=True, timeout=20)
        except subprocess.TimeoutExpired:
            return ""
        return r.stdout if r.returncode == 0 else ""

    def xprop(self, *args):
        return self.x("xprop", *args)

    def clients(self):
        out = self.xprop("-root", "-notype", "_NET_CLIENT_LIST")
        return re.findall(r"0x[0-9a-f]+", out.split(":", 1)[-1]) if "#" in out else []

    def window_facts(self, win):
        """{'pid', 'title', 'state'} of one managed window; missing keys when
        the window is gone or has not set them."""
        out = self.xprop("-id", win, "-notype", "_NET_WM_PID", "_NET_WM_NAME", "WM_STATE")
        facts = {}
        m = re.search(r"^_NET_WM_PID = (\d+)$", out, re.M)
        if m:
            facts["pid"] = int(m.group(1))
        m = re.search(r'^_NET_WM_NAME = "(.*)"$', out, re.M)
        if m:
            facts["title"] = m.group(1)
        m = re.search(r"window state: (\w+)", out)
        if m:
            facts["state"] = m.group(1)
        return facts

    def windows_of(self, pid):
        return [w for w in self.clients() if self.window_facts(w).get("pid") == pid]

    def close(self):
        stop_processes(self._procs)


def stop_processes(procs):
    """Ends servers started in order, the last started first."""
    for p in reversed(procs):
        p.terminate()
    for p in procs:
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


# libfaketime ----------------------------------------------------------------

def faketime_library():
    """The multi-threaded variant of libfaketime (Qt runs threads)."""
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketimeMT.so.1"))
    if not found:
        raise Skip("libfaketime is not installed (package faketime, tools/deps test)")
    return found[0]


def faketime_env(start):
    """Environment that starts the program's wall clock at `start`
    ("YYYY-MM-DD hh:mm:ss", local time) and lets it run on. The monotonic
    and boot-time clocks stay real: the session is timed on the former."""
    return {"LD_PRELOAD": faketime_library(), "FAKETIME": f"@{start}",
            "FAKETIME_DONT_FAKE_MONOTONIC": "1"}


def faketime_from(path):
    """Environment whose clocks, the monotonic ones included, take their
    offset from the file at `path` at every reading: set_clocks() moves them
    all at once, as a sleep moves a counter that runs on through it."""
    return {"LD_PRELOAD": faketime_library(), "FAKETIME_TIMESTAMP_FILE": path, "FAKETIME_NO_CACHE": "1"}


def set_clocks(path, when):
    """A libfaketime time ("@YYYY-MM-DD hh:mm:ss" runs on from there) swapped in whole."""
    with open(path + ".new", "w") as f:
        f.write(when + "\n")
    os.replace(path + ".new", path)


# The program ----------------------------------------------------------------

SAVE_REPORT = re.compile(r"^vadizi: could not save (\w+)=(.*) to (.+): (.+)$")


def sanitizer_first(binary, preload):
    """A preload list for `binary` with the address sanitizer's runtime first
    where the binary links it, as that runtime demands; otherwise as given."""
    try:
        listing = subprocess.run(["ldd", binary], capture_output=True, text=True, timeout=30).stdout
    except (OSError, subprocess.SubprocessError):
        return preload
    m = re.search(r"^\s*libasan\.so\S*\s*=>\s*(\S+)", listing, re.M)
    return f"{m.group(1)} {preload}" if m else preload


class Program:
    """One run of vadizi, from start to exit."""

    def __init__(self, fixture, binary, dirs, extra_env=None, user=None, name="vadizi"):
        self.fixture = fixture
        self.desktop = fixture.desktop
        self.dirs = dirs
        self.window = None
        self.exit_code = None
        self.exited_at = None
        self.ready_at = None
        fixture.runs += 1
        self.stderr_path = os.path.join(fixture.workdir, f"{name}-{fixture.runs}.stderr")
        env = self.desktop.env(dirs.env())
        # A sanitizer build of the program runs with the sanitizers' settings of the test run.
        env.update({k: os.environ[k] for k in ("ASAN_OPTIONS", "UBSAN_OPTIONS") if k in os.environ})
        env.update(extra_env or {})
        env = {k: v for k, v in env.items() if v is not None}  # None: left out altogether
        if env.get("LD_PRELOAD"):
            env["LD_PRELOAD"] = sanitizer_first(binary, env["LD_PRELOAD"])
        command = [binary]
        if user is not None:
            command = ["setpriv", f"--reuid={user[0]}", f"--regid={user[1]}", "--clear-groups", binary]
        self.started_at = time.monotonic()
        self.proc = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=open(self.stderr_path, "wb"))
        self.pid = self.proc.pid

    def alive(self):
        return self.proc.poll() is None

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def save_reports(self):
        """Failed-save reports, as (key, text, file, reason); any other
        stderr line is left out."""
        return [m.groups() for m in map(SAVE_REPORT.match, self.stderr().splitlines()) if m]

    def wait_window(self, limit=60):
        """Waits for the program's managed window with a title; returns its id
        and notes the moment it was seen."""
        def found():
            if not self.alive():
                raise Failure(f"vadizi ended with {self.proc.returncode} before its window came:\n{self.stderr()}")
            for w in self.desktop.windows_of(self.pid):
                if self.desktop.window_facts(w).get("title"):
                    return w
            return None
        try:
            self.window = wait_for(found, limit, "the vadizi window", step=0.05)
        except Failure as e:
            raise Failure(f"{e}; its windows: {self.desktop.windows_of(self.pid)}; it said:\n{self.stderr()}") from None
        self.ready_at = time.monotonic()
        self._captions = CaptionLog(self)
        return self.window

    def title(self):
        return self.desktop.window_facts(self.window).get("title")

    def state(self):
        return self.desktop.window_facts(self.window).get("state")

    def wait_title(self, predicate, limit, what):
        return wait_for(lambda: (lambda t: t if t and predicate(t) else None)(self.title()), limit, what, 0.05)

    def close_politely(self):
        """The window manager's close (the title bar's close button): it sends
        the window WM_DELETE_WINDOW."""
        subprocess.run(["wmctrl", "-i", "-c", self.window], env=self.desktop.env(), check=True, timeout=20)

    def signal(self, number):
        os.kill(self.pid, number)

    def wait_exit(self, limit=30):
        try:
            self.exit_code = self.proc.wait(limit)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise Failure(f"vadizi did not end within {limit} s:\n{self.stderr()}")
        self.exited_at = time.monotonic()
        return self.exit_code

    def stop(self):
        if self.alive():
            self.proc.kill()
            self.proc.wait()

    def shown_used(self, allowance, until):
        """The most used time (allowance less the time left) that the
        program's minimized caption showed up to the monotonic moment
        `until`: what it has counted by then, and so at least what its next
        save of the used time stores."""
        return allowance - self._captions.least_left(until, allowance)


class CaptionLog(threading.Thread):
    """Reads a running program's minimized caption over and over, each reading
    with the moments around it: what the program showed it had counted, which
    no load on the machine can make it forget."""

    def __init__(self, program):
        super().__init__(daemon=True)
        self.program = program
        self.readings = []          # (before, after, seconds left: negative once over)
        self.start()

    def run(self):
        while self.program.alive():
            before = time.monotonic()
            shown = parse_title(self.program.title())
            if shown is not None:
                left = shown[0] if shown[1] == "Online time left" else -shown[0]
                self.readings.append((before, time.monotonic(), left))
            time.sleep(0.05)

    def least_left(self, until, otherwise):
        return min((left for at, _, left in list(self.readings) if at <= until), default=otherwise)


class Fixture:
    """The namespaces, a scratch folder, the desktop and the link shared by
    one test's runs of the program. Use as a context manager."""

    def __init__(self, binary, mounts=False, link=True):
        self.binary = os.path.abspath(binary)
        check(os.access(self.binary, os.X_OK), f"no program at {self.binary}")
        enter_private_namespaces(mounts)
        self.workdir = tempfile.mkdtemp(prefix="vadizi-test-")
        os.chmod(self.workdir, 0o755)
        self.runs = 0
        self.programs = []
        self.desktop = None
        self.link = None
        try:
            self.desktop = Desktop(self.workdir)
            if link:
                self.link = PppLink()
        except BaseException:
            self.close()
            raise

    def dirs(self, name, uid=None, gid=None):
        return UserDirs(os.path.join(self.workdir, name), uid, gid)

    def start(self, dirs, extra_env=None, user=None, binary=None):
        p = Program(self, binary or self.binary, dirs, extra_env, user)
        self.programs.append(p)
        return p

    def close(self):
        for p in self.programs:
            p.stop()
        if self.link:
            self.link.close()
        if self.desktop:
            self.desktop.close()
        if os.environ.get("VADIZI_KEEP_TEST_DIR"):
            log(f"kept {self.workdir}")
        else:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


def parse_title(title):
    """(seconds, status) of a minimized window's title "hh:mm:ss status"."""
    m = re.fullmatch(r"(\d+):(\d\d):(\d\d) (Online time left|Time Exceeded)", title or "")
    if not m:
        return None
    h, mi, s = (int(x) for x in m.groups()[:3])
    return h * 3600 + mi * 60 + s, m.group(4)


def time_left(text):
    """The seconds of a caption or status line that gives time left; a
    failure for any other text."""
    parsed = parse_title(text)
    check(parsed is not None and parsed[1] == "Online time left", f"not a time left: {text!r}")
    return parsed[0]


def read_line(proc, limit=30):
    """The next line a process writes to its piped standard output, within
    `limit` seconds: what `--watch` prints, read as it comes."""
    deadline = time.monotonic() + limit
    line = b""
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([proc.stdout], [], [], left)[0]:
            raise Failure(f"--watch printed no line within {limit} s (so far {line!r})")
        chunk = os.read(proc.stdout.fileno(), 1)
        if not chunk:
            said = f": {proc.stderr.read()!r}" if proc.stderr else ""
            raise Failure(f"--watch ended with {proc.wait()}{said}")
        line += chunk
    return line.decode()[:-1]


def drain_lines(proc):
    """The lines a process has written to its piped standard output and no
    one has read yet, taken without waiting for a new one: what `--watch`
    printed while the test looked elsewhere."""
    lines = []
    while select.select([proc.stdout], [], [], 0)[0]:
        lines.append(read_line(proc, 5))
    return lines
