"""The program's reports of trouble in each language it speaks, under locales
compiled for the test: the broken history found at start, the settings saves
a read-only folder refuses, and `--history` on a broken file, each a whole
sentence of the catalogue with every reason inside it from the catalogue too
(only a path or a figure stays as it is); under C.UTF-8 the English of before.

    language_reports_test.py <vadizi> <translations folder>
"""

import os
import pwd
import re
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "harness"))
sys.path.insert(0, os.path.join(here, "..", "dbus"))
from vadizi_harness import Fixture, Skip, check, log, run_main, settings_text, wait_for
from languages_test import LOCALES, catalogue, compile_locales

HEADER = b"period,kind,start,end,seconds,connection,ended,used_before,used_after\n"
# A row whose start is no time: the reader's reason names the line.
BAD_TIME_ROW = b"2026-06-01,session,2026-13-16T10:00:00+02:00,2026-06-16T11:00:00+02:00,3600,ppp0,dropped,0,3600\n"


def pattern(text):
    """A regex of a catalogue text: its %1, %2, ... as groups."""
    return re.compile("^" + re.sub(r"%(\d)", r"(?P<a\1>.+?)", re.escape(text).replace(r"\%", "%")) + "$")


def matched(lines, text):
    """The groups of the first line that is `text` with its markers filled; None if none is."""
    p = pattern(text)
    found = [m for m in map(p.match, lines) if m]
    return found[0].groupdict() if found else None


def test():
    binary, folder = sys.argv[1], sys.argv[2]
    try:
        nobody = pwd.getpwnam("nobody")
    except KeyError:
        raise Skip("no user nobody to run the program as") from None
    user = (nobody.pw_uid, nobody.pw_gid)
    with Fixture(binary, link=False) as fx:
        locpath = os.path.join(fx.workdir, "locales")
        os.makedirs(locpath)
        try:
            compile_locales(locpath)
        except FileNotFoundError:
            raise Skip("localedef is missing (the locales package, tools/deps test)") from None
        month = time.localtime().tm_mon
        for lang, _, language in LOCALES:
            log(lang)
            texts = catalogue(folder, language)

            def tr(context, source):
                return texts.get((context, source), source)

            env = {"LANG": lang, "LC_ALL": None, "LANGUAGE": None, "LOCPATH": locpath}
            dirs = fx.dirs(f"user-{lang}", *user)
            # Another month stored: the reset's saves are refused by a folder of root's.
            dirs.write_settings(settings_text({"TimeAllowance": 54000, "TimeEllapsed": 100,
                                               "CurrentMonth": month % 12 + 1}))
            os.chown(dirs.config, 0, 0)
            os.chmod(dirs.config, 0o755)
            os.chown(dirs.settings, 0, 0)
            os.chmod(dirs.settings, 0o644)
            state = os.path.join(dirs.home, ".local", "state", "vadizi")
            os.makedirs(state)
            history = os.path.join(state, "history.csv")
            with open(history, "wb") as f:
                f.write(b"[Settings]\nTimeEllapsed=5\n")
            for d in (os.path.join(dirs.home, ".local"), os.path.dirname(state), state, history):
                os.chown(d, *user)

            # --history on a file whose second line holds no time.
            broken = os.path.join(fx.workdir, f"{lang}-export")
            os.makedirs(os.path.join(broken, ".local", "state", "vadizi"))
            with open(os.path.join(broken, ".local", "state", "vadizi", "history.csv"), "wb") as f:
                f.write(HEADER + BAD_TIME_ROW)
            run_env = {**os.environ, **dirs.env(), "HOME": broken, **env}
            run_env = {k: v for k, v in run_env.items() if v is not None}
            r = subprocess.run([binary, "--history"], env=run_env, capture_output=True, timeout=60)
            err = r.stderr.decode().splitlines()
            told = matched([line.removeprefix("vadizi: ") for line in err],
                           tr("HistoryExport", "The session history %1 is not readable as one (%2)."))
            check(r.returncode == 1 and told is not None, f"{lang}: --history said {err}")
            check(told["a2"] == tr("Ledger", "line %1: bad time").replace("%1", "2"), f"{lang}: the reason {told}")

            p = fx.start(dirs, env, user=user)
            p.wait_window()
            saved = tr("QtSettingsStore", "could not save %1=%2 to %3: %4")
            wait_for(lambda: matched([line.removeprefix("vadizi: ") for line in p.stderr().splitlines()
                                      if "TimeEllapsed=0" in line], saved), 30, f"{lang}: the refused save's report")
            p.close_politely()
            check(p.wait_exit() == 0, f"{lang}: exit code {p.exit_code}")
            lines = [line.removeprefix("vadizi: ") for line in p.stderr().splitlines()]
            refused = matched([line for line in lines if "TimeEllapsed=0" in line], saved)
            check(refused is not None, f"{lang}: no refused save in {lines}")
            check(refused["a3"] == dirs.settings and refused["a4"] == tr("NativeSettings", "the file is not writable"),
                  f"{lang}: the refused save {refused}")
            kept = matched(lines, tr("Usage", "The session history %1 could not be used (%2); it was kept as %3 "
                                              "and a new one begun."))
            check(kept is not None and kept["a1"] == history, f"{lang}: the broken history's report in {lines}")
            check(kept["a2"] == tr("Ledger", "line %1: not the history's header").replace("%1", "1"),
                  f"{lang}: the reason {kept}")
            # Nothing else: every line is one of those reports.
            rest = [line for line in lines if line and not pattern(saved).match(line)
                    and not pattern(tr("QtSettingsStore", "could not save %1 to %2: %3")).match(line)]
            check(all(history in line for line in rest), f"{lang}: other lines {rest}")


if __name__ == "__main__":
    run_main(test)
