#!/usr/bin/env python3
"""Every relative link of README.md and docs/ leads somewhere: the file is
there and, for a link with #anchor, the target has a heading of that slug.
And the folder table of docs/design.md is the tree's.

Given the build (--build, --program), also what the guides name is real:
each test label selects a test of that build, each option of vadizi's is in
its --help, each settings key is one of the program's key table, and no size
of a file the build makes is typed by hand."""
import argparse
import json
import os
import re
import subprocess
import sys

LINK = re.compile(r"(?<!!)\[[^\]]*\]\(([^)\s]+)\)|!\[[^\]]*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^```")


def slug(heading):
    # The anchor a Markdown renderer gives a heading: lower case, punctuation
    # dropped, spaces as hyphens.
    text = heading.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def marked_lines(path):
    """(line number, line, inside a fenced block) of each line but the fences."""
    inside = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if FENCE.match(line):
                inside = not inside
                continue
            yield number, line, inside


def prose_lines(path):
    return ((number, line) for number, line, inside in marked_lines(path) if not inside)


def anchors(path):
    return {slug(line.lstrip("#")) for _, line in prose_lines(path) if line.startswith("#")}


def check(root, files):
    faults = []
    for doc in files:
        for number, line in prose_lines(doc):
            for match in LINK.finditer(line):
                target = match.group(1) or match.group(2)
                if re.match(r"^[a-z]+:", target):
                    continue
                name, _, anchor = target.partition("#")
                dest = os.path.normpath(os.path.join(os.path.dirname(doc), name)) if name else doc
                where = f"{os.path.relpath(doc, root)}:{number}: {target}"
                if not os.path.exists(dest):
                    faults.append(f"{where}: no such file")
                elif anchor and dest.endswith(".md") and anchor not in anchors(dest):
                    faults.append(f"{where}: no heading #{anchor}")
    return faults


def folder_table_faults(root):
    """The folder table of docs/design.md names each folder of the tree's top
    and of src/, and no folder that is not there."""
    named = set()
    for _, line in prose_lines(os.path.join(root, "docs", "design.md")):
        m = re.match(r"^\| `([\w./-]+)/` \|", line)
        if m:
            named.add(m.group(1))
    tree = {n for n in os.listdir(root) if os.path.isdir(os.path.join(root, n)) and not n.startswith(".")
            and n != "build"}
    tree |= {"src/" + n for n in os.listdir(os.path.join(root, "src")) if os.path.isdir(os.path.join(root, "src", n))}
    tree.discard("src")
    faults = [f"docs/design.md: folder {n}/ is not in its table" for n in sorted(tree - named)]
    faults += [f"docs/design.md: its table names {n}/, which is not there" for n in sorted(named - tree)]
    return faults


CODE_SPAN = re.compile(r"`([^`]+)`")


def code_texts(path):
    """(line number, text) of each code span and each line of a fenced block."""
    for number, line, inside in marked_lines(path):
        if inside:
            yield number, line.rstrip("\n")
        else:
            for m in CODE_SPAN.finditer(line):
                yield number, m.group(1)


def table_column(path, header):
    """(line number, cell) of the column headed `header` in each table."""
    column = None
    for number, line in prose_lines(path):
        if not line.startswith("|"):
            column = None
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if column is None:
            column = cells.index(header) if header in cells else -1
            continue
        if column >= 0 and column < len(cells) and not re.match(r"^:?-+:?$", cells[column]):
            yield number, cells[column]


LABEL_ARG = re.compile(r"(?:^|\s)-L\s+(?:'([^']+)'|\"([^\"]+)\"|(\S+))")


def named_labels(path):
    """(line, label) for each label a guide names: in an -L argument of a
    command (each alternative of a ^(a|b)$ pattern) and in a table's label
    column."""
    for number, text in code_texts(path):
        for m in LABEL_ARG.finditer(text):
            pattern = next(g for g in m.groups() if g)
            if pattern.startswith("<"):
                continue  # a placeholder: -L <label>
            inner = re.sub(r"^\^?\(?|\)?\$?$", "", pattern)
            for label in inner.split("|"):
                yield number, label
    for number, cell in table_column(path, "label"):
        for label in CODE_SPAN.findall(cell):
            yield number, label


def label_faults(path, labels, elsewhere):
    faults = []
    for number, label in named_labels(path):
        if label not in labels and label not in elsewhere:
            faults.append(f"{path}:{number}: label {label} selects no test")
    return faults


VADIZI_COMMAND = re.compile(r"(?:^|[\s\"'=/])vadizi(?:\.exe)?(?=\s|$)([^\"'`|;&#)]*)")
OPTION = re.compile(r"--[a-z][a-z-]*")


def shown_options(path):
    """(line, option) for each --option a guide gives vadizi: in a command
    that runs it, or alone in a code span."""
    for number, text in code_texts(path):
        if re.match(r"^--[a-z][\w=-]*(\s+--[a-z][\w=-]*)*$", text):
            for option in OPTION.findall(text):
                yield number, option
            continue
        for m in VADIZI_COMMAND.finditer(text):
            for option in OPTION.findall(m.group(1)):
                yield number, option


def option_faults(path, known):
    return [f"{path}:{number}: {option} is not in vadizi --help"
            for number, option in shown_options(path) if option not in known]


INI_LINE = re.compile(r"^\s*([A-Z][a-z][A-Za-z]*)=")  # not an environment variable
SECTION = re.compile(r"^\[([A-Z][A-Za-z]+)\]$")


def named_keys(path):
    """(line, key) for each settings key a guide names: a key table's first
    column, a Key=value line of the INI form, a [Section]."""
    for number, cell in table_column(path, "key"):
        for key in CODE_SPAN.findall(cell):
            yield number, key
    for number, text in code_texts(path):
        m = INI_LINE.match(text) or SECTION.match(text.strip())
        if m:
            yield number, m.group(1)


def key_faults(path, keys):
    return [f"{path}:{number}: {key} is no key the program reads or writes"
            for number, key in named_keys(path) if key not in keys]


SIZE = re.compile(r"\d[\d.,\u202f ]*\s*(?:[KMG]i?B|bytes)\b")
ARTIFACT = re.compile(r"\.deb\b|vadizi\.exe|setup\.exe|\binstaller\b|\bthe package\b(?! archive)", re.IGNORECASE)


def size_faults(path):
    """A size beside a file the build makes goes stale at the next commit:
    the build can tell it, a guide should not."""
    faults = []
    paragraph, start = [], None
    lines = list(prose_lines(path)) + [(None, "")]
    for number, line in lines:
        if line.strip():
            if start is None:
                start = number
            paragraph.append(line.strip())
            continue
        for sentence in re.split(r"(?<=[.;])\s+(?=[A-Z`(])", " ".join(paragraph)):
            if SIZE.search(sentence) and ARTIFACT.search(sentence):
                faults.append(f"{path}:{start}: a size typed by hand: {SIZE.search(sentence).group(0).strip()}")
        paragraph, start = [], None
    return faults


def build_facts(root, build, program, ctest):
    """The labels of the build's tests, the labels only another preset's
    build has (declared in tests/ and selected by a test preset), the
    options of vadizi --help and the keys of the program's key table."""
    listing = json.loads(subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"],
                                        check=True, capture_output=True, text=True).stdout)
    labels = set()
    for test in listing["tests"]:
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                labels.update(prop["value"])
    with open(os.path.join(root, "CMakePresets.json"), encoding="utf-8") as f:
        presets = json.load(f)
    filtered = set()
    for preset in presets.get("testPresets", []):
        label = preset.get("filter", {}).get("include", {}).get("label")
        if label:
            filtered.update(re.sub(r"^\^?\(?|\)?\$?$", "", label).split("|"))
    declared = set()
    for folder, _, names in os.walk(os.path.join(root, "tests")):
        if "CMakeLists.txt" in names:
            with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
                declared.update(re.findall(r"\bLABELS?\s+(\w+)", f.read()))
    elsewhere = (filtered & declared) - labels
    # A sanitizer build leaves out the tests that run another program (the
    # Windows one under Wine, say): what it lacks, the full build has, and
    # that build checks it.
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        if re.search(r"^VADIZI_SANITIZE:BOOL=ON$", f.read(), re.M):
            elsewhere |= declared - labels
    helptext = subprocess.run([program, "--help"], check=True, capture_output=True, text=True,
                              env=dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")).stdout
    options = set(OPTION.findall(helptext))
    with open(os.path.join(root, "src", "usage", "SettingsKeys.h"), encoding="utf-8") as f:
        keys = {value for name, value in re.findall(r'constexpr const char\* (\w+) = "([^"]+)"', f.read())
                if not name.startswith("Default")}
    return labels, elsewhere, options, keys


def claim_faults(root, files, facts):
    labels, elsewhere, options, keys = facts
    faults = []
    for doc in files:
        rel = os.path.relpath(doc, root)
        faults += [f.replace(doc, rel, 1) for f in
                   label_faults(doc, labels, elsewhere) + option_faults(doc, options)
                   + key_faults(doc, keys) + size_faults(doc)]
    return faults


PROBE = """# Here
[a](missing.md) [b](#nowhere) [c](#here)

Run `ctest --preset debug -L nosuchlabel` or `vadizi --nosuchoption`.
The package (about 300 KB) holds it.

| key | meaning |
|---|---|
| `NoSuchKey` | none |
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--build", help="the build tree whose tests and program the guides are held to")
    parser.add_argument("--program", help="the built vadizi")
    parser.add_argument("--ctest", default="ctest", help="the ctest of that build")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    files = [os.path.join(root, "README.md")]
    docs = os.path.join(root, "docs")
    files += sorted(os.path.join(docs, n) for n in os.listdir(docs) if n.endswith(".md"))
    facts = build_facts(root, args.build, args.program, args.ctest) if args.build and args.program else None
    # The checker itself must see each kind of fault, or it proves nothing.
    probe = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"doc-links-probe-{os.getpid()}.md")
    with open(probe, "w", encoding="utf-8") as f:
        f.write(PROBE)
    try:
        found = check(os.path.dirname(probe), [probe])
        claims = claim_faults(os.path.dirname(probe), [probe], facts) if facts else []
    finally:
        os.remove(probe)
    if len(found) != 2:
        print("the checker missed a dead link:", found)
        return 1
    if facts and len(claims) != 4:
        print("the checker missed an untrue label, option, key or size:", claims)
        return 1
    faults = check(root, files) + folder_table_faults(root)
    if facts:
        faults += claim_faults(root, files, facts)
    else:
        print("no --build and --program: labels, options and keys not checked")
    for fault in faults:
        print(fault)
    print(f"{len(files)} files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
