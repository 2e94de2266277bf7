"""Turns the catalogue's .ts files into the C++ table the Win32 program is
built with, so that it speaks the languages the Qt program does with no file
beside it.

    CatalogueTable.py <output.cpp> <vadizi_xx.ts>...

Only finished translations go in; a text without one stays English.
"""

import os
import sys
import xml.etree.ElementTree as ET

# The Windows language of each catalogue: the primary language id, and the
# sublanguage where only one country's users read it (0: any).
WINDOWS_LANGUAGES = {"de": (0x07, 0), "es": (0x0A, 0), "fr": (0x0C, 0), "pt_BR": (0x16, 0x01), "ru": (0x19, 0)}


def literal(text):
    """A C++ narrow literal holding `text` in UTF-8, plain ASCII on the page."""
    out = []
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= byte < 0x7F and c != "?":  # no trigraphs
            out.append(c)
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def entries(path):
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            t = message.find("translation")
            if t is None or t.get("type") in ("unfinished", "obsolete", "vanished") or not t.text:
                continue
            yield name, message.findtext("source"), t.text


def main():
    output, ts_files = sys.argv[1], sys.argv[2:]
    lines = ["// Made by cmake/CatalogueTable.py from translations/*.ts; not to be edited.",
             '#include "WinCatalogue.h"', "", "#include <iterator>", "", "namespace WinCatalogue {", ""]
    languages = []
    for path in ts_files:
        code = os.path.basename(path)[len("vadizi_"):-len(".ts")]
        if code not in WINDOWS_LANGUAGES:
            sys.exit(f"{path}: no Windows language id for {code!r} in {sys.argv[0]}")
        rows = sorted(entries(path))
        lines.append(f"constexpr Entry Entries_{code}[] = {{")
        lines += [f"    {{{literal(c)}, {literal(s)}, {literal(t)}}}," for c, s, t in rows]
        lines += ["};", ""]
        primary, sub = WINDOWS_LANGUAGES[code]
        languages.append(f"    {{{primary:#04x}, {sub:#04x}, Entries_{code}, std::size(Entries_{code})}},")
    lines += ["extern const Language Languages[] = {", *languages, "};",
              "extern const std::size_t LanguageCount = std::size(Languages);", "", "} // namespace WinCatalogue", ""]
    text = "\n".join(lines)
    # Rewritten only when it changes, so that a refreshed catalogue with the
    # same texts compiles nothing again.
    if not os.path.exists(output) or open(output, encoding="utf-8").read() != text:
        with open(output, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
