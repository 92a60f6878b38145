#!/usr/bin/env python3
"""Every example in docs/ must work as written. Fenced blocks marked `json` are scene data: a whole file
(with "objects"), one object, one component (with "type") or one animation clip (with "curves"); each is
checked by the game's own loader. Blocks marked `scenario` run as scenario scripts, as if they were in
tests/scenarios/. Other blocks (shell lines, output, C++ sketches) are not data and are left alone.

usage: doc_examples.py GAME DOCS_DIR SCENARIOS_DIR WORK_DIR
"""

import json
import pathlib
import re
import shutil
import subprocess
import sys

FENCE = re.compile(r"^```(\w*)[ \t]*\n(.*?)^```[ \t]*$", re.M | re.S)


def blocks(page):
    text = page.read_text(encoding="utf-8")
    for match in FENCE.finditer(text):
        yield match.group(1), match.group(2), text.count("\n", 0, match.start()) + 1


def as_scene_file(data):
    """The example as a scene file the loader reads, or None when it is no kind of scene data."""
    if not isinstance(data, dict):
        return None
    if "objects" in data:
        return data
    if "curves" in data:
        data = {"type": "Animation", "fields": {"clips": [data], "clip": data.get("name", "")}}
    if "type" in data:
        return {"objects": [{"id": "example", "name": "Example", "components": [data]}]}
    return {"objects": [data]}


def run(command):
    result = subprocess.run(command, capture_output=True, text=True, timeout=120)
    return result.returncode, (result.stdout + result.stderr).strip()


def main(game, docs, work, scenarios):
    work.mkdir(parents=True, exist_ok=True)
    # Scenario examples are written as scripts in tests/scenarios/ are: their fixtures sit beside them.
    shutil.copytree(scenarios / "fixtures", work / "fixtures", dirs_exist_ok=True)
    failures = []
    checked = 0
    for page in sorted(docs.glob("*.md")):
        for kind, body, line in blocks(page):
            where = f"{page.name}:{line}"
            stem = f"{page.stem}_{line}"
            if kind == "json":
                try:
                    scene = as_scene_file(json.loads(body))
                except json.JSONDecodeError as error:
                    failures.append(f"{where}: not JSON ({error})")
                    continue
                if scene is None:
                    failures.append(f"{where}: neither a scene file, an object, a component nor a clip")
                    continue
                path = work / f"{stem}.json"
                path.write_text(json.dumps(scene, indent=1), encoding="utf-8")
                code, output = run([game, "--check-scene", str(path)])
            elif kind == "scenario":
                path = work / f"{stem}.scn"
                path.write_text(body, encoding="utf-8")
                code, output = run([game, "--headless", "--scenario", str(path)])
            else:
                continue
            checked += 1
            if code != 0:
                failures.append(f"{where}: the {kind} example fails\n  " + output.replace("\n", "\n  "))
    for failure in failures:
        print(failure)
    print(f"doc examples: {checked} checked, {len(failures)} failing")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[4]), pathlib.Path(sys.argv[3])))
