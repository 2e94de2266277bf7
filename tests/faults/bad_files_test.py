"""Settings files no writer of this program leaves behind: the program starts
with the defaults and the fallbacks of each figure's reading, shows them in
its title, and a polite close writes back a file it can read again.

    bad_files_test.py <vadizi>
"""

import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from vadizi_harness import Fixture, check, log, run_main, settings_group


def rows(month):
    m = str(month).encode()
    blob = random.Random(10).randbytes(8192)
    defaults = ("15:00:00 Online time left", "54000", "0", [])

    def settings(*lines):
        return b"[Settings]\n" + b"".join(line + b"\n" for line in lines)

    # A number that does not read leaves its figure as it was, 0 at start: an
    # allowance of 0 means the 100 s used are 100 s over. The close leaves the
    # text that did not read as the user left it, and says so once.
    def over(text):
        return ("00:01:40 Time Exceeded", text, "100", ["allowance"])

    def allowance_row(name, text):
        return (name, settings(b"TimeAllowance=" + text, b"TimeEllapsed=100", b"CurrentMonth=" + m),
                *over(text.decode()))

    return [
        # name, file, title at start, then TimeAllowance and TimeEllapsed after the close, then the
        # figures told as not read
        ("garbage", b"this is no settings file\n\x7f{}=\n==\n[\n]]\n;;;\n\\\n", *defaults),
        ("binary blob", blob, *defaults),
        ("empty file", b"", *defaults),
        ("keys outside [Settings]", b"TimeAllowance=3600\nTimeEllapsed=100\n[Other]\nTimeAllowance=7200\n",
         *defaults),
        allowance_row("allowance beyond 32 bits", b"99999999999999999999"),
        allowance_row("allowance 1e300", b"1e300"),
        allowance_row("allowance NaN", b"NaN"),
        allowance_row("allowance -Infinity", b"-Infinity"),
        allowance_row("allowance empty", b""),
        allowance_row("allowance 12abc", b"12abc"),
        allowance_row("allowance with a unit", b"20h"),
        ("used infinite", settings(b"TimeAllowance=3600", b"TimeEllapsed=inf", b"CurrentMonth=" + m),
         "01:00:00 Online time left", "3600", "inf", ["used time"]),
        ("used below 32 bits", settings(b"TimeEllapsed=-99999999999", b"CurrentMonth=" + m),
         "15:00:00 Online time left", "54000", "-99999999999", ["used time"]),
        ("used nan", settings(b"TimeEllapsed=nan", b"CurrentMonth=" + m),
         "15:00:00 Online time left", "54000", "nan", ["used time"]),
        ("long lines", settings(b"x" * 1_000_000, b"TimeAllowance=3600", b"TimeEllapsed=" + b"9" * 100_000,
                                b"CurrentMonth=" + m), "01:00:00 Online time left", "3600", "9" * 100_000,
         ["used time"]),
        ("halves round to even", settings(b"TimeAllowance=3600.5", b"TimeEllapsed=0.5", b"CurrentMonth=" + m),
         "01:00:00 Online time left", "3600", "0", []),
        ("quoted with blanks", settings(b'TimeAllowance=" 7200 "', b"CurrentMonth=" + m),
         "02:00:00 Online time left", "7200", "0", []),
        ("serialised values", settings(b"TimeAllowance=@Rect(1 2 3 4)",
                                       b"TimeEllapsed=@Variant(\\0\\0\\0\\xff\\0\\x1\\x2\\x3garbage)",
                                       b"CurrentMonth=" + m), "00:00:00 Time Exceeded", "@Rect(1 2 3 4)",
         "@Variant(\\0\\0\\0\\xff\\0\\x1\\x2\\x3garbage)", ["allowance", "used time"]),
        # A month, day or flag that does not read says nothing of the period:
        # none begins, the used time stays, the close writes none of them
        # back, and the user is told once.
        ("day figures beyond 16 bits", settings(b"TimeEllapsed=100", b"LastDay=40000", b"DayFlag=99999",
                                                b"CurrentMonth=" + m), "14:58:20 Online time left", "54000", "100",
         ["account period"]),
        ("month beyond 16 bits", settings(b"TimeEllapsed=100", b"CurrentMonth=70000"),
         "14:58:20 Online time left", "54000", "100", ["account period"]),
        ("month a word", settings(b"TimeEllapsed=100", b"CurrentMonth=abc"),
         "14:58:20 Online time left", "54000", "100", ["account period"]),
    ]


def bad_files():
    with Fixture(sys.argv[1], link=False) as fx:
        month = time.localtime().tm_mon
        for i, (name, data, title, allowance, used, unread) in enumerate(rows(month)):
            dirs = fx.dirs(f"row{i}")
            dirs.write_settings(data)
            p = fx.start(dirs)
            p.wait_window()
            shown = p.title()
            p.close_politely()
            code = p.wait_exit()
            after = settings_group(dirs.read_settings())
            got = (shown, after.get("TimeAllowance"), after.get("TimeEllapsed"), after.get("CurrentMonth"))
            stored_month = data.split(b"CurrentMonth=")[-1].split(b"\n")[0].decode("latin-1")
            want = (title, allowance, used, stored_month if "account period" in unread else str(month))
            log(f"{name}: {got}")
            check(code == 0, f"{name}: ended with {code}:\n{p.stderr()}")
            check(got == want, f"{name}: title, allowance, used, month {got}, not {want}")
            check(not p.save_reports(), f"{name}: saves failed:\n{p.stderr()}")
            told = [f for f in ("allowance", "used time", "account period")
                    for line in p.stderr().splitlines() if f"could not read the {f}:" in line]
            check(told == unread, f"{name}: told of {told} as not read, not {unread}:\n{p.stderr()}")

            # What the close wrote reads back the same at the next start.
            again = fx.start(dirs)
            again.wait_window()
            check(again.title() == title, f"{name}: the next start shows {again.title()!r}")
            again.close_politely()
            check(again.wait_exit() == 0, f"{name}: the next start ended with {again.exit_code}")


if __name__ == "__main__":
    run_main(bad_files)
