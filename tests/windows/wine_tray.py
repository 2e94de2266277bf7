"""The notification area of a Wine prefix, as the installed-program tests
read it from outside: the icon docked in an X tray host (trayer) or shown in
Wine's stand-alone tray window, its tips and balloons through Wine's trace."""

import os
import re
import shutil
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, here)  # run isolated (-I), the folder itself is not on the path
from vadizi_harness import Skip, check, wait_for
from wine_rig import tail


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
