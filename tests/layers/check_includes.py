#!/usr/bin/env python3
"""Checks that the game's code keeps its layers, reading every include in src/ in any spelling.

The layers, lowest first: platform < core < battle, screens, story (peers) < flow < main.cpp. A file
may include its own layer and those below; battle, screens and story hand over to each other only
through next_screen, never by including one another. Only src/platform/sdl/ may include SDL, X11,
mpg123, fluidsynth or libpng, and only it and main.cpp, which builds the real host, may include its
headers.

  check_includes.py SRC_DIR [--game-sources A,B,..] [--host-sources A,B,..]
  check_includes.py --self-test

With the source lists of the game library and of the real host, it also checks that every .cpp in
src/ is built into exactly one of them (or is main.cpp) and that the game library holds nothing of
src/platform/sdl/. Exits 1 and prints one line per fault.
"""
import os
import re
import sys
import tempfile

LAYER_RANK = {"platform": 0, "core": 1, "battle": 2, "screens": 2, "story": 2, "flow": 3, "main.cpp": 4}
PEERS = {"battle", "screens", "story"}
HOST_DIR = ("platform", "sdl")
# Path components that name the real host's libraries, wherever they are found on the include path.
HOST_LIBRARY = re.compile(r"^(sdl.*|x11|xlib.*|mpg123.*|fluidsynth.*|png\.h|pngconf\.h|libpng.*)$", re.IGNORECASE)
# '#' or its digraph '%:', then include, include_next or import, then the rest of the line.
DIRECTIVE = re.compile(r"^[ \t\f\v]*(?:#|%:)[ \t\f\v]*(include_next|include|import)\b(.*)$")
HEADER_NAME = re.compile(r'^[ \t\f\v]*(?:<([^>\n]*)>|"([^"\n]*)")')


def without_comments(text):
    """The text as the preprocessor sees it: line splices joined, comments replaced by one blank.
    String, character and raw-string literals are kept, so a '/*' inside one starts no comment."""
    text = text.replace("\\\r\n", "").replace("\\\n", "")
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
            out.append(" ")
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            # A comment's own line breaks stay, so the line numbers after it stay true.
            out.append(" " + "\n" * text.count("\n", i, n if end < 0 else end))
            i = n if end < 0 else end + 2
        elif c == "R" and text.startswith('R"', i) and not (i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2 : open_paren] if open_paren >= 0 else ""
            end = text.find(")" + delimiter + '"', open_paren)
            stop = n if open_paren < 0 or end < 0 else end + len(delimiter) + 2
            out.append(text[i:stop])
            i = stop
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def includes(text):
    """(line number, header name or None for a computed include, quoted?) for each include."""
    found = []
    for number, line in enumerate(without_comments(text).split("\n"), 1):
        directive = DIRECTIVE.match(line)
        if not directive:
            continue
        name = HEADER_NAME.match(directive.group(2))
        if name is None:
            found.append((number, None, False))
        elif name.group(1) is not None:
            found.append((number, name.group(1), False))
        else:
            found.append((number, name.group(2), True))
    return found


def layer_of(parts):
    """The layer of a path under src/ given as its components, or None when it is in none."""
    if not parts:
        return None
    if len(parts) == 1:
        return "main.cpp" if parts[0] == "main.cpp" else None
    return parts[0] if parts[0] in LAYER_RANK else None


def in_host(parts):
    return tuple(parts[:2]) == HOST_DIR


def resolve(src, including_dir, name, quoted):
    """Where the include leads: ('src', components under src/), ('outside', path) or ('system', name).
    A quoted name is looked up beside the including file first, then in src/, as the compiler does;
    a name that exists in neither still counts as src/'s when its first folder is a layer's."""
    candidates = []
    if os.path.isabs(name):
        candidates.append(os.path.normpath(name))
    else:
        if quoted:
            candidates.append(os.path.normpath(os.path.join(including_dir, name)))
        candidates.append(os.path.normpath(os.path.join(src, name)))
    src_root = os.path.normpath(src)

    def under_src(path):
        relative = os.path.relpath(path, src_root)
        return None if relative == ".." or relative.startswith(".." + os.sep) else relative.split(os.sep)

    for path in candidates:
        if os.path.exists(path):
            parts = under_src(path)
            return ("src", parts) if parts is not None else ("outside", path)
    # Beside the including file only a name that climbs with '.' is taken for a layer's file.
    guesses = candidates if name.startswith(".") else candidates[-1:]
    for path in guesses:
        parts = under_src(path)
        if parts is not None and layer_of(parts) is not None:
            return ("src", parts)
    if name.startswith("../") or os.path.isabs(name):
        return ("outside", candidates[0])
    return ("system", name)


def check_file(src, path):
    faults = []
    relative = os.path.relpath(path, src)
    parts = relative.split(os.sep)
    layer = layer_of(parts)
    where = "src/" + relative.replace(os.sep, "/")
    if layer is None:
        return [f"{where}: lies in no layer (platform, core, battle, screens, story, flow or main.cpp)"]
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for number, name, quoted in includes(text):
        at = f"{where}:{number}"
        if name is None:
            faults.append(f"{at}: an include by macro cannot be checked; name the header")
            continue
        kind, target = resolve(src, os.path.dirname(path), name, quoted)
        if kind == "outside":
            faults.append(f"{at}: {name} reaches outside src/ ({target})")
        elif kind == "system":
            library = [p for p in re.split(r"[/\\]", name) if HOST_LIBRARY.match(p)]
            if library and not in_host(parts):
                faults.append(f"{at}: {name} is the real host's library; only src/platform/sdl/ may include it")
        else:
            target_layer = layer_of(target)
            shown = "src/" + "/".join(target)
            if target_layer is None:
                faults.append(f"{at}: {name} leads to {shown}, which lies in no layer")
            elif in_host(target) and not in_host(parts) and layer != "main.cpp":
                faults.append(f"{at}: {name} is a header of the real host; only main.cpp and src/platform/sdl/ may include it")
            elif LAYER_RANK[target_layer] > LAYER_RANK[layer]:
                faults.append(f"{at}: {layer} includes {name} from the higher layer {target_layer}")
            elif target_layer != layer and target_layer in PEERS and layer in PEERS:
                faults.append(f"{at}: {layer} includes {name} from its peer {target_layer}; hand over through "
                              "next_screen or move the shared part to core")
    return faults


def check_tree(src, game_sources=None, host_sources=None):
    src = os.path.normpath(src)
    faults = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            faults += check_file(src, os.path.join(folder, name))
    if game_sources is not None and host_sources is not None:
        faults += check_targets(src, game_sources, host_sources)
    return faults


def check_targets(src, game_sources, host_sources):
    faults = []
    root = os.path.dirname(src)

    def under_src(listed):
        path = os.path.normpath(listed if os.path.isabs(listed) else os.path.join(root, listed))
        return os.path.relpath(path, src).replace(os.sep, "/")

    game = [under_src(s) for s in game_sources if s]
    host = [under_src(s) for s in host_sources if s]
    for s in game:
        if s.startswith("platform/sdl/") or s == "main.cpp":
            faults.append(f"src/{s}: is built into the game library, which must not hold the real host")
    for s in host:
        if not s.startswith("platform/sdl/"):
            faults.append(f"src/{s}: is built into the real host's library but lies outside src/platform/sdl/")
    listed = game + host + ["main.cpp"]
    for folder, _, files in os.walk(src):
        for name in files:
            if name.endswith(".cpp"):
                s = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/")
                count = listed.count(s)
                if count != 1:
                    faults.append(f"src/{s}: is built into {count} of the libraries; list it in CMakeLists.txt once")
    return faults


# Each planted include, the file it is planted in, and the words its fault must hold (None: no fault).
PLANTED = [
    ("core/planted.h", '#include "battle/battle.h"', "higher layer battle"),
    ("core/planted.h", "#include <battle/battle.h>", "higher layer battle"),
    ("core/planted.h", '# include "battle/battle.h"', "higher layer battle"),
    ("core/planted.h", '#\tinclude\t"battle/battle.h"', "higher layer battle"),
    ("core/planted.h", '  #   include   "battle/battle.h"  ', "higher layer battle"),
    ("core/planted.h", '#include "../battle/battle.h"', "higher layer battle"),
    ("core/planted.h", '#include "../flow/missing.h"', "higher layer flow"),
    ("core/planted.h", '/* a note */ #include "flow/start.h"', "higher layer flow"),
    ("core/planted.h", '#include \\\n  "screens/screens.h"', "higher layer screens"),
    ("core/planted.h", '%:include "story/story.h"', "higher layer story"),
    ("core/planted.h", '#include_next "battle/battle.h"', "higher layer battle"),
    ("platform/planted.h", '#include "core/game.h"', "higher layer core"),
    ("battle/planted.cpp", '#include "flow/start.h"', "higher layer flow"),
    ("flow/planted.cpp", '#include "../main.cpp"', "higher layer main.cpp"),
    ("battle/planted.cpp", '#include "screens/screens.h"', "peer screens"),
    ("story/planted.cpp", '#include "../battle/battle.h"', "peer battle"),
    ("core/planted.cpp", '#include "platform/sdl/sdl_host.h"', "header of the real host"),
    ("flow/planted.cpp", "#include <platform/sdl/sdl_host.h>", "header of the real host"),
    ("platform/planted.cpp", '#include "sdl/sdl_host.h"', "header of the real host"),
    ("battle/planted.cpp", "#include <SDL2/SDL.h>", "real host's library"),
    ("battle/planted.cpp", "#include <SDL.h>", "real host's library"),
    ("screens/planted.cpp", '#include "SDL_mixer.h"', "real host's library"),
    ("core/planted.cpp", "#include <X11/Xlib.h>", "real host's library"),
    ("platform/planted.cpp", "#include <mpg123.h>", "real host's library"),
    ("core/planted.cpp", "#include <png.h>", "real host's library"),
    ("core/planted.cpp", "#include <libpng16/png.h>", "real host's library"),
    ("platform/headless/planted.cpp", "#include <fluidsynth.h>", "real host's library"),
    ("main.cpp", "#include <SDL2/SDL.h>", "real host's library"),
    ("core/planted.cpp", '#include "/usr/include/SDL2/SDL.h"', "outside src/"),
    ("core/planted.cpp", '#include "../../tests/support/scenario.h"', "outside src/"),
    ("core/planted.cpp", "#define HEADER <SDL.h>\n#include HEADER", "by macro"),
    ("extra/planted.cpp", "#include <vector>", "no layer"),
    # What the game does every day passes.
    ("battle/planted.cpp", '#include "core/game.h"', None),
    ("battle/planted.cpp", '#include "../core/game.h"', None),
    ("battle/planted.cpp", '#include "battle_state.h"', None),
    ("flow/planted.cpp", '#include "story/story.h"', None),
    ("core/planted.cpp", "#include <vector>", None),
    ("main.cpp", '#include "platform/sdl/sdl_host.h"', None),
    ("platform/sdl/planted.cpp", "#include <SDL2/SDL.h>\n#include <X11/Xlib.h>\n#include <mpg123.h>", None),
    ("platform/sdl/planted.cpp", '#include "sdl_host.h"\n#include "../surface.h"', None),
    ("core/planted.cpp", '// #include "battle/battle.h"\n/*\n#include <SDL.h>\n*/', None),
    ("core/planted.cpp", 'const char* s = "/*";\n#include "core/game.h"\nconst char* t = "*/";', None),
    ("core/planted.cpp", 'const char* s = R"(#include "battle/battle.h")";', None),
]

TREE = ["main.cpp", "core/game.h", "battle/battle.h", "battle/battle_state.h", "screens/screens.h",
        "story/story.h", "flow/start.h", "platform/surface.h", "platform/sdl/sdl_host.h"]


def self_test():
    failures = []
    for file, planted, expected in PLANTED:
        with tempfile.TemporaryDirectory() as root:
            src = os.path.join(root, "src")
            for f in TREE:
                os.makedirs(os.path.dirname(os.path.join(src, f)), exist_ok=True)
                open(os.path.join(src, f), "w").close()
            os.makedirs(os.path.dirname(os.path.join(src, file)), exist_ok=True)
            with open(os.path.join(src, file), "w") as f:
                f.write("#pragma once\n" + planted + "\n")
            faults = check_tree(src)
            if expected is None and faults:
                failures.append(f"{file} with {planted!r}: wrongly faulted: {faults}")
            elif expected is not None and not any(expected in fault and file in fault for fault in faults):
                failures.append(f"{file} with {planted!r}: no fault naming {expected!r} (got {faults})")

    # The source lists: a host file in the game library, a file in neither or in both.
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, "src")
        for f in ["main.cpp", "core/a.cpp", "core/b.cpp", "platform/sdl/host.cpp"]:
            os.makedirs(os.path.dirname(os.path.join(src, f)), exist_ok=True)
            open(os.path.join(src, f), "w").close()
        cases = [
            (["src/core/a.cpp", "src/core/b.cpp"], ["src/platform/sdl/host.cpp"], None),
            (["src/core/a.cpp", "src/core/b.cpp", "src/platform/sdl/host.cpp"], [], "must not hold the real host"),
            (["src/core/a.cpp"], ["src/platform/sdl/host.cpp"], "src/core/b.cpp: is built into 0"),
            (["src/core/a.cpp", "src/core/b.cpp"], ["src/platform/sdl/host.cpp", "src/core/b.cpp"], "outside src/platform/sdl/"),
        ]
        for game, host, expected in cases:
            faults = check_targets(src, game, host)
            if (expected is None) != (not faults) or (expected and not any(expected in f for f in faults)):
                failures.append(f"sources {game} / {host}: expected {expected!r}, got {faults}")

    for failure in failures:
        print(failure)
    print(f"{len(PLANTED) + 4 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    args = argv[1:]
    if not args:
        print(__doc__)
        return 2
    src, lists = args[0], {}
    for flag, value in zip(args[1::2], args[2::2]):
        lists[flag] = value.split(",")
    faults = check_tree(src, lists.get("--game-sources"), lists.get("--host-sources"))
    for fault in faults:
        print(fault)
    if not faults:
        print("The includes in src/ keep their layers.")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
