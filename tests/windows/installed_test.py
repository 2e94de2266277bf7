"""The Windows program as a Windows user gets it: its installer run silently
in a fresh 64-bit Wine prefix of the test's own, the installed vadizi.exe
started under Wine on a virtual X server with openbox, and everything
checked from outside: window captions and states through X properties, the
mouse and keyboard through xdotool, the figures through `wine reg query`,
the title-bar flash and the beep through a listener on the root window, the
message boxes' texts through Wine's trace of them. The dial-up state comes
from the stand-in service library in the prefix's system folder, steered by
a scene file this test rewrites while the program runs.

The notification-area icon is watched where Wine puts it: docked in an X
tray host (trayer) as a small window of its own, or, with no host, in Wine's
stand-alone tray window, where it also takes the mouse; its tips and
balloons through Wine's trace of the tool tips it shows.

The command line is run as from a shell, its standard output and error
each in a file of their own or, beside a running copy, in a pipe.

    installed_test.py <setup.exe> <cross build of tests/windows/target> <root listener> install|window|alerts|ends|store|unreadable|hangup|chosen|tray|status|copies|held
"""

import csv
import glob
import io
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import (Desktop, Failure, Skip, check, log, parse_title, read_bytes, read_line, run_main,
                            time_left, wait_for)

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
USAGE = ("Usage: vadizi.exe [--status[=json] [--watch] | --history[=json] [--period=all] | --help | --version]")

CONNECTED = "8192"
NO_CONNECTION = ""

# What a program built for every Windows since XP may import: libraries
# that come with the system, never a compiler's runtime beside the program.
SYSTEM_DLLS = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
               "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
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
                raise Failure(f"the program ended before its window came; its log:\n{tail(self.log_path)}")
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
                check(len(told) == 1 and "RasHangUpA answered error 5" in told[0], f"the refusal was told as {told}")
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


class Tray:
    """The notification area from outside. Wine's desktop process (explorer)
    holds every program's icons and traces what its tool tips show: the
    icon's tip when the pointer rests on it, and the balloons, each under its
    title and the kind of icon it shows."""

    TRACE = ",+systray,+tooltips"

    def __init__(self, wine):
        self.wine = wine
        self.host = None

    def start_host(self):
        """trayer, an X tray host: Wine docks the icons in it."""
        if shutil.which("trayer") is None:
            raise Skip("trayer is not installed (tools/deps test)")
        self.host = subprocess.Popen(
            ["trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24"],
            env=self.wine.desktop.env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.wine.workdir, "trayer.log"), "wb"))
        wait_for(lambda: self.host.poll() is not None or self.panel(), 30, "trayer's panel")
        check(self.host.poll() is None, f"trayer ended: {tail(os.path.join(self.wine.workdir, 'trayer.log'))}")

    def stop_host(self):
        self.host.kill()
        self.host.wait()
        self.host = None

    def tree(self):
        """(depth, window, class) of every X window."""
        out = self.wine.desktop.x("xwininfo", "-root", "-tree")
        rows = []
        for line in out.splitlines():
            m = re.match(r"^(\s*)(0x[0-9a-f]+) .*?: \((.*?)\)\s+\d+x\d+", line)
            if m:
                rows.append((len(m.group(1)), m.group(2), m.group(3)))
        return rows

    def panel(self):
        return next((w for _, w, cls in self.tree() if cls == '"panel" "trayer"'), None)

    def docked(self):
        """The windows Wine docked in trayer's panel."""
        icons, inside = [], None
        for depth, w, cls in self.tree():
            if inside is not None and depth <= inside:
                inside = None
            if cls == '"panel" "trayer"':
                inside = depth
            elif inside is not None and '"explorer.exe"' in cls:
                icons.append(w)
        return icons

    def standalone(self):
        """Wine's own tray window, there while no X host holds the icons."""
        return next((w for w in self.wine.desktop.clients()
                     if self.wine.desktop.window_facts(w).get("title") == "Wine System Tray"), None)

    def traced(self):
        """Wine's trace lines of the tool tips and tray icons, from every log:
        the desktop process writes where the first program of its server did."""
        lines = []
        for name in sorted(os.listdir(self.wine.workdir)):
            if name.endswith(".log"):
                with open(os.path.join(self.wine.workdir, name), "rb") as f:
                    lines += [l for l in f.read().decode(errors="replace").splitlines()
                              if ":trace:tooltips:" in l or ":trace:systray:" in l]
        return lines

    @staticmethod
    def unquote(text):
        escapes = {"n": "\n", "t": "\t"}
        return re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(1)), text)

    def shown(self):
        """[(tool tip window, text)] of every tip or balloon shown, in order."""
        shows, window = [], None
        for line in self.traced():
            m = re.search(r"TOOLTIPS_Show Show tooltip pre -?\d+, (\w+)", line)
            if m:
                window = m.group(1)
                continue
            m = re.search(r'TOOLTIPS_Show Show tooltip -?\d+, L"(.*)", size', line)
            if m and window:
                shows.append((window, self.unquote(m.group(1))))
        return shows

    def balloon_windows(self):
        """{tool tip window: (title, icon)} of the balloons."""
        found = {}
        for line in self.traced():
            m = re.search(r'TOOLTIPS_SetTitleT hwnd = (\w+), title = L"(.*)", icon = (\w+)', line)
            if m:
                found[m.group(1)] = (self.unquote(m.group(2)), int(m.group(3), 16))
        return found

    def balloons(self):
        """[(title, icon, text)] of the balloons shown, in order."""
        windows = self.balloon_windows()
        return [windows[w] + (text,) for w, text in self.shown() if w in windows]

    def tips(self):
        windows = self.balloon_windows()
        return [text for w, text in self.shown() if w not in windows]

    def read_tip(self, window):
        """Rests the pointer on the icon in Wine's tray window until its tip shows."""
        before = len(self.tips())
        self.wine.desktop.x("xdotool", "mousemove", "1000", "750")
        time.sleep(0.3)
        self.wine.desktop.x("xdotool", "mousemove", "--window", window, "10", "10")
        time.sleep(0.2)
        self.wine.desktop.x("xdotool", "mousemove", "--window", window, "11", "11")
        tips = wait_for(lambda: (lambda t: t if len(t) > before else None)(self.tips()), 20, "the icon's tip")
        self.wine.desktop.x("xdotool", "mousemove", "1000", "750")
        return tips[-1]

    def click(self, window, button):
        self.wine.desktop.x("xdotool", "mousemove", "--window", window, "10", "10", "click", str(button))

    def menu(self, app):
        """The icon's menu, opened by a right click: its X window and geometry."""
        before = set(w for _, w, _ in self.tree())
        self.click(self.standalone(), 3)

        def opened():
            for _, w, cls in self.tree():
                if w not in before and '"vadizi.exe"' in cls:
                    out = self.wine.desktop.x("xwininfo", "-id", w)
                    if "IsViewable" in out:
                        geometry = {k: int(v) for k, v in re.findall(
                            r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+)$", out, re.M)}
                        return w, geometry
            return None
        return wait_for(opened, 20, "the icon's menu")

    def choose(self, geometry, y):
        """A click at y pixels down the menu."""
        self.wine.desktop.x("xdotool", "mousemove", str(geometry["Absolute upper-left X"] + 20),
                            str(geometry["Absolute upper-left Y"] + y))
        time.sleep(0.3)
        self.wine.desktop.x("xdotool", "click", "1")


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
    check(set(value) == {"text", "tooltip", "class", "percentage"}, f"JSON fields: {sorted(value)}")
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

        wine.seed(TimeAllowance=ALLOWANCE, TimeEllapsed=600, LastDay=0, DayFlag=0, CurrentMonth=this_month())
        app = wine.start()
        app.wait_window()
        app.wait_title(lambda t: t == "14:50:00 Online time left", "the start's caption")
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
    groups = {"install": install, "window": window, "alerts": alerts, "ends": ends, "store": store,
              "unreadable": unreadable, "hangup": hangup, "chosen": chosen, "tray": tray, "status": status,
              "copies": copies, "held": held}
    if len(sys.argv) != 5 or sys.argv[4] not in groups:
        sys.exit(__doc__)
    run_main(groups[sys.argv[4]])
