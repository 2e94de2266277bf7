"""A screen reader's view of the real program: an AT-SPI accessibility bus
of the test's own (at-spi-bus-launcher on a private session bus, with its
registry), read through pyatspi as Orca reads it. Nothing here looks at the
user's or the machine's own buses.

Import this only after PrivateSession has set the session bus address:
pyatspi finds the accessibility bus through it when first imported."""

import os
import shutil
import subprocess
import sys
import time

from vadizi_harness import Failure, Skip, stop_processes, wait_for

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class AccessibilityBus:
    """A private session bus with the AT-SPI bus launcher on it."""

    def __init__(self, session):
        if not os.access(LAUNCHER, os.X_OK):
            raise Skip("at-spi2-core is not installed (tools/deps test)")
        try:
            import gi  # noqa: F401
            import pyatspi  # noqa: F401  (only checked here; imported below with the address set)
        except ImportError:
            raise Skip("python3-pyatspi is not installed (tools/deps test)")
        self.session = session
        # A runtime folder of its own, where the launcher puts its bus's socket.
        runtime = os.path.join(session.folder, "a11y-run")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": runtime,
               "HOME": session.folder, **session.env()}
        self._launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], env=env,
                                          stdout=subprocess.DEVNULL,
                                          stderr=open(os.path.join(session.folder, "at-spi.log"), "wb"))
        wait_for(self._address, 30, "the accessibility bus")

    def _address(self):
        """The accessibility bus's address, once the launcher has it running."""
        if not self.session.connection.name_has_owner("org.a11y.Bus"):
            return None
        try:
            bus = self.session.connection.get_object("org.a11y.Bus", "/org/a11y/bus")
            return str(bus.GetAddress(dbus_interface="org.a11y.Bus", timeout=5)) or None
        except Exception:
            return None

    def env(self):
        """What the program needs to speak to a screen reader on this bus."""
        return {**self.session.env(), "QT_ACCESSIBILITY": "1", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def close(self):
        stop_processes([self._launcher])


def reader():
    """pyatspi and GLib, with this process's session bus set to the test's."""
    import pyatspi
    from gi.repository import GLib
    return pyatspi, GLib


class ScreenReader:
    """The program's accessible tree and its events, as a reader sees them."""

    def __init__(self, pid, name="vadizi"):
        self.pyatspi, self.GLib = reader()
        self.pid = pid
        self.events = []  # (type, source role, source name, detail text, detail1)
        self.app = wait_for(self._find, 30, "the program on the accessibility bus")

    def _find(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:
                continue
        return None

    def pump(self, seconds=0.0):
        """Lets the bus deliver what it holds, for at least `seconds`."""
        end = time.monotonic() + seconds
        context = self.GLib.MainContext.default()
        while True:
            while context.iteration(False):
                pass
            if time.monotonic() >= end:
                return
            time.sleep(0.02)

    def listen(self, *kinds):
        def heard(event):
            try:
                role, name = event.source.getRoleName(), event.source.name
            except Exception:
                role, name = "?", "?"
            detail = event.any_data if isinstance(event.any_data, str) else ""
            self.events.append((event.type, role, name, detail, event.detail1))
        self.pyatspi.Registry.registerEventListener(heard, *kinds)

    def windows(self):
        self.app.clear_cache()
        return [w for w in self.app if w is not None]

    def window(self, name_test, limit=30, what="a window"):
        return wait_for(lambda: next((w for w in self.windows() if name_test(w.name)), None), limit, what, 0.1)

    def walk(self, root):
        yield root
        for child in root:
            if child is not None:
                yield from self.walk(child)

    def showing(self, root):
        """The objects of `root` that are on screen."""
        return [a for a in self.walk(root) if a.getState().contains(self.pyatspi.STATE_SHOWING)]

    def focused(self):
        for w in self.windows():
            for a in self.walk(w):
                if a.getState().contains(self.pyatspi.STATE_FOCUSED):
                    return a
        return None

    def spoken(self):
        """The announcements heard so far, as (text, event type): Qt's own
        announcement, or a notification coming into view by its name."""
        return [(e[3], e[0]) if e[0].startswith("object:announcement") else (e[2], e[0]) for e in self.events
                if e[0].startswith("object:announcement")
                or (e[0] == "object:state-changed:showing" and e[4] == 1 and e[1] == "notification")]

    def labelled_by(self, accessible):
        names = []
        for relation in accessible.getRelationSet():
            if relation.getRelationType() == self.pyatspi.RELATION_LABELLED_BY:
                names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
        return names
