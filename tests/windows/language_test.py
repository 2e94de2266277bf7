"""The installed Windows program for a German user under Wine: a German
user locale (LC_ALL under a locale compiled for the test, which Wine takes
as the user's UI language), and the texts the program was built with from
translations/vadizi_de.ts: --help, a refused option, --status, the
minimized and restored captions, the setup panel's labels and buttons, the
tray icon's tip and the last hour's balloon.

    language_test.py <setup.exe> <cross folder> <listener> <translations folder>
"""

import glob
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, here)
from vadizi_harness import Skip, check, log, run_main, wait_for
from wine_rig import ALLOWANCE, CONNECTED, NO_CONNECTION, USAGE, Wine, this_month
from wine_tray import Tray


def german(folder):
    root = ET.parse(os.path.join(folder, "vadizi_de.ts")).getroot()
    return {(c.findtext("name"), m.findtext("source")): m.findtext("translation")
            for c in root.iter("context") for m in c.iter("message")}


class GermanWine(Wine):
    """A prefix whose every process runs with a German locale."""

    def __init__(self, *args):
        self.locpath = None
        super().__init__(*args)

    def env(self, display=True):
        env = super().env(display)
        if self.locpath is None:
            self.locpath = os.path.join(self.workdir, "locales")
            os.makedirs(self.locpath, exist_ok=True)
            try:
                subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(self.locpath, "de_DE.UTF-8")],
                               check=True, capture_output=True, timeout=120)
            except FileNotFoundError:
                raise Skip("localedef is missing (the locales package, tools/deps test)") from None
        env.update({"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8", "LOCPATH": self.locpath})
        return env


def german_boxes(app):
    """The texts of the program's message boxes, Wine's escapes of what is past ASCII undone."""
    with open(app.log_path, "rb") as f:
        text = f.read().decode(errors="replace")
    text = re.sub(r"\\x?([0-9a-f]{4})", lambda m: chr(int(m.group(1), 16)), text)
    escapes = {"n": "\n", "t": "\t"}
    return [re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(1)), quoted)
            for quoted in re.findall(r'trace:msgbox:MSGBOX_OnInit L"(.*)"', text)]


class GermanTray(Tray):
    """The tray's texts past ASCII, which Wine's trace writes as \\hhhh."""

    @staticmethod
    def unquote(text):
        return Tray.unquote(re.sub(r"\\([0-9a-f]{4})", lambda m: chr(int(m.group(1), 16)), text))


def test():
    setup, cross, listener, folder = sys.argv[1:5]
    global VERSION
    VERSION = re.search(r"vadizi-(.+)-setup\.exe$", setup).group(1)
    de = german(folder)
    usage_de = USAGE.replace("Usage: %s" % "vadizi.exe", de[("CommandLine", "Usage: %1")].replace("%1", "vadizi.exe"))
    check(usage_de.startswith("Aufruf: vadizi.exe "), f"the German usage line {usage_de!r}")
    left = de[("Usage", "Online time left")]
    check(left == "Restzeit", f"the German status {left!r}")
    with GermanWine(setup, cross, listener, Tray.TRACE) as wine:
        wine.install("/NOAUTOSTART")
        rc, out, err = wine.command("--help")
        check(rc == 0 and err == "" and out.startswith(usage_de + "\n\n"), f"--help: {rc} {out[:150]!r} {err!r}")
        check(de[("CommandLine", "print this help and exit")] in out, f"--help is not German: {out!r}")
        got = wine.command("--bogus")
        want = f"vadizi.exe: {de[('CommandLine', 'unknown option %1')].replace('%1', '--bogus')}\n{usage_de}\n"
        check(got == (2, "", want), f"--bogus: {got}")

        wine.seed(TimeAllowance=ALLOWANCE, TimeEllapsed=600, LastDay=0, DayFlag=0, CurrentMonth=this_month())
        rc, out, err = wine.command("--status")
        check((rc, out, err) == (0, f"14:50:00 {left}\n", ""), f"--status: {(rc, out, err)}")

        app = wine.start()
        app.wait_window()
        app.wait_title(lambda t: t == f"14:50:00 {left}", "the German minimized caption")
        app.x("wmctrl", "-i", "-a", app.window)
        offline = de[("Usage", "Vadizi Offline")]
        app.wait_title(lambda t: t == offline, f"the restored caption {offline!r}")
        # The controls' texts as the window holds them, by their ids (100 + the layout's order).
        rc, out = wine.run("wine", os.path.join(cross, "vadizi_controls.exe"), what="controls")
        check(rc == 0, f"vadizi_controls: {rc} {out!r}")
        controls = dict(line.split(" ", 1) for line in out.splitlines() if re.fullmatch(r"\d+ .*", line))
        want = {"102": left, "104": de[("FrmMain", "&Update")], "106": de[("FrmMain", "< Time allowance")],
                "107": de[("FrmMain", "&Cancel")], "109": de[("FrmMain", "< Time used")],
                "111": de[("FrmMain", "< End of month day else enter 0")],
                "113": de[("FrmMain", "Vadizi %1 - by the Vadizi developers")].replace("%1", VERSION)}
        check({k: controls.get(k) for k in want} == want, f"the controls say {controls}, want {want}")
        check(want["104"] == "&Speichern" and want["107"] == "&Abbrechen", f"the German buttons {want}")
        app.close_politely()
        check(app.wait_exit() == 0, "the close did not end the program normally")

        # The tray in Wine's own window: the tip offline, then the balloon of a session's last hour.
        area = GermanTray(wine)
        wine.seed(TimeAllowance=ALLOWANCE, TimeEllapsed=ALLOWANCE - 3603, LastDay=0, DayFlag=0,
                  CurrentMonth=this_month())
        app = wine.start()
        app.wait_window()
        standalone = wait_for(area.standalone, 30, "Wine's tray window")
        tip = area.read_tip(standalone).split("\n")
        # The forecast's sentence with its day as the German locale writes it ("5. Jan."), or the one
        # for a pace that lasts the period.
        runs = "(?:" + re.escape(de[("Usage", "Runs out at this pace: %1")]).replace("%1", r"\d{1,2}\. \w+\.?") + "|" \
            + re.escape(de[("Usage", "Runs out at this pace: not this period")]) + ")"
        check(tip[0] == f"01:00:03 {left}" and re.fullmatch(runs, tip[1]), f"the tip {tip}")
        wine.scene(CONNECTED)
        balloon = wait_for(lambda: area.balloons() or None, 30, "the last hour's balloon")[-1]
        check(balloon[0] == de[("Usage", "Last hour of online time")], f"the balloon {balloon}")
        check(re.match(rf"00:59:5\d {re.escape(left)}\n{runs}\n", balloon[2]),
              f"the balloon says {balloon[2]!r}")
        wine.scene(NO_CONNECTION)
        app.close_politely()
        check(app.wait_exit() == 0, "the close did not end the program normally")

        # The hang-up at the limit refused by the service: the box says why in German.
        with open(wine.hangup_path, "w") as f:
            f.write("refuse 5\n")
        wine.seed(TimeAllowance=ALLOWANCE, TimeEllapsed=ALLOWANCE - 5, LastDay=0, DayFlag=0,
                  CurrentMonth=this_month(), HangUpAtLimit="1")
        app = wine.start()
        app.wait_window()
        wine.scene(CONNECTED)
        box = app.wait_box("the refused hang-up's box")
        refused = de[("RasHangUp", "Vadizi could not hang up the connection: the system answered error %1.")]
        told = german_boxes(app)
        check(told == [refused.replace("%1", "5")], f"the refusal was told as {told}, not {refused!r}")
        app.close_politely(box)
        wine.scene(NO_CONNECTION)
        app.close_politely()
        check(app.wait_exit() == 0, "the close did not end the program normally")

        # --history on a file that is no history: the reason in German too.
        path = glob.glob(os.path.join(wine.prefix, "drive_c", "users", "*", "AppData", "Local", "Vadizi", "history.csv"))
        check(len(path) == 1, f"the history file {path}")
        with open(path[0], "w") as f:
            f.write("[Settings]\nTimeEllapsed=5\n")
        rc, out, err = wine.command("--history")
        reason = de[("Ledger", "line %1: not the history's header")].replace("%1", "1")
        whole = de[("HistoryExport", "The session history %1 is not readable as one (%2).")]
        check(rc == 1 and out == "" and re.fullmatch(re.escape(whole).replace("%1", ".+").replace("%2", re.escape(reason))
                                                     + "\n", err.split(": ", 1)[-1]),
              f"--history on a broken file: {rc} {out!r} {err!r}")

        # A registry that refuses the saves: the message box in German, the system's reason inside it.
        wine.must("wine", "reg", "delete", r"HKCU\Software\vadizi", "/f", what="a fresh key")
        holder = wine.start(os.path.join(wine.cross, "vadizi_volatile_key.exe"), r"Software\vadizi")
        wait_for(lambda: "ready" in open(holder.log_path, errors="replace").read(), 30, "the volatile key")
        app = wine.start()
        app.wait_window()
        box = app.wait_box("the message of the refused saves")
        refused = de[("RegistrySettingsStore", "Vadizi could not save its figures in the registry key %1: %2\n\n"
                      "It keeps them while it runs and tries again every 30 seconds; this message shows again only "
                      "after a save has worked in between.")]
        told = german_boxes(app)
        # Wine's trace cuts a long text short: its head, the system's reason, and the start of what follows.
        head, rest = refused.replace("%1", r"HKEY_CURRENT_USER\Software\vadizi\Settings").split("%2")
        check(len(told) == 1 and told[0].startswith(head) and rest[:20] in told[0][len(head):],
              f"the refused saves were told as {told}")
        app.close_politely(box)
        holder.kill()
        wine.must("wine", "reg", "delete", r"HKCU\Software\vadizi", "/f", what="heal")
        app.close_politely()
        check(app.wait_exit() == 0, "the close did not end the program normally")
        log("--help, a refusal, --status, both captions, the setup panel, the tip, a balloon, a refused hang-up, "
            "--history's reason and the refused saves in German")


if __name__ == "__main__":
    run_main(test)
