"""KWin, the compositor, run headless (--virtual) for one test: in a session
bus of its own (dbus-run-session), on a Wayland socket of its own (--socket),
with or without XWayland, and never on the user's own display. What a task
bar would show is read from KWin itself, through its scripting interface on
that bus: a script sees each window's caption, minimized state, process and
attention, and can minimize and activate windows; what it prints goes to
KWin's standard error.

kwin_wayland carries a file capability (cap_sys_resource), and a sandbox
that refuses privileges refuses to run such a file at all. A plain copy has
no capability and runs the same. Its name must still end in "kwin_wayland":
KWin's own Qt platform plugin only starts in a program of that name.
"""

import json
import os
import re
import shutil
import signal
import stat
import subprocess
import uuid

from vadizi_harness import Failure, Skip, check, log, wait_for

try:
    import dbus
except ImportError:  # python3-dbus comes with python3-dbusmock (tools/deps test)
    dbus = None

# Options that keep a bare compositor from reaching for a desktop around it,
# passed where this KWin knows them.
QUIET_OPTIONS = ("--no-lockscreen", "--no-global-shortcuts", "--no-kactivities")

# Window facts as a script sees them; KWin 5 names the list and the active
# window "clientList" and "activeClient", KWin 6 "windowList" and "activeWindow".
PRELUDE = """
function windows() { return workspace.windowList ? workspace.windowList() : workspace.clientList(); }
function active() { return workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient; }
function activate(w) { if (workspace.activeWindow !== undefined) workspace.activeWindow = w; else workspace.activeClient = w; }
function byPid(pid) { var l = windows(); for (var i = 0; i < l.length; i++) if (l[i].pid == pid) return l[i]; return null; }
function facts() {
  var l = windows(), a = active(), out = [];
  for (var i = 0; i < l.length; i++)
    out.push({pid: l[i].pid, caption: l[i].caption, minimized: l[i].minimized, active: l[i] === a,
              attention: l[i].demandsAttention});
  return out;
}
"""


def group_alive(group):
    try:
        os.killpg(group, 0)
        return True
    except ProcessLookupError:
        return False


class KWin:
    def __init__(self, workdir, xwayland):
        for tool in ("kwin_wayland", "dbus-run-session") + (("Xwayland",) if xwayland else ()):
            if shutil.which(tool) is None:
                raise Skip(f"{tool} is not installed (tools/deps test)")
        if dbus is None:
            raise Skip("python3-dbus is not installed (tools/deps test)")
        self.folder = os.path.join(workdir, "kwin-xwayland" if xwayland else "kwin")
        self.xwayland = xwayland
        self.socket = f"vadizi-test-{uuid.uuid4().hex[:12]}"
        self.display = None
        self.connection = None
        self._procs = []
        self._scripts = 0
        self.log_path = os.path.join(self.folder, "kwin.log")
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def _file(self, name, text, mode=0o755):
        path = os.path.join(self.folder, name)
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, mode)
        return path

    def _start(self):
        for d in ("bin", "home", "config", "run"):
            os.makedirs(os.path.join(self.folder, d), exist_ok=True)
        os.chmod(os.path.join(self.folder, "run"), 0o700)
        self.runtime = os.path.join(self.folder, "run")
        binary = os.path.join(self.folder, "bin", "kwin_wayland")
        shutil.copyfile(shutil.which("kwin_wayland"), binary)
        os.chmod(binary, stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)

        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": os.path.join(self.folder, "home"),
               "XDG_CONFIG_HOME": os.path.join(self.folder, "config"), "XDG_RUNTIME_DIR": self.runtime,
               "LANG": "C.UTF-8", "TZ": os.environ.get("TZ", "UTC")}
        known = subprocess.run([binary, "--help"], env=env, capture_output=True, text=True, timeout=60).stdout
        options = ["--virtual", "--socket", self.socket] + [o for o in QUIET_OPTIONS if o in known]
        if self.xwayland:
            options.append("--xwayland")

        # The bus address comes out of the session; the X display, from a
        # program KWin starts once its servers are up.
        bus_file = os.path.join(self.folder, "bus")
        display_file = os.path.join(self.folder, "display")
        launcher = self._file("launch", f'#!/bin/sh\nprintf "%s\\n" "$DBUS_SESSION_BUS_ADDRESS" > "{bus_file}.new"\n'
                                        f'mv "{bus_file}.new" "{bus_file}"\nexec "{binary}" "$@"\n')
        if self.xwayland:
            options.append(self._file("report-display", f'#!/bin/sh\nprintf "%s\\n" "$DISPLAY" > "{display_file}.new"\n'
                                                        f'mv "{display_file}.new" "{display_file}"\n'))
        self._log = open(self.log_path, "wb")
        proc = subprocess.Popen(["dbus-run-session", "--", launcher] + options, env=env, stdin=subprocess.DEVNULL,
                                stdout=self._log, stderr=subprocess.STDOUT, start_new_session=True)
        self._procs.append(proc)

        def up(path):
            if proc.poll() is not None:
                raise Failure(f"KWin ended with {proc.returncode}: {self.log_tail()}")
            return os.path.exists(path)
        wait_for(lambda: up(bus_file), 60, "KWin's session bus")
        with open(bus_file) as f:
            self.bus_address = f.read().strip()
        wait_for(lambda: up(os.path.join(self.runtime, self.socket)), 60, "KWin's Wayland socket")
        if self.xwayland:
            wait_for(lambda: up(display_file), 60, "XWayland")
            with open(display_file) as f:
                self.display = f.read().strip()
            check(self.display.startswith(":"), f"KWin gave its programs DISPLAY={self.display!r}")
        self.connection = dbus.bus.BusConnection(self.bus_address)
        wait_for(lambda: up(bus_file) and self.connection.name_has_owner("org.kde.KWin"), 60, "KWin on its bus")
        wait_for(self._scripting_ready, 60, "KWin's scripting interface")
        log(f"KWin on {self.socket}" + (f", XWayland on {self.display}" if self.display else ", no X server"))

    def _scripting_ready(self):
        try:
            self.connection.call_blocking("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "isScriptLoaded",
                                          "s", ("vadizi-test-none",))
            return True
        except dbus.exceptions.DBusException as e:
            if "UnknownObject" in e.get_dbus_name() or "UnknownMethod" in e.get_dbus_name():
                return False
            raise

    def log_tail(self):
        try:
            with open(self.log_path, "rb") as f:
                return f.read()[-1500:].decode(errors="replace")
        except OSError:
            return ""

    def client_env(self):
        """What a program needs to be a client of this compositor, and no more:
        with XWayland its DISPLAY too; no session bus of KWin's."""
        env = {"WAYLAND_DISPLAY": self.socket, "XDG_RUNTIME_DIR": self.runtime}
        if self.display:
            env["DISPLAY"] = self.display
        return env

    def run_script(self, body):
        """Runs a script with PRELUDE; returns what it handed to emit(value)."""
        self._scripts += 1
        name = f"vadizi-test-{self._scripts}"
        token = uuid.uuid4().hex
        path = self._file(f"{name}.js", PRELUDE + f'function emit(v) {{ print("{token} " + JSON.stringify(v)); }}\n'
                          + body + "\n", 0o644)
        def scripting(method, signature, *args):
            # loadScript has two overloads: the signature picks one.
            return self.connection.call_blocking("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", method,
                                                 signature, args)
        number = int(scripting("loadScript", "ss", path, name))
        try:
            # KWin 5 puts a loaded script at /<number>, KWin 6 under /Scripting.
            for object_path in (f"/Scripting/Script{number}", f"/{number}"):
                try:
                    self.connection.call_blocking("org.kde.KWin", object_path, "org.kde.kwin.Script", "run", "", ())
                    break
                except dbus.exceptions.DBusException as e:
                    if "UnknownObject" not in e.get_dbus_name() and "UnknownMethod" not in e.get_dbus_name():
                        raise
            else:
                raise Failure(f"KWin loaded script {number} but shows no object to run it")

            def printed():
                with open(self.log_path, "rb") as f:
                    for line in f.read().decode(errors="replace").splitlines():
                        if token in line:
                            return [json.loads(line.split(token, 1)[1])]
                return None
            return wait_for(printed, 30, f"what {name} printed")[0]
        finally:
            scripting("unloadScript", "s", name)

    def windows(self):
        """Each window's facts; the caption as its program set it, without the
        " <2>" KWin adds to tell windows of one caption apart."""
        found = self.run_script("emit(facts());")
        for w in found:
            w["caption"] = re.sub(r" <\d+>$", "", w["caption"] or "")
        return found

    def window_of(self, pid):
        """The facts of the process's window, or None while it has none."""
        found = [w for w in self.windows() if w["pid"] == pid]
        return found[0] if found else None

    def activate(self, pid):
        """The user's click on a task-bar entry: the window comes up and takes the focus."""
        self.run_script(f"var w = byPid({pid}); if (w) {{ w.minimized = false; activate(w); }} emit(!!w);")

    def minimize(self, pid):
        self.run_script(f"var w = byPid({pid}); if (w) w.minimized = true; emit(!!w);")

    def close(self):
        """Ends the session's process group: KWin, XWayland, the session bus."""
        if self.connection is not None:
            self.connection.close()
            self.connection = None
        for proc in self._procs:
            group = proc.pid  # the session was started as a process group of its own
            try:
                os.killpg(group, signal.SIGTERM)
                wait_for(lambda: proc.poll() is not None and not group_alive(group), 15, "KWin's session to end")
            except (ProcessLookupError, Failure):
                pass
            try:
                os.killpg(group, signal.SIGKILL)
            except ProcessLookupError:
                pass
            proc.wait()
        self._procs = []
