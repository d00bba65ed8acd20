#!/usr/bin/env python3
"""Checks that the game's folders under src/ stack as src/README.md maps them, bottom to top.

A file includes only its own folder, the folders below it and the platform; the platform includes
nothing of the game. Every game folder's CMakeLists.txt links exactly the libraries of the folders
its files include. The files at the top of src/ are the binary and may include anything; tests/
and bench/ are not checked. Every problem is printed with its file and line; the exit code is 1
when there is one.

Usage: python3 scripts/check_layers.py [--root DIR]"""

import argparse
import pathlib
import re
import sys

PLATFORM = "platform"
# A map line: "- `vehicle/` (`mudline_vehicle`): ..."; the library defaults to mudline_<folder>.
MAP_LINE = re.compile(r"^- `([A-Za-z0-9_]+)/`(?: \(`(mudline_[A-Za-z0-9_]+)`\))?:")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
CMAKE_CALL = re.compile(r"\b(add_library|target_link_libraries)\s*\(([^)]*)\)", re.S)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}


class Map:
    """The folder order of src/README.md: folders bottom to top and their libraries."""

    def __init__(self, readme, problems):
        self.order = []
        self.library = {}
        self.line = {}
        if not readme.is_file():
            problems.append("src/README.md: missing; it holds the folder map this check reads")
            return
        for number, text in enumerate(readme.read_text(encoding="utf-8").split("\n"), start=1):
            found = MAP_LINE.match(text)
            if not found:
                continue
            folder = found.group(1)
            if folder in self.line:
                problems.append("src/README.md:%d: `%s/` is mapped twice (first at line %d)"
                                % (number, folder, self.line[folder]))
                continue
            self.order.append(folder)
            self.line[folder] = number
            self.library[folder] = found.group(2) or "mudline_" + folder
        if not self.order:
            problems.append("src/README.md: no folder map (lines of the form \"- `core/`: ...\")")
        elif self.order[0] != PLATFORM:
            problems.append("src/README.md:%d: the map must start with `%s/`, which is below every folder"
                            % (self.line.get(PLATFORM, self.line[self.order[0]]), PLATFORM))

    def rank(self, folder):
        return self.order.index(folder)


def owner(relative):
    """(folder, library) of a path relative to src/: the binary's top files are ("", None); a
    platform file names its platform library."""
    parts = relative.parts
    if len(parts) == 1:
        return "", None
    if parts[0] == PLATFORM:
        return PLATFORM, ("mudline_" + parts[1]) if len(parts) > 2 else None
    return parts[0], None


def resolve(src, source, written):
    """The include as the compiler finds it: beside the including file first, then from src/.
    A path that is in neither place still names its folder by its first part."""
    for base in (source.parent, src):
        candidate = (base / written).resolve()
        if candidate.is_file() and src in candidate.parents:
            return candidate.relative_to(src)
    return pathlib.PurePosixPath(written) if "/" in written else None


def check_includes(src, layers, problems):
    """Checks every quoted include; returns {game folder: {library: first 'file:line'}} of what
    each folder's files include outside the folder."""
    needs = {}
    for source in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file()):
        relative = source.relative_to(src)
        folder, _ = owner(relative)
        if folder and folder not in layers.library:
            continue  # an unknown folder, reported once as a folder
        lines = source.read_text(encoding="utf-8", errors="replace").split("\n")
        for number, text in enumerate(lines, start=1):
            found = INCLUDE.match(text)
            if not found:
                continue
            written = found.group(1)
            target = resolve(src, source, written)
            if target is None:
                continue
            to, library = owner(target)
            if not folder or to == folder:
                continue
            where = "src/%s:%d" % (relative.as_posix(), number)
            if folder == PLATFORM:
                if to != PLATFORM:
                    problems.append("%s: includes %s, but the platform knows nothing of the game" % (where, written))
                continue
            if to == "":
                problems.append("%s: includes %s, but the files at the top of src/ are the binary, above every "
                                "folder" % (where, written))
                continue
            if to != PLATFORM:
                if to not in layers.library:
                    continue  # reported as an unknown folder
                library = layers.library[to]
                if layers.rank(to) > layers.rank(folder):
                    problems.append("%s: includes %s, but %s is above %s" % (where, written, to, folder))
            if library:
                needs.setdefault(folder, {}).setdefault(library, where)
    return needs


def cmake_calls(text):
    """(command, line, arguments) of each add_library and target_link_libraries call."""
    text = re.sub(r"#[^\n]*", "", text)
    for found in CMAKE_CALL.finditer(text):
        yield found.group(1), text.count("\n", 0, found.start()) + 1, found.group(2).split()


def check_links(src, layers, needs, problems):
    for folder in layers.order:
        if folder == PLATFORM or not (src / folder).is_dir():
            continue
        name = "src/%s/CMakeLists.txt" % folder
        cmake = src / folder / "CMakeLists.txt"
        if not cmake.is_file():
            problems.append("%s: missing; every game folder is one library" % name)
            continue
        library = layers.library[folder]
        built, built_at, linked_at, listed = None, 1, None, set()
        for command, line, arguments in cmake_calls(cmake.read_text(encoding="utf-8")):
            if command == "add_library" and arguments and built is None:
                built, built_at = arguments[0], line
            elif command == "target_link_libraries" and arguments and arguments[0] == library:
                linked_at = linked_at or line
                listed |= {a for a in arguments[1:] if a not in LINK_KEYWORDS and a.startswith("mudline_")}
        if built != library:
            problems.append("%s:%d: builds %s, but src/README.md names %s's library %s"
                            % (name, built_at, built or "no library", folder, library))
            continue
        at = linked_at or built_at
        wanted = needs.get(folder, {})
        missing = sorted(set(wanted) - listed)
        extra = sorted(listed - set(wanted))
        if missing or extra:
            said = []
            if missing:
                said.append("is missing " + ", ".join("%s (%s)" % (m, wanted[m]) for m in missing))
            if extra:
                said.append("has extra " + ", ".join(extra) + ", which no file of src/%s/ includes" % folder)
            problems.append("%s:%d: target_link_libraries(%s) %s" % (name, at, library, "; ".join(said)))


def check(root):
    src = (root / "src").resolve()
    problems = []
    layers = Map(src / "README.md", problems)
    if not layers.order:
        return problems
    for path in sorted(p for p in src.iterdir() if p.is_dir() and not p.name.startswith(".")):
        if path.name not in layers.library:
            problems.append("src/%s/: a folder the map in src/README.md does not place" % path.name)
    for folder in layers.order:
        if not (src / folder).is_dir():
            problems.append("src/README.md:%d: maps `%s/`, which is not a folder under src/" % (layers.line[folder], folder))
    needs = check_includes(src, layers, problems)
    check_links(src, layers, needs, problems)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent,
                        help="the source tree holding src/ (default: this script's)")
    arguments = parser.parse_args()
    problems = check(arguments.root)
    for problem in problems:
        print(problem)
    if problems:
        sys.stdout.flush()
        print("%d layering problem(s); the order is the map in src/README.md" % len(problems), file=sys.stderr)
        return 1
    print("src/: every include and link list follows the order of src/README.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
