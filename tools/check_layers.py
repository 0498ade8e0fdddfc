#!/usr/bin/env python3
"""Fails on an include between two folders of src/ that the table of layers does not allow.

The table is the one in docs/architecture.md under "## Layers": a row per folder, naming the
folders its files may include. A folder always may include itself.
    tools/check_layers.py            check the tree
    tools/check_layers.py --table    print which folders include which, as found
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
DOC = os.path.join(ROOT, "docs", "architecture.md")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folders():
    out = set()
    for dirpath, _, files in os.walk(SRC):
        if any(f.endswith((".h", ".cpp")) for f in files):
            out.add(os.path.relpath(dirpath, ROOT).replace(os.sep, "/"))
    return out


def allowed_table():
    text = open(DOC, encoding="utf-8").read()
    section = text.split("## Layers", 1)
    if len(section) < 2:
        sys.exit("check_layers: docs/architecture.md has no \"## Layers\" section")
    table = {}
    for line in section[1].splitlines():
        if line.startswith("## "):
            break
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 2 or not cells[0].startswith("`src/"):
            continue
        folder = cells[0].strip("`")
        table[folder] = set(re.findall(r"`(src/[^`]+)`", cells[1]))
    return table


def included(path, folder, known):
    """The src folder an include names, or None for one outside src/ (a generated header)."""
    for line in open(path, encoding="utf-8", errors="replace"):
        m = INCLUDE.match(line)
        if not m:
            continue
        name = m.group(1)
        local = os.path.join(ROOT, folder, name)
        if "/" not in name or os.path.exists(local):
            target = os.path.dirname(os.path.normpath(os.path.join(folder, name)))
        else:
            target = "src/" + os.path.dirname(name)
        if target in known:
            yield name, target


def main():
    known = folders()
    found = {}
    for folder in sorted(known):
        for f in sorted(os.listdir(os.path.join(ROOT, folder))):
            if f.endswith((".h", ".cpp")):
                for name, target in included(os.path.join(ROOT, folder, f), folder, known):
                    if target != folder:
                        found.setdefault((folder, target), []).append(f"{folder}/{f}: {name}")
    if "--table" in sys.argv:
        for folder in sorted(known):
            targets = sorted(t for (f, t) in found if f == folder)
            print(f"| `{folder}` | " + ", ".join(f"`{t}`" for t in targets) + " |")
        return 0
    table = allowed_table()
    faults = [f"{folder} is in no row of the table of layers" for folder in sorted(known - set(table))]
    for (folder, target), where in sorted(found.items()):
        if target not in table.get(folder, set()):
            faults.append(f"{where[0]} reaches into {target}, which {folder} may not include")
    for fault in faults:
        print("check_layers: " + fault, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} fault(s); the table is in docs/architecture.md", file=sys.stderr)
        return 1
    print(f"check_layers: {len(found)} directions between {len(known)} folders, all in the table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
