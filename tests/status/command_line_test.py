"""The command line of the real program: --help and --version answer and
exit 0, an unknown option is an error with the usage line (exit 2), and
none of them starts a window: they run with no display at all.

    command_line_test.py <vadizi>
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import check, log, run_main

USAGE = "Usage: vadizi [--status[=json] [--watch] | --history[=json] [--period=all] | --add-time=HOURS | --help | --version]"


def command_line():
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="vadizi-cli-") as root:
        runtime = os.path.join(root, "run")
        os.makedirs(runtime, mode=0o700)
        # No DISPLAY, no WAYLAND_DISPLAY: a window start could only fail.
        env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "HOME": root, "XDG_RUNTIME_DIR": runtime,
               "XDG_CONFIG_HOME": os.path.join(root, "config")}
        env.update({k: os.environ[k] for k in ("ASAN_OPTIONS", "UBSAN_OPTIONS") if k in os.environ})

        def run(*args):
            r = subprocess.run([binary, *args], env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
            return r.returncode, r.stdout.decode(), r.stderr.decode()

        code, out, err = run("--help")
        check(code == 0 and err == "", f"--help: {code} {err!r}")
        check(out.startswith(USAGE + "\n"), f"--help begins {out[:120]!r}")
        for option in ("--status[=json]", "--watch", "--history[=json]", "--period=all", "--version"):
            check(option in out, f"--help does not name {option}")

        code, out, err = run("--version")
        check((code, out, err) == (0, "vadizi 0.1.0\n", ""), f"--version: {code} {out!r} {err!r}")

        rows = [
            (["--bogus"], "unknown option --bogus"),
            (["-platform", "offscreen", "--verbose"], "unknown option --verbose"),
            (["stray"], "unexpected argument stray"),
            (["--status=xml"], "--status=xml"),
            (["--watch"], "--watch goes with --status"),
        ]
        for args, why in rows:
            code, out, err = run(*args)
            check(code == 2 and out == "", f"{args}: exit {code}, stdout {out!r}")
            check(err.startswith(f"vadizi: {why}") and err.endswith("\n" + USAGE + "\n") and err.count("\n") == 2,
                  f"{args}: stderr {err!r}")
        check(sorted(os.listdir(runtime)) == [], f"the refused starts left {os.listdir(runtime)}")

        # The console modes map Qt Core and nothing of the window's: a panel
        # runs them every second. The window loads its libraries from its
        # module (here it fails at once, with no display).
        def loaded(*args):
            r = subprocess.run([binary, *args], env={**env, "LD_DEBUG": "files"}, stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=60)
            return {line.split("file=")[1].split()[0] for line in r.stderr.decode().splitlines()
                    if "file=" in line and "[0];" in line and "needed by" in line}
        window_libraries = ("libQt6Gui", "libQt6Widgets", "libQt6DBus", "libQt6Network", "libX11", "libxcb")
        for args in (["--status"], ["--status=json"], ["--history"], ["--version"]):
            libs = loaded(*args)
            check(any(lib.startswith("libQt6Core") for lib in libs) or args == ["--version"], f"{args}: loaded {libs}")
            heavy = sorted(lib for lib in libs if lib.startswith(window_libraries))
            check(heavy == [], f"{args} loaded the window's libraries {heavy}")
        shown = loaded()
        check(any(lib.startswith("libQt6Widgets") for lib in shown), f"the window loaded only {sorted(shown)}")
        log(f"--help, --version and {len(rows)} refused command lines; the console modes load none of the window's libraries")


if __name__ == "__main__":
    run_main(command_line)
