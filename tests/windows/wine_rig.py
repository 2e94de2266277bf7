"""The Windows program under Wine, as the installed-program tests drive it:
a fresh 64-bit Wine prefix of the test's own with the installer run silently
in it, the installed vadizi.exe started on a virtual X server with openbox,
and everything read from outside: window captions and states through X
properties, the mouse and keyboard through xdotool, the figures through
`wine reg query`, the title-bar flash and the beep through a listener on the
root window, the message boxes' texts through Wine's trace of them. The
dial-up state comes from the stand-in service library in the prefix's system
folder, steered by a scene file the tests rewrite while the program runs.
A session watched from its caption (`Session`) is here too.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import (Desktop, Failure, Skip, check, log, parse_title, wait_for)

SETTINGS = r"HKCU\Software\vadizi\Settings"
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vadizi"
RUN = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
FOLDER = r"C:\Program Files\Vadizi"
PROGRAM = FOLDER + r"\vadizi.exe"
UNINSTALLER = FOLDER + r"\uninstall.exe"
SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Vadizi.lnk"
ALLOWANCE = 54000
CHECKPOINT = 30

URGENT = 33
USAGE = ("Usage: vadizi.exe [--status[=json] [--watch] | --history[=json] [--period=all] | --add-time=HOURS | --help | --version]")

CONNECTED = "8192"
NO_CONNECTION = ""

# What a program built for every Windows since XP may import: libraries
# that come with the system, never a compiler's runtime beside the program.
SYSTEM_DLLS = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
               "msvcrt.dll", "oleacc.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
               "uxtheme.dll", "version.dll", "winmm.dll"}


def this_month():
    return str(time.localtime().tm_mon)


def seconds_left(title):
    """The time left in a minimized caption, negative when over; None for any other caption."""
    parsed = parse_title(title)
    if not parsed:
        return None
    seconds, status = parsed
    return seconds if status == "Online time left" else -seconds


def tail(path, size=1500):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return "(none)"
    lines = [l for l in data.decode(errors="replace").splitlines()
             if "wine32 is missing" not in l and not l.startswith(("multiarch", "execute", "apt-get"))]
    return "\n".join(lines)[-size:].strip() or "(empty)"


class Listener:
    """The root-window listener: attention requests per window and bells."""

    def __init__(self, binary, desktop, workdir):
        self.path = os.path.join(workdir, "listener.out")
        self.proc = subprocess.Popen([os.path.abspath(binary)], env=desktop.env(), stdin=subprocess.DEVNULL,
                                     stdout=open(self.path, "wb"), stderr=subprocess.STDOUT)
        wait_for(lambda: self.proc.poll() is not None or self.lines()[:1] == ["ready"], 30, "the root listener")
        check(self.proc.poll() is None, f"the root listener ended: {tail(self.path)}")

    def lines(self):
        with open(self.path, "rb") as f:
            return f.read().decode().splitlines()

    def mark(self):
        return len(self.lines())

    def since(self, mark, window):
        """(attention added, attention removed, bells) since the mark, for one window."""
        adds = removes = bells = 0
        for line in self.lines()[mark:]:
            parts = line.split()
            if parts[0] == "attention" and int(parts[1], 16) == int(window, 16):
                adds += parts[2] == "add"
                removes += parts[2] == "remove"
            bells += parts[0] == "bell"
        return adds, removes, bells

    def close(self):
        self.proc.kill()
        self.proc.wait()


class App:
    """One run of a Windows program under Wine, started by the test or found by its window."""

    def __init__(self, wine, pid, proc=None, log_path=None):
        self.wine = wine
        self.pid = pid
        self.proc = proc
        self.log_path = log_path
        self.window = None

    def alive(self):
        if self.proc is not None:
            return self.proc.poll() is None
        return os.path.exists(f"/proc/{self.pid}")

    def facts(self):
        return self.wine.desktop.window_facts(self.window) if self.window else {}

    def title(self):
        return self.facts().get("title")

    def wait_window(self, limit=60):
        def found():
            if not self.alive():
                code = self.proc.poll() if self.proc is not None else None
                raise Failure(f"the program ended (exit code {code}) before its window came; its log:\n"
                              f"{tail(self.log_path)}")
            for w in self.wine.desktop.windows_of(self.pid):
                if self.wine.desktop.window_facts(w).get("title"):
                    return w
            return None
        self.window = wait_for(found, limit, "the program's window", step=0.05)
        return self.window

    def wait_box(self, what):
        """A further window of the program: a message box."""
        return wait_for(lambda: next((w for w in self.wine.desktop.windows_of(self.pid) if w != self.window), None),
                        30, what)

    def wait_title(self, predicate, what, limit=30):
        try:
            return wait_for(lambda: (lambda t: t if t is not None and predicate(t) else None)(self.title()),
                            limit, what, step=0.05)
        except Failure as e:
            raise Failure(f"{e}; the caption is {self.title()!r}") from None

    def message_boxes(self):
        """The texts of the message boxes it opened, as Wine traces them."""
        with open(self.log_path, "rb") as f:
            text = f.read().decode(errors="replace")
        escapes = {"n": "\n", "t": "\t"}
        return [re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(1)), quoted)
                for quoted in re.findall(r'trace:msgbox:MSGBOX_OnInit L"(.*)"', text)]

    def x(self, *args):
        subprocess.run(list(args), env=self.wine.desktop.env(), check=True, timeout=20,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close_politely(self, window=None):
        """The title bar's close button: the window manager's WM_DELETE_WINDOW."""
        self.x("wmctrl", "-i", "-c", window or self.window)

    def wait_exit(self, limit=30):
        """The exit code, or None for a program found by its window."""
        try:
            wait_for(lambda: not self.alive(), limit, "the program to end")
        except Failure as e:
            raise Failure(f"{e}; its log:\n{tail(self.log_path)}") from None
        return self.proc.returncode if self.proc is not None else None

    def kill(self):
        os.kill(self.pid, signal.SIGKILL)
        self.wait_exit()


class Wine:
    """A fresh 64-bit Wine prefix of the test's own, on a desktop of its own."""

    def __init__(self, setup, cross, listener, trace=""):
        self.trace = trace
        self.setup = os.path.abspath(setup)
        self.cross = os.path.abspath(cross)
        check(os.path.isfile(self.setup), f"no installer at {self.setup}")
        for tool in ("wine", "wineserver", "wineboot", "xdotool", "xwininfo"):
            if shutil.which(tool) is None:
                raise Skip(f"{tool} is not installed (tools/deps test)")
        os.environ.setdefault("TZ", "UTC")
        time.tzset()
        self.workdir = tempfile.mkdtemp(prefix="vadizi-wine-")
        self.prefix = os.path.join(self.workdir, "prefix")
        self.scene_path = os.path.join(self.workdir, "scene")
        self.hangup_path = os.path.join(self.workdir, "hangup")
        self.runs = 0
        self.apps = []
        self.desktop = None
        self.listener = None
        for d in ("home", "tmp"):
            os.makedirs(os.path.join(self.workdir, d))
        # A restore that openbox animates moves the window for a while after
        # Wine has restored it, under a pointer already placed.
        rc = os.path.join(self.workdir, "wm-home", ".config", "openbox", "rc.xml")
        os.makedirs(os.path.dirname(rc))
        with open(rc, "w") as f:
            f.write('<?xml version="1.0"?>\n<openbox_config xmlns="http://openbox.org/3.4/rc">'
                    '<theme><animateIconify>no</animateIconify></theme></openbox_config>\n')
        try:
            self.desktop = Desktop(self.workdir)
            self.scene(NO_CONNECTION)
            # Created without a display: the session's desktop process starts
            # with the next server, which sees the display.
            self.run("wineboot", "-i", display=False)
            self.run("wineserver", "-k", display=False)
            shutil.copy(os.path.join(self.cross, "full", "rasapi32.dll"),
                        self.unix(r"C:\windows\system32\rasapi32.dll"))
            self.listener = Listener(listener, self.desktop, self.workdir)
        except BaseException:
            self.close()
            raise

    def env(self, display=True):
        env = self.desktop.env({
            "HOME": os.path.join(self.workdir, "home"),
            # Wine's server keeps its socket under TMPDIR: here it goes with the rest.
            "TMPDIR": os.path.join(self.workdir, "tmp"),
            "WINEPREFIX": self.prefix,
            "WINEARCH": "win64",
            # Message boxes traced, nothing else; no Mono or Gecko installers, no
            # menu entries in the test's home; the service library from the system folder.
            "WINEDEBUG": "-all,+msgbox" + self.trace,
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d;rasapi32=n",
            "VADIZI_RAS_SCENE": "Z:" + self.scene_path,
            "VADIZI_RAS_HANGUP": "Z:" + self.hangup_path,
        })
        if not display:
            del env["DISPLAY"]
        return env

    def unix(self, path):
        check(path[:3].upper() == "C:\\", f"{path} is not on drive C")
        return os.path.join(self.prefix, "drive_c", *path[3:].split("\\"))

    def log_file(self, what):
        self.runs += 1
        return os.path.join(self.workdir, f"{self.runs:02d}-{what}.log")

    def run(self, *args, display=True, what=None, limit=120):
        """Runs a Wine command to its end; (exit code, output). Wine's server
        outlives its clients and holds what they inherited, so the output goes
        to a file, never to a pipe."""
        path = self.log_file(what or os.path.basename(args[0]))
        with open(path, "wb") as out:
            try:
                rc = subprocess.run(list(args), env=self.env(display), stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=out, timeout=limit).returncode
            except subprocess.TimeoutExpired:
                raise Failure(f"{' '.join(args)} did not end within {limit} s:\n{tail(path)}") from None
        with open(path, "rb") as f:
            return rc, f.read().decode(errors="replace")

    def command(self, *args, program=PROGRAM):
        """The installed program run to its end with these arguments, its
        output and errors apart: (exit code, output, errors)."""
        out_path, err_path = self.log_file("command.out"), self.log_file("command.err")
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            try:
                rc = subprocess.run(["wine", program, *args], env=self.env(), stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=err, timeout=120).returncode
            except subprocess.TimeoutExpired:
                raise Failure(f"{PROGRAM} {' '.join(args)} did not end within 120 s:\n{tail(out_path)}") from None
        texts = []
        for path in (out_path, err_path):
            with open(path, "rb") as f:
                texts.append(f.read().decode(errors="replace"))
        return rc, texts[0], texts[1]

    def must(self, *args, **kw):
        rc, out = self.run(*args, **kw)
        check(rc == 0, f"{' '.join(args)} ended with {rc}:\n{tail_text(out)}")
        return out

    def reg(self, key):
        """{name: (type, data)} of one registry key, or None when it is not there."""
        # Now and then, beside a program that is being killed or a session
        # that is ending, a reg client ends with 1 and says nothing at all:
        # that is no answer about the key, so it is asked again.
        for _ in range(4):
            rc, out = self.run("wine", "reg", "query", key, what="reg")
            if rc == 0 or out.strip():
                break
            time.sleep(0.5)
        if rc != 0:
            check("unable to find" in out.lower(), f"reg query {key} ended with {rc}:\n{tail_text(out)}")
            return None
        values = {}
        for line in out.splitlines():
            m = re.fullmatch(r"    (.+?)    (REG_\w+)    ?(.*)", line.rstrip("\r"))
            if m:
                values[m.group(1)] = (m.group(2), m.group(3))
        return values

    def settings(self):
        """The stored figures as texts, checked to be REG_SZ values."""
        values = self.reg(SETTINGS) or {}
        wrong = {k: t for k, (t, _) in values.items() if t != "REG_SZ"}
        check(not wrong, f"settings stored as other types than REG_SZ: {wrong}")
        return {k: v for k, (_, v) in values.items()}

    def seed(self, **values):
        """The settings key holding exactly these values."""
        path = os.path.join(self.workdir, "seed.reg")
        key = "HKEY_CURRENT_USER" + SETTINGS[4:]
        lines = ["REGEDIT4", "", f"[-{key}]", "", f"[{key}]"] + [f'"{k}"="{v}"' for k, v in values.items()]
        with open(path, "w") as f:
            f.write("\r\n".join(lines) + "\r\n")
        self.must("wine", "reg", "import", "Z:" + path, what="seed")
        check(self.settings() == {k: str(v) for k, v in values.items()}, f"the seeded store reads {self.settings()}")

    def scene(self, text):
        """What the stand-in service lists from its next listing on, swapped in
        whole; returns a moment before any listing can see it."""
        with open(self.scene_path + ".new", "w") as f:
            f.write(text + "\n")
        before = time.monotonic()
        os.replace(self.scene_path + ".new", self.scene_path)
        return before

    def install(self, *options):
        self.must("wine", self.setup, "/S", *options, what="setup")

    def start(self, path=PROGRAM, *args):
        log_path = self.log_file(re.split(r"[\\/]", path)[-1])
        proc = subprocess.Popen(["wine", path, *args], env=self.env(), stdin=subprocess.DEVNULL,
                                stdout=open(log_path, "wb"), stderr=subprocess.STDOUT)
        app = App(self, proc.pid, proc, log_path)
        self.apps.append(app)
        return app

    def find(self, wm_class, limit=60):
        """A program started some other way, by the class Wine gives its
        windows (the executable's name)."""
        def found():
            for w in self.desktop.clients():
                out = self.desktop.xprop("-id", w, "WM_CLASS")
                facts = self.desktop.window_facts(w)
                if f'"{wm_class}"' in out and facts.get("title") and "pid" in facts:
                    return w, facts["pid"]
            return None
        window, pid = wait_for(found, limit, f"a window of {wm_class}", step=0.1)
        app = App(self, pid, log_path=os.path.join(self.workdir, "none"))
        app.window = window
        self.apps.append(app)
        return app

    def client_height(self, window):
        out = self.desktop.x("xwininfo", "-id", window)
        m = re.search(r"^\s*Height: (\d+)$", out, re.M)
        return int(m.group(1)) if m else None

    def logs(self):
        names = sorted(n for n in os.listdir(self.workdir) if n.endswith((".log", ".out")))
        return "\n".join(f"--- {n}:\n{tail(os.path.join(self.workdir, n), 800)}" for n in names[-8:])

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        """A failure quotes the last logs; the prefix's processes and the desktop end."""
        try:
            if isinstance(error, Failure):
                raise Failure(f"{error}\n{self.logs()}") from None
        finally:
            self.close()

    def close(self):
        for app in self.apps:
            if app.alive():
                os.kill(app.pid, signal.SIGKILL)
        if self.listener:
            self.listener.close()
        if self.desktop:
            subprocess.run(["wineserver", "-k"], env=self.env(), stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            self.desktop.close()
        if os.environ.get("VADIZI_KEEP_TEST_DIR"):
            log(f"kept {self.workdir}")
        else:
            shutil.rmtree(self.workdir, ignore_errors=True)


def tail_text(text, size=1500):
    return text[-size:].strip() or "(no output)"


# The checks -------------------------------------------------------------------

def imports_only_system_dlls(wine):
    """Returns why it could not look, or None: the checks after it still run."""
    objdump = shutil.which("x86_64-w64-mingw32-objdump")
    if objdump is None:
        return "x86_64-w64-mingw32-objdump is missing (binutils-mingw-w64-x86-64, tools/deps test)"
    out = subprocess.run([objdump, "-p", wine.unix(PROGRAM)], capture_output=True, text=True, check=True).stdout
    dlls = {name.lower() for name in re.findall(r"^\s*DLL Name: (\S+)$", out, re.M)}
    check("kernel32.dll" in dlls and "user32.dll" in dlls, f"objdump found no imports to judge: {sorted(dlls)}")
    check(dlls <= SYSTEM_DLLS, f"vadizi.exe imports DLLs that do not come with Windows: {sorted(dlls - SYSTEM_DLLS)}")
    log(f"imports: {', '.join(sorted(dlls))}")
    return None


def installed_as_listed(wine, autostart):
    """The files, the Start-menu entry, the uninstall registration and the
    start at log-on, as an install leaves them."""
    for path in (PROGRAM, UNINSTALLER, SHORTCUT):
        check(os.path.isfile(wine.unix(path)), f"the install left no {path}")
    with open(wine.unix(SHORTCUT), "rb") as f:
        check(PROGRAM.encode() in f.read(), f"the Start-menu entry does not point at {PROGRAM}")
    version = re.search(r"vadizi-(.+)-setup\.exe$", wine.setup).group(1)
    listed = {k: v for k, (_, v) in (wine.reg(UNINSTALL) or {}).items()}
    for name, want in (("DisplayName", "Vadizi"), ("DisplayVersion", version), ("InstallLocation", FOLDER),
                       ("UninstallString", f'"{UNINSTALLER}"'), ("QuietUninstallString", f'"{UNINSTALLER}" /S')):
        check(listed.get(name) == want, f"the uninstall registration has {name}={listed.get(name)!r}, want {want!r}")
    run = {k: v for k, (_, v) in (wine.reg(RUN) or {}).items()}
    want = f'"{PROGRAM}"' if autostart else None
    check(run.get("Vadizi") == want, f"the start at log-on is {run.get('Vadizi')!r}, want {want!r}")


def refuses_second_copy(wine, first):
    stored = wine.settings()
    check(first.facts().get("state") == "Iconic", f"the first copy is not minimized: {first.facts()}")
    second = wine.start()
    box = second.wait_window()
    check(seconds_left(wine.desktop.window_facts(box).get("title")) is None,
          f"the second copy opened a main window: {wine.desktop.window_facts(box)}")
    wait_for(second.message_boxes, 20, "the second copy's message box to be traced")
    check(second.message_boxes() == ["Vadizi is already running."],
          f"the second copy's message boxes said {second.message_boxes()}")
    # Besides its message, the second start brings the running window forward.
    first.wait_title(lambda t: t == "Vadizi Offline", "the first window restored by the second start")
    wait_for(lambda: first.facts().get("state") == "Normal", 20, "the first window's restored state")
    second.close_politely(box)
    code = second.wait_exit()
    check(code != 0, f"the refused second copy ended with {code}")
    check(first.alive(), "the first copy died")
    check(wine.settings() == stored, f"the second copy changed the store from {stored} to {wine.settings()}")
    log(f"second copy: told the user, brought the first forward, ended with {code}, store untouched")


class Session:
    """One online session of a running program, watched from its caption:
    the figures it must have counted lie between what its caption showed
    and the time the link was up (the session clock starts a second after
    the first tick that sees the link)."""

    def __init__(self, wine, app):
        self.wine = wine
        self.app = app
        self.left_before = seconds_left(app.title())
        check(self.left_before is not None, f"no time in the caption {app.title()!r} before the session")
        self.mark = wine.listener.mark()
        self.up_at = wine.scene(CONNECTED)
        self.left_seen = self.left_before
        self.titles = set()

    def watch(self, ticks):
        """Waits for that many new captions of the running session."""
        def counted():
            left = seconds_left(self.app.title())
            if left is not None and left < self.left_before:
                self.titles.add(left)
                self.left_seen = min(self.left_seen, left)
            return len(self.titles) >= ticks
        try:
            wait_for(counted, 30 + 2 * ticks, f"{ticks} captions of a session")
        except Failure as e:
            raise Failure(f"{e}; saw the times left {sorted(self.titles)}, now {self.app.title()!r}") from None
        return self

    def alerts(self):
        return self.wine.listener.since(self.mark, self.app.window)

    def counted_between(self, end_at):
        """(fewest, most) seconds the session counts, ended by end_at: a
        moment after its last running tick."""
        return self.left_before - self.left_seen, max(0, int(end_at - self.up_at) - 1)

    def check_stored(self, used_before, end_at, how, loss=0):
        used = int(self.wine.settings()["TimeEllapsed"]) - used_before
        fewest, most = self.counted_between(end_at)
        log(f"{how}: stored {used} s of the session (its caption showed {fewest}, it lasted at most {most})")
        check(fewest - loss <= used <= most,
              f"{how} stored {used} s of the session, not between {fewest - loss} and {most}")
        return used
