#!/usr/bin/env python3
"""The module graph stated in CMake is the checked truth of the sources.

Reads the graph CMake writes (one module a line: "target folder dependencies...") and fails on:
- a cycle among the modules;
- a platform module that depends on a game module;
- a source that includes a header of another module its own module does not depend on directly;
- a library's header (SDL, OpenGL, Dear ImGui, Bullet, SQLite, OpenAL, Recast/Detour, libcurl) included
  outside the one module that wraps it;
- a header of a wrapping module, included from another module, that reaches the library's headers
  (itself or through the module's own headers): the library's types would leak out of the wrapper;
- a wrapping module that links a library PUBLIC (a "+target" word of its graph line).

usage: module_graph.py GRAPH_FILE SRC_DIR
       module_graph.py --self-test
"""

import pathlib
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)

# Header prefixes of each wrapped library, and the folder of the one module that may include them.
WRAPPED = [
    (("SDL",), "src/platform/desktop"),
    (("epoxy/", "GL/"), "src/platform/desktop"),
    (("imgui",), "src/platform/desktop"),
    (("btBullet", "LinearMath/", "BulletCollision/", "BulletDynamics/"), "src/platform/physics"),
    (("sqlite3",), "src/platform/prefs"),
    (("AL/",), "src/platform/audio"),
    (("Recast", "Detour"), "src/platform/navigation"),
    (("curl/",), "src/platform/net"),
]


def read_graph(path):
    modules = {}
    for line in pathlib.Path(path).read_text().splitlines():
        words = line.split()
        if len(words) >= 2:
            modules[words[0]] = {"folder": words[1],
                                 "deps": [word for word in words[2:] if not word.startswith("+")],
                                 "public": [word[1:] for word in words[2:] if word.startswith("+")]}
    for module in modules.values():
        module["deps"] = [dep for dep in module["deps"] if dep in modules]
    return modules


def find_cycle(modules):
    state = {}
    stack = []

    def visit(name):
        state[name] = "open"
        stack.append(name)
        for dep in modules[name]["deps"]:
            if state.get(dep) == "open":
                return stack[stack.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep)
                if found:
                    return found
        stack.pop()
        state[name] = "done"
        return None

    for name in sorted(modules):
        if name not in state:
            found = visit(name)
            if found:
                return found
    return None


def library_of(header):
    for prefixes, wrapper in WRAPPED:
        if header.startswith(prefixes):
            return wrapper
    return None


def leaking_headers(root, folder):
    """Headers of `folder` that reach a wrapped library's header, with the first such header found."""
    includes = {}
    for header in folder.glob("*.h"):
        includes[header.relative_to(root / "src").as_posix()] = INCLUDE.findall(header.read_text(encoding="utf-8"))
    leaks = {}

    def reach(name, seen):
        if name in leaks:
            return leaks[name]
        for kind, included in includes.get(name, []):
            if kind == "<" and library_of(included):
                return included
            if kind == '"' and included in includes and included not in seen:
                found = reach(included, seen | {included})
                if found:
                    return found
        return None

    for name in includes:
        leaks[name] = reach(name, {name})
    return {name: library for name, library in leaks.items() if library}


def check(modules, src):
    problems = []
    cycle = find_cycle(modules)
    if cycle:
        problems.append("the modules form a cycle: " + " -> ".join(cycle))
    by_folder = {module["folder"]: name for name, module in modules.items()}
    platform = {name for name, module in modules.items() if module["folder"].startswith("src/platform/")}
    for name in sorted(platform):
        for dep in modules[name]["deps"]:
            if dep not in platform:
                problems.append(f"{name} is platform code but depends on the game module {dep}")

    root = src.parent
    wrappers = {wrapper for _, wrapper in WRAPPED}
    leaks = {}
    for name, module in sorted(modules.items()):
        if module["folder"] in wrappers:
            leaks.update(leaking_headers(root, root / module["folder"]))
            for library in module["public"]:
                problems.append(f"{name} links {library} PUBLIC, but a wrapped library stays private to its module")
    for name, module in sorted(modules.items()):
        folder = root / module["folder"]
        allowed = {name, *module["deps"]}
        for source in sorted(folder.glob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            where = source.relative_to(root).as_posix()
            for kind, header in INCLUDE.findall(source.read_text(encoding="utf-8")):
                if kind == '"':
                    owner = by_folder.get("src/" + header.rsplit("/", 1)[0]) if "/" in header else None
                    if owner is not None and owner not in allowed:
                        problems.append(f"{where} includes {header}, but {name} does not depend on {owner}")
                    if owner is not None and owner != name and header in leaks:
                        problems.append(f"{where} includes {header}, which shows <{leaks[header]}> outside "
                                        f"{modules[owner]['folder']}")
                    continue
                for prefixes, wrapper in WRAPPED:
                    if header.startswith(prefixes) and module["folder"] != wrapper:
                        problems.append(f"{where} includes <{header}>, which only {wrapper} may include")
    return problems


def self_test():
    """A small tree with one fault of each kind must give exactly those faults."""
    with tempfile.TemporaryDirectory() as work:
        root = pathlib.Path(work)
        files = {
            "src/platform/engine/world.h": '#include <SDL.h>\n#include "level/plan.h"\n',
            "src/platform/render/mesh.h": '#include "platform/engine/world.h"\n',
            "src/level/plan.h": '#include "platform/render/mesh.h"\n#include "ui/hud.h"\n',
            "src/ui/hud.h": '#include "level/plan.h"\n',
            "src/platform/audio/output.h": '#include "platform/audio/device.h"\n',
            "src/platform/audio/device.h": '#include <AL/al.h>\n',
            "src/platform/audio/mixer.h": '#include "platform/audio/device.h"\n',
            "src/level/music.cpp": '#include "platform/audio/output.h"\n',
        }
        for path, text in files.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        graph = root / "graph.txt"
        graph.write_text("hm_ads src/ads\n"
                         "hm_engine src/platform/engine\n"
                         "hm_render src/platform/render hm_engine hm_ads\n"
                         "hm_audio src/platform/audio +PkgConfig::OPENAL\n"
                         "hm_level src/level hm_render hm_game_ui hm_audio\n"
                         "hm_game_ui src/ui hm_level\n")
        found = check(read_graph(graph), root / "src")
    expected = [
        "the modules form a cycle: hm_game_ui -> hm_level -> hm_game_ui",
        "hm_render is platform code but depends on the game module hm_ads",
        "hm_audio links PkgConfig::OPENAL PUBLIC, but a wrapped library stays private to its module",
        "src/platform/engine/world.h includes <SDL.h>, which only src/platform/desktop may include",
        "src/platform/engine/world.h includes level/plan.h, but hm_engine does not depend on hm_level",
        "src/level/music.cpp includes platform/audio/output.h, which shows <AL/al.h> outside src/platform/audio",
    ]
    if found != expected:
        print("module_graph self-test: expected\n  " + "\n  ".join(expected) + "\nfound\n  " + "\n  ".join(found))
        return 1
    print("module_graph self-test: passed")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 3:
        print(__doc__)
        return 2
    modules = read_graph(argv[1])
    problems = check(modules, pathlib.Path(argv[2]))
    for problem in problems:
        print("module graph: " + problem)
    if problems:
        return 1
    print(f"module graph: {len(modules)} modules, acyclic, and every include keeps to it")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
