#!/usr/bin/env python3
"""Every relative link of README.md and docs/ leads somewhere: the file is
there and, for a link with #anchor, the target has a heading of that slug.
And the folder table of docs/design.md is the tree's."""
import os
import re
import sys

LINK = re.compile(r"(?<!!)\[[^\]]*\]\(([^)\s]+)\)|!\[[^\]]*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^```")


def slug(heading):
    # The anchor a Markdown renderer gives a heading: lower case, punctuation
    # dropped, spaces as hyphens.
    text = heading.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def prose_lines(path):
    inside = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if FENCE.match(line):
                inside = not inside
                continue
            if not inside:
                yield number, line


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


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    files = [os.path.join(root, "README.md")]
    docs = os.path.join(root, "docs")
    files += sorted(os.path.join(docs, n) for n in os.listdir(docs) if n.endswith(".md"))
    # The checker itself must see a dead link, or it proves nothing.
    probe = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"doc-links-probe-{os.getpid()}.md")
    with open(probe, "w", encoding="utf-8") as f:
        f.write("# Here\n[a](missing.md) [b](#nowhere) [c](#here)\n")
    try:
        found = check(os.path.dirname(probe), [probe])
    finally:
        os.remove(probe)
    if len(found) != 2:
        print("the checker missed a dead link:", found)
        return 1
    faults = check(root, files) + folder_table_faults(root)
    for fault in faults:
        print(fault)
    print(f"{len(files)} files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
