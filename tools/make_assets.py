#!/usr/bin/env python3
"""Writes Hollowmarch's generated assets (meshes, textures, materials, sounds, prop and character
templates) into assets/, or checks that assets/ holds exactly what this tool makes.

    python3 tools/make_assets.py            # regenerate into assets/
    python3 tools/make_assets.py --out DIR  # write somewhere else
    python3 tools/make_assets.py --check    # exit 1, naming the files, when assets/ differs
    python3 tools/make_assets.py --list     # the asset table of docs/art.md
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # the check runs in the source tree; leave no caches there
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import outputs  # noqa: E402


def owned_files_on_disk(root):
    found = set()
    for folder in outputs.OWNED_FOLDERS:
        base = os.path.join(root, folder)
        for directory, _, names in os.walk(base):
            for name in names:
                found.add(os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/"))
    return found


def write(root, files):
    for stale in sorted(owned_files_on_disk(root) - set(files)):
        os.remove(os.path.join(root, stale))
    for path, (data, _) in sorted(files.items()):
        target = os.path.join(root, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as out:
            out.write(data)


def listing(files):
    """The asset table of docs/art.md."""
    lines = ["| Path | What it is |", "|---|---|"]
    lines += [f"| `{path}` | {purpose} |" for path, (_, purpose) in sorted(files.items())]
    return "\n".join(lines) + "\n"


def check(root, files, docs):
    problems = []
    for path, (data, _) in sorted(files.items()):
        target = os.path.join(root, path)
        if not os.path.isfile(target):
            problems.append(f"{path}: missing")
        else:
            with open(target, "rb") as existing:
                if existing.read() != data:
                    problems.append(f"{path}: differs from what the tool makes")
    for stale in sorted(owned_files_on_disk(root) - set(files)):
        problems.append(f"{stale}: not made by the tool")
    with open(docs, encoding="utf-8") as page:
        listed = page.read()
    problems += [f"{path}: not listed in {os.path.basename(docs)}" for path in sorted(files) if f"`{path}`" not in listed]
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        print(f"{len(problems)} generated asset(s) out of date: run python3 tools/make_assets.py", file=sys.stderr)
        return 1
    print(f"{len(files)} generated assets match")
    return 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="assets folder to write")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--list", action="store_true", help="print the asset table for docs/art.md")
    args = parser.parse_args()
    files = outputs.all_files()
    if args.list:
        sys.stdout.write(listing(files))
        return 0
    if args.check:
        return check(args.out, files, os.path.join(here, "..", "docs", "art.md"))
    write(args.out, files)
    print(f"wrote {len(files)} assets into {os.path.normpath(args.out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
