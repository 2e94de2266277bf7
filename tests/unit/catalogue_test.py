"""The catalogue of every language: each text of the sources translated (none
unfinished, none missing from a file lupdate has not refreshed), no obsolete
or vanished entry, each %1 of a source kept in its translation, each
window's access keys unique in every language, and each language's glossary
(translations/glossary_<language>.tsv) kept: where a source names one of its
concepts, the translation uses its term and none of the words it rules out.

    catalogue_test.py <lupdate> <source dir> <ts file>...

A failure names the language, the context and the text. The fix for a text
that is missing: `cmake --build --preset debug --target update_translations`,
then translate what it added (type="unfinished") in translations/*.ts.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The contexts that make one window: the access keys of their texts are
# pressed in the same window and must differ.
WINDOWS = {"FrmMain": "FrmMain", "OptionsDialog": "OptionsDialog"}


def access_key(text):
    """The character after a lone "&", lowered; None without one."""
    m = re.search(r"(?<!&)&([^&\s])", text.replace("&&", ""))
    return m.group(1).lower() if m else None


def problems(ts_text, language):
    """What is wrong with one catalogue, each as one line."""
    out = []
    root = ET.fromstring(ts_text)
    keys = {}
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            t = message.find("translation")
            where = f"[{language}] {name}: {source!r}"
            kind = t.get("type") if t is not None else "unfinished"
            if kind in ("obsolete", "vanished"):
                out.append(f"{where} is {kind}: its source is gone; remove it")
                continue
            text = (t.text or "") if t is not None else ""
            if kind == "unfinished" or not text:
                out.append(f"{where} is not translated")
                continue
            lost = sorted(set(re.findall(r"%\d", source)) - set(re.findall(r"%\d", text)))
            if lost:
                out.append(f"{where} lost {' '.join(lost)} in {text!r}")
            if access_key(source) and not access_key(text):
                out.append(f"{where} has no access key in {text!r}")
            window = WINDOWS.get(name)
            key = access_key(text)
            if window and key:
                other = keys.setdefault((window, key), text)
                if other != text:
                    out.append(f"[{language}] {window}: access key {key!r} of {text!r} is also {other!r}'s")
    return out


def glossary(path):
    """[(english, term, [ruled out])] of a glossary file; [] where there is none."""
    if not os.path.exists(path):
        return []
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t") + ["", ""]
            rows.append((fields[0], fields[1], [w.strip() for w in fields[2].split(",") if w.strip()]))
    return rows


def plain(text):
    return text.replace("&", "").casefold()


def off_glossary(ts_text, language, terms):
    """Each translation that leaves its language's term for a concept its source names."""
    out = []
    root = ET.fromstring(ts_text)
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            text = plain(message.findtext("translation") or "")
            for english, term, ruled_out in terms:
                if plain(english) not in plain(source):
                    continue
                if plain(term) not in text:
                    out.append(f"[{language}] {name}: {source!r} names {english!r}, not as {term!r}: {text!r}")
                for word in ruled_out:
                    if plain(word) in text:
                        out.append(f"[{language}] {name}: {source!r} says {word!r}, not {term!r}")
    return out


def refreshed(lupdate, sources, ts_path, scratch):
    """The catalogue as lupdate makes it from the sources now, in a copy."""
    copy = os.path.join(scratch, os.path.basename(ts_path))
    shutil.copyfile(ts_path, copy)
    subprocess.run([lupdate, "-silent", "-locations", "none", sources, "-ts", copy], check=True,
                   stdout=subprocess.DEVNULL)
    with open(copy, encoding="utf-8") as f:
        return f.read()


SAMPLE = """<?xml version="1.0" encoding="utf-8"?><!DOCTYPE TS><TS version="2.1" language="de">
<context><name>FrmMain</name>{}</context></TS>"""


def message(source, translation, kind=None):
    kind = f' type="{kind}"' if kind else ""
    return f"<message><source>{source}</source><translation{kind}>{translation}</translation></message>"


# Each broken catalogue and the words its one problem must be told in.
BROKEN = [
    ("unfinished", message("&amp;Update", "", "unfinished"), "is not translated"),
    ("empty", message("&amp;Update", ""), "is not translated"),
    ("obsolete", message("Gone", "Weg", "obsolete"), "is obsolete"),
    ("vanished", message("Gone", "Weg", "vanished"), "is vanished"),
    ("lost %1", message("Vadizi %1 - by", "Vadizi von"), "lost %1"),
    ("lost key", message("&amp;Update", "Übernehmen"), "no access key"),
    ("same key", message("&amp;Update", "&amp;Abc") + message("&amp;Cancel", "&amp;abbrechen"), "access key 'a'"),
]
SOUND = message("&amp;Update", "Ü&amp;bernehmen") + message("&amp;Cancel", "&amp;Abbrechen") \
    + message("Tom &amp;&amp; Jerry", "Tom &amp;&amp; Jerry") + message("%1 %2", "%2 %1")


def main():
    lupdate, sources, ts_files = sys.argv[1], sys.argv[2], sys.argv[3:]
    failed = False
    # The check itself: each fault found, and a sound catalogue passes.
    for name, body, words in BROKEN:
        found = problems(SAMPLE.format(body), "de")
        if len(found) != 1 or words not in found[0]:
            print(f"FAIL: the check of a catalogue with {name} says {found}")
            failed = True
    terms = [("allowance", "Kontingent", ["Guthaben"])]
    for body, want in [(message("Time allowance", "Zeitguthaben"), 2), (message("Time allowance", "Kontingent"), 0),
                       (message("Time allowance", "Kontingent (Guthaben)"), 1), (message("Time used", "Guthaben"), 0)]:
        found = off_glossary(SAMPLE.format(body), "de", terms)
        if len(found) != want:
            print(f"FAIL: the glossary check of {body} says {found}")
            failed = True
    if problems(SAMPLE.format(SOUND), "de"):
        print(f"FAIL: a sound catalogue is refused: {problems(SAMPLE.format(SOUND), 'de')}")
        failed = True

    with tempfile.TemporaryDirectory(prefix="vadizi-ts-") as scratch:
        for ts in ts_files:
            language = os.path.basename(ts)[len("vadizi_"):-len(".ts")]
            if not os.path.exists(ts):
                print(f"FAIL: [{language}] {ts} is missing")
                failed = True
                continue
            text = refreshed(lupdate, sources, ts, scratch)
            terms = glossary(os.path.join(os.path.dirname(ts), f"glossary_{language}.tsv"))
            if not terms:
                print(f"FAIL: [{language}] has no glossary beside its catalogue")
                failed = True
            for line in problems(text, language) + off_glossary(text, language, terms):
                print("FAIL:", line)
                failed = True
    if failed:
        print("To bring the catalogues up to the sources: cmake --build --preset debug --target update_translations")
        return 1
    print(f"{len(ts_files)} catalogues complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
