"""The settings file as the whole-program tests write and read it: the text
of a [Settings] group, and the strict reading of a file as every writer of
the program leaves it. Python's standard library only."""

import re


# The settings file ----------------------------------------------------------

KEYS = ("TimeAllowance", "TimeEllapsed", "LastDay", "DayFlag", "CurrentMonth")


def settings_text(values, section="Settings"):
    lines = [f"[{section}]"] + [f"{k}={v}" for k, v in values.items()]
    return ("\n".join(lines) + "\n").encode()


def parse_whole(data):
    """The file as every writer of this program leaves it: a [Settings]
    group of known keys, each a plain decimal number, and beside it the
    [Clock] group of the latest date seen and the last rollover, and the
    [AddedTime] group of the time added to one period, nothing else. Returns the [Settings] values. Raises ValueError on anything else,
    a truncated or half-written file included."""
    if not data.endswith(b"\n"):
        raise ValueError("does not end with a line break")
    values = {}
    group = None
    for raw in data.decode("ascii").split("\n")[:-1]:
        if raw == "":
            continue
        m = re.fullmatch(r"\[(\w+)\]", raw)
        if m:
            group = m.group(1)
            continue
        if group == "Clock":
            if not re.fullmatch(r"DateSeen=\d{4}-\d\d-\d\d|PeriodBegun=(\d{4}-\d\d-\d\d -?\d+ -?\d+ -?\d+)?", raw):
                raise ValueError(f"line {raw!r}")
            continue
        if group == "AddedTime":
            if not re.fullmatch(r"Seconds=\d+|Period=\d{4}-\d\d-\d\d", raw):
                raise ValueError(f"line {raw!r}")
            continue
        m = re.fullmatch(r"(\w+)=(-?\d+)", raw)
        if not m or group != "Settings" or m.group(1) not in KEYS:
            raise ValueError(f"line {raw!r}")
        if m.group(1) in values:
            raise ValueError(f"{m.group(1)} twice")
        values[m.group(1)] = m.group(2)
    if group is None:
        raise ValueError("no [Settings] group")
    return values


def settings_group(data, name="Settings"):
    """The [Settings] group (or another) of any INI file, whatever else it holds."""
    values = {}
    group = None
    for raw in data.decode("latin-1").splitlines():
        m = re.fullmatch(r"\[(.*)\]", raw)
        if m:
            group = m.group(1)
        elif group == name and "=" in raw:
            key, value = raw.split("=", 1)
            values[key] = value
    return values


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()
