"""The real program in each language it speaks, under a locale compiled for
the test (localedef into a LOCPATH of its own): the minimized caption, the
tray item's tool tip and menu, the last hour's notification, --help and
--status, each as the catalogue in translations/ gives it; and under C.UTF-8
and an untranslated language (Italian) exactly the English of before.

    languages_test.py <vadizi> <translations folder>
"""

import os
import re
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, here)
from vadizi_harness import Fixture, Skip, check, log, run_main, settings_text, wait_for
from private_bus import PrivateBus
from tray_notifications_test import ALLOWANCE, NOTIFICATIONS, WATCHER, WATCHER_TEMPLATE, Tray, notices

# The locales: (name for LANG, localedef's source, the catalogue; None: English).
LOCALES = [("de_DE.UTF-8", "de_DE", "de"), ("es_ES.UTF-8", "es_ES", "es"), ("fr_FR.UTF-8", "fr_FR", "fr"),
           ("pt_BR.UTF-8", "pt_BR", "pt_BR"), ("ru_RU.UTF-8", "ru_RU", "ru"), ("it_IT.UTF-8", "it_IT", None),
           ("C.UTF-8", None, None)]

# A few texts as a German reader sees them, lest the test and the program
# agree on a wrong entry of the catalogue.
GERMAN = {("Usage", "Online time left"): "Restzeit", ("TrayItem", "Quit"): "Beenden",
          ("Usage", "Last hour of online time"): "Letzte Stunde Online-Zeit", ("CommandLine", "Usage: %1"): "Aufruf: %1"}


def catalogue(folder, language):
    """{(context, source): translation} of one language; {} for English."""
    if language is None:
        return {}
    root = ET.parse(os.path.join(folder, f"vadizi_{language}.ts")).getroot()
    return {(c.findtext("name"), m.findtext("source")): m.findtext("translation")
            for c in root.iter("context") for m in c.iter("message")}


def compile_locales(locpath):
    for _, source, _ in LOCALES:
        if source:
            subprocess.run(["localedef", "-i", source, "-f", "UTF-8", os.path.join(locpath, f"{source}.UTF-8")],
                           check=True, capture_output=True, timeout=120)


def seed(dirs, left):
    dirs.write_settings(settings_text({
        "TimeAllowance": ALLOWANCE, "TimeEllapsed": ALLOWANCE - left, "LastDay": 0, "DayFlag": 0,
        "CurrentMonth": time.localtime().tm_mon}))


def test():
    binary, folder = sys.argv[1], sys.argv[2]
    with Fixture(binary) as fx:
        locpath = os.path.join(fx.workdir, "locales")
        os.makedirs(locpath)
        try:
            compile_locales(locpath)
        except FileNotFoundError:
            raise Skip("localedef is missing (the locales package, tools/deps test)") from None
        check(catalogue(folder, "de")[("Usage", "Online time left")] == GERMAN[("Usage", "Online time left")],
              "the German catalogue")
        bus = PrivateBus(os.path.join(fx.workdir, "bus"))
        try:
            bus.mock("notification_daemon", NOTIFICATIONS[0])
            bus.mock(WATCHER_TEMPLATE, WATCHER[0])
            registered = 0
            for lang, _, language in LOCALES:
                log(lang)
                texts = catalogue(folder, language)
                if language == "de":
                    for key, want in GERMAN.items():
                        check(texts[key] == want, f"German {key}: {texts[key]!r}")

                def tr(context, source):
                    return texts.get((context, source), source)

                left = tr("Usage", "Online time left")
                if language:
                    check(left != "Online time left", f"{lang}: the status is English")
                env = {**bus.env(), "LANG": lang, "LC_ALL": None, "LANGUAGE": None, "LOCPATH": locpath}
                dirs = fx.dirs(f"user-{lang}")
                seed(dirs, 3603)

                # The console modes, beside no window: --help and --status from the store.
                run_env = {**fx.desktop.env(dirs.env()), **env}
                run_env = {k: v for k, v in run_env.items() if v is not None}
                r = subprocess.run([fx.binary, "--help"], env=run_env, capture_output=True, timeout=60)
                first = r.stdout.decode().split("\n")[0]
                check(r.returncode == 0 and first.startswith(tr("CommandLine", "Usage: %1").replace("%1", "vadizi")),
                      f"{lang}: --help begins {first!r}")
                check(tr("CommandLine", "print this help and exit") in r.stdout.decode(), f"{lang}: --help {r.stdout!r}")
                r = subprocess.run([fx.binary, "--status"], env=run_env, capture_output=True, timeout=60)
                check((r.returncode, r.stdout.decode()) == (0, f"01:00:03 {left}\n"), f"{lang}: --status {r}")

                p = fx.start(dirs, env)
                p.wait_window()
                caption = f"01:00:03 {left}"
                p.wait_title(lambda t: t == caption, 30, f"the caption {caption!r}")
                tray = Tray(bus, registered)
                registered += 1
                # The tool tip's title is the caption to the minute, its body the forecast:
                # the sentence with the day, or the one for a pace that lasts.
                wait_for(lambda: tray.tip()[0] == f"01:00 {left}", 30, "the tool tip's caption")
                body = tray.tip()[1].split("\n")
                runs = "(?:" + re.escape(tr("Usage", "Runs out at this pace: %1")).replace("%1", ".+") + "|" \
                    + re.escape(tr("Usage", "Runs out at this pace: not this period")) + ")"
                check(len(body) == 2 and re.fullmatch(runs, body[0]), f"{lang}: tool tip body {body}")
                menu = [tr("TrayItem", t) for t in ("Open", "Setup", "History", "Add time…", "Options", "Quit")]
                check(list(tray.menu()) == menu, f"{lang}: menu {list(tray.menu())}")

                told = len(notices(bus))
                fx.link.set_up(True)
                n = wait_for(lambda: notices(bus)[told:] or None, 30, "the last hour's notification")
                check(len(n) == 1 and n[0]["summary"] == tr("Usage", "Last hour of online time"),
                      f"{lang}: notification {n}")
                check(re.fullmatch(rf"00:59:5\d {re.escape(left)}\n{runs}\n.+", n[0]["body"]),
                      f"{lang}: body {n[0]['body']!r}")
                # The time text keeps its colons, whatever the language.
                p.wait_title(lambda t: re.fullmatch(rf"00:59:5\d {re.escape(left)}", t), 30, "the running caption")
                fx.link.set_up(False)
                p.close_politely()
                check(p.wait_exit() == 0, f"{lang}: exit code {p.exit_code}")
                check(p.stderr() == "", f"{lang}: stderr {p.stderr()!r}")
        finally:
            bus.close()


if __name__ == "__main__":
    run_main(test)
