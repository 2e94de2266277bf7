"""The real program under KWin, the real compositor, run headless: what the
task bar shows is read from KWin itself. The session asks for Wayland
(QT_QPA_PLATFORM=wayland, XDG_SESSION_TYPE=wayland) in every case.

    kwin_test.py <vadizi> xwayland            XWayland beside: the window is
        an X11 one, minimized at start with the time, restored "Vadizi
        Offline", minimized again with the time
    kwin_test.py <vadizi> wayland             no X server: the same as KWin
        sees it through activation, also in the background behind another
        window
    kwin_test.py <vadizi> wayland-attention   no X server, a session in the
        last hour: its start minimizes the open window, which then asks KWin
        for attention, and asks again after the user has been to it
    kwin_test.py <vadizi> wayland-activation  no X server, a tray (a
        StatusNotifierWatcher mocked on a session bus of the test's own) and
        another window in front: a click on the item with no token makes the
        window ask for attention, one after the host handed over a token KWin
        issued brings it forward

Needs root for a network namespace of its own (no link of the machine's may
start a session); skips without.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, here)
from vadizi_harness import (Failure, PppLink, UserDirs, check, enter_private_namespaces, log, parse_title,
                            parse_whole, read_bytes, run_main, settings_text, wait_for)
from kwin_session import KWin
from wayland_window import WaylandWindow

sys.path.insert(0, os.path.join(here, "..", "dbus"))
from private_bus import PrivateBus  # noqa: E402

ALLOWANCE = 54000
OPEN = "Vadizi Offline"
OPEN_ONLINE = "Vadizi OnLine"


def time_text(secs):
    return f"{secs // 3600:02d}:{secs // 60 % 60:02d}:{secs % 60:02d}"


class Run:
    """One run of a vadizi binary as a client of the compositor."""

    def __init__(self, workdir, binary, dirs, kwin, extra_env=None):
        self.kwin = kwin
        self.stderr_path = os.path.join(workdir, f"{os.path.basename(binary)}-{os.getpid()}-{time.monotonic_ns()}.stderr")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8",
               "TZ": os.environ.get("TZ", "UTC"), "QT_QPA_PLATFORM": "wayland", "XDG_SESSION_TYPE": "wayland"}
        env.update({k: os.environ[k] for k in ("ASAN_OPTIONS", "UBSAN_OPTIONS") if k in os.environ})
        env.update(dirs.env())
        env.update(kwin.client_env())
        env.update(extra_env or {})
        self.proc = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=open(self.stderr_path, "wb"))
        self.pid = self.proc.pid

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def window(self):
        if self.proc.poll() is not None:
            raise Failure(f"vadizi ended with {self.proc.returncode}:\n{self.stderr()}")
        return self.kwin.window_of(self.pid)

    def wait(self, predicate, what, limit=30):
        """Waits until KWin's facts of the window meet predicate; returns them."""
        seen = {}

        def met():
            facts = self.window()
            seen["last"] = facts
            return facts if facts and facts["caption"] and predicate(facts) else None
        try:
            return wait_for(met, limit, what, step=0.1)
        except Failure as e:
            raise Failure(f"{e}; KWin last saw {seen.get('last')}; vadizi said:\n{self.stderr()}") from None

    def wait_caption(self, caption, minimized=None):
        return self.wait(lambda w: w["caption"] == caption and (minimized is None or w["minimized"] == minimized),
                         f"the caption {caption!r}" + ("" if minimized is None else f", minimized {minimized}"))

    def close(self):
        """SIGTERM, as at the end of the desktop session: the window closes and saves."""
        self.proc.send_signal(signal.SIGTERM)
        try:
            code = self.proc.wait(30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise Failure(f"vadizi did not end after SIGTERM:\n{self.stderr()}")
        check(code == 0, f"vadizi ended with {code}:\n{self.stderr()}")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def seed(dirs, left):
    dirs.write_settings(settings_text({
        "TimeAllowance": ALLOWANCE, "TimeEllapsed": ALLOWANCE - left, "LastDay": 0, "DayFlag": 0,
        "CurrentMonth": time.localtime().tm_mon}))


def x_clients_of(display, pid):
    """The program's windows that the X server lists as managed."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display}

    def xprop(*args):
        r = subprocess.run(["xprop", *args], env=env, capture_output=True, text=True, timeout=20)
        return r.stdout if r.returncode == 0 else ""
    listed = re.findall(r"0x[0-9a-f]+", xprop("-root", "_NET_CLIENT_LIST").split(":", 1)[-1])
    return [w for w in listed if re.search(rf"= {pid}$", xprop("-id", w, "_NET_WM_PID"), re.M)]


def renamed_copy(workdir, binary, name):
    """Another program for the compositor to activate: a renamed copy keeps
    figures and lock of its own."""
    path = os.path.join(workdir, "bin", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    shutil.copy2(binary, path)
    return path


def xwayland(workdir, binary, runs):
    kwin = KWin(workdir, xwayland=True)
    runs.append(kwin)
    dirs = UserDirs(os.path.join(workdir, "user"))
    seed(dirs, 40000)
    shown = f"{time_text(40000)} Online time left"
    p = Run(workdir, binary, dirs, kwin)
    runs.append(p)
    p.wait_caption(shown, minimized=True)
    check(x_clients_of(kwin.display, p.pid), f"no X11 window of vadizi on {kwin.display}: it took Wayland")
    kwin.activate(p.pid)
    p.wait_caption(OPEN, minimized=False)
    kwin.minimize(p.pid)
    p.wait_caption(shown, minimized=True)
    p.close()
    check(parse_whole(dirs.read_settings())["TimeEllapsed"] == str(ALLOWANCE - 40000), "the close changed the figures")


def wayland(workdir, binary, runs):
    kwin = KWin(workdir, xwayland=False)
    runs.append(kwin)
    dirs = UserDirs(os.path.join(workdir, "user"))
    seed(dirs, 40000)
    shown = f"{time_text(40000)} Online time left"
    p = Run(workdir, binary, dirs, kwin)
    runs.append(p)
    facts = p.wait_caption(shown)
    check(not facts["active"], f"KWin made the window active at start: {facts}")

    kwin.activate(p.pid)
    facts = p.wait_caption(OPEN, minimized=False)
    check(facts["active"], f"the window shows as open without being active: {facts}")

    # Behind another window, neither minimized nor active: the time again.
    other = Run(workdir, renamed_copy(workdir, binary, "vadizi-other"), UserDirs(os.path.join(workdir, "other")),
                kwin)
    runs.append(other)
    other.wait(lambda w: True, "the other window")
    kwin.activate(other.pid)
    other.wait_caption(OPEN)
    facts = p.wait_caption(shown)
    check(not facts["minimized"] and not facts["active"], f"not in the background behind the other window: {facts}")

    kwin.activate(p.pid)
    p.wait_caption(OPEN, minimized=False)
    kwin.minimize(p.pid)
    p.wait_caption(shown, minimized=True)
    p.close()
    check(parse_whole(dirs.read_settings())["TimeEllapsed"] == str(ALLOWANCE - 40000), "the close changed the figures")


def wayland_attention(workdir, binary, runs):
    link = PppLink()
    runs.append(link)
    kwin = KWin(workdir, xwayland=False)
    runs.append(kwin)
    dirs = UserDirs(os.path.join(workdir, "user"))
    seed(dirs, 3000)
    p = Run(workdir, binary, dirs, kwin)
    runs.append(p)
    p.wait_caption(f"{time_text(3000)} Online time left")
    kwin.activate(p.pid)
    p.wait_caption(OPEN, minimized=False)

    # The session's start minimizes the open window, for KWin as well.
    link.set_up(True)

    def counting(w):
        parsed = parse_title(w["caption"])
        return parsed and parsed[1] == "Online time left" and parsed[0] < 3000
    p.wait(lambda w: counting(w) and w["minimized"], "the session counting in the caption, minimized")
    facts = p.wait(lambda w: w["attention"], "the window asking for attention while minimized")
    check(not facts["active"], f"asking for attention took the focus: {facts}")

    kwin.activate(p.pid)
    p.wait(lambda w: w["caption"] == OPEN_ONLINE and w["active"] and not w["attention"],
           f"the caption {OPEN_ONLINE!r}, the attention over once the user is at the window")

    kwin.minimize(p.pid)
    p.wait(lambda w: counting(w) and not w["active"], "the time in the caption again")
    facts = p.wait(lambda w: w["attention"], "a new request for attention after the user has been to the window")
    check(not facts["active"], f"asking for attention took the focus: {facts}")
    p.close()
    used = int(parse_whole(dirs.read_settings())["TimeEllapsed"])
    check(used > ALLOWANCE - 3000, f"the session was not counted: {used}")


WATCHER = ("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
ITEM_IFACE = "org.kde.StatusNotifierItem"


def wayland_activation(workdir, binary, runs):
    kwin = KWin(workdir, xwayland=False)
    runs.append(kwin)
    bus = PrivateBus(os.path.join(workdir, "bus"))
    runs.append(bus)
    bus.mock(os.path.join(here, "..", "dbus", "status_notifier_watcher.py"), WATCHER[0])
    dirs = UserDirs(os.path.join(workdir, "user"))
    seed(dirs, 40000)
    p = Run(workdir, binary, dirs, kwin, bus.env())
    runs.append(p)
    shown = f"{time_text(40000)} Online time left"
    p.wait_caption(shown)
    calls = wait_for(lambda: bus.calls(*WATCHER, "RegisterStatusNotifierItem"), 30, "the tray item's registration")
    item = bus.connection.get_object(str(calls[-1][0]), "/StatusNotifierItem")

    # The user works in another window.
    other = WaylandWindow(kwin.runtime, kwin.socket, "the user's other window")
    runs.append(other)
    wait_for(lambda: kwin.window_of(os.getpid()), 30, "the other window in KWin")
    kwin.activate(os.getpid())
    wait_for(lambda: (kwin.window_of(os.getpid()) or {}).get("active"), 30, "the other window active")

    # A click with no token: the window may not take the focus, and asks
    # for attention instead.
    item.Activate(0, 0, dbus_interface=ITEM_IFACE)
    facts = p.wait(lambda w: w["attention"], "the window asking for attention after a click with no token")
    check(not facts["active"] and kwin.window_of(os.getpid())["active"],
          f"the focus left the user's window with no token: {facts}")

    # The host asks KWin for a token for the click it had and hands it over
    # first: the window comes forward with it, open.
    token = other.activation_token()
    item.ProvideXdgActivationToken(token, dbus_interface=ITEM_IFACE)
    item.Activate(0, 0, dbus_interface=ITEM_IFACE)
    facts = p.wait(lambda w: w["active"] and w["caption"] == OPEN, "the window forward with the host's token")
    check(not facts["minimized"] and not facts["attention"], f"forward, yet {facts}")
    check(not kwin.window_of(os.getpid())["active"], "the user's window kept the focus")
    p.close()
    check(parse_whole(dirs.read_settings())["TimeEllapsed"] == str(ALLOWANCE - 40000), "the close changed the figures")


CASES = {"xwayland": xwayland, "wayland": wayland, "wayland-attention": wayland_attention,
         "wayland-activation": wayland_activation}


def main():
    binary, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    check(os.access(binary, os.X_OK), f"no program at {binary}")
    enter_private_namespaces()
    import tempfile
    workdir = tempfile.mkdtemp(prefix="vadizi-kwin-")
    runs = []
    try:
        CASES[case](workdir, binary, runs)
    except Failure:
        for r in runs:
            if isinstance(r, KWin):
                log(f"KWin said: {r.log_tail()}")
        raise
    finally:
        for r in reversed(runs):
            (r.stop if isinstance(r, Run) else r.close)()
        if os.environ.get("VADIZI_KEEP_TEST_DIR"):
            log(f"kept {workdir}")
        else:
            shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    run_main(main)
