#!/usr/bin/env python3
"""Checks that the screen platforms keep their layout. The SDL layer (platform/sdl) and the web
platform (platform/web) each have a few files at their root, no crowded folder, and no circle of
includes between their units, nor between their parts (the folders under the root). The web
platform includes no SDL header and nothing of the SDL layer. The pieces both share
(platform/shared) stay plain C++: they include the C++ standard library, platform.h and each
other, never SDL, a system's header or a platform.

A unit is a header with its sources: foo.h, foo.cpp, foo.js and the system files foo_linux.cpp,
foo_windows.cpp and foo_portable.cpp of one folder. A part is a folder under the root with every
folder inside it (sound/ holds sound/vorbis/). Usage:
    check-sdl-layout.py [LAYER_DIR [SHARED_DIR [WEB_DIR]]]
        (default: platform/sdl beside this script's folder, and shared and web beside the layer;
        a web platform that is not there by default is not checked)
Prints every fault it finds and exits 1 when there is one.
"""
import os
import re
import sys

MAX_AT_ROOT = 15
MAX_PER_FOLDER = 20
SOURCES = (".h", ".cpp", ".js")
SYSTEM_SUFFIX = re.compile(r"_(linux|windows|portable)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
ANGLE_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>", re.MULTILINE)
# The C++ standard library's own headers have bare names (<array>, <cstdint>); SDL's, a system's
# and other libraries' end in .h or sit in a folder.
STANDARD_HEADER = re.compile(r"^[a-z_]+$")
# SDL's headers: <SDL.h>, <SDL_mixer.h>, <SDL2/SDL.h>.
SDL_HEADER = re.compile(r"^(SDL2/.*|SDL[A-Za-z0-9_]*\.h)$")
# What the shared pieces may include besides each other: the game's operations and constants.
SHARED_MAY_INCLUDE = {"platform.h"}


def unit_of(relative_path):
    folder, name = os.path.split(relative_path)
    stem = SYSTEM_SUFFIX.sub("", os.path.splitext(name)[0])
    return os.path.join(folder, stem)


def part_of(unit):
    """The top folder a unit lies in; empty at the root."""
    folder = os.path.dirname(unit)
    return folder.split(os.sep)[0] if folder else ""


def layer_files(layer):
    files = []
    for folder, _, names in os.walk(layer):
        for name in names:
            if name.endswith(SOURCES):
                files.append(os.path.relpath(os.path.join(folder, name), layer))
    return sorted(files)


def read(layer, path):
    with open(os.path.join(layer, path), encoding="utf-8") as source:
        return source.read()


def candidates(path, name):
    """Where an include may be, as the compiler looks: beside the file first, then from the root."""
    return (os.path.normpath(os.path.join(os.path.dirname(path), name)), os.path.normpath(name))


def includes_between_units(layer, files):
    """unit -> the other units it includes, for the layer's own headers."""
    known = set(files)
    edges = {}
    for path in files:
        if not path.endswith((".h", ".cpp")):
            continue
        unit = unit_of(path)
        edges.setdefault(unit, set())
        for name in INCLUDE.findall(read(layer, path)):
            for candidate in candidates(path, name):
                if candidate in known:
                    if unit_of(candidate) != unit:
                        edges[unit].add(unit_of(candidate))
                    break
    return edges


def circles(edges):
    """Each strongly connected group of more than one unit (Tarjan's algorithm)."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = [0]

    def visit(unit):
        index[unit] = low[unit] = counter[0]
        counter[0] += 1
        stack.append(unit)
        on_stack.add(unit)
        for other in sorted(edges.get(unit, ())):
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for unit in sorted(edges):
        if unit not in index:
            visit(unit)
    return groups


def faults(layer, name):
    """A crowded folder, and circles of includes between units and between parts."""
    files = layer_files(layer)
    found = []
    per_folder = {}
    for path in files:
        per_folder.setdefault(os.path.dirname(path), []).append(path)
    for folder, members in sorted(per_folder.items()):
        limit = MAX_AT_ROOT if folder == "" else MAX_PER_FOLDER
        if len(members) > limit:
            found.append("%s: %s holds %d source files, more than %d"
                         % (name, folder or "the root", len(members), limit))
    edges = includes_between_units(layer, files)
    for group in circles(edges):
        found.append("%s: units include each other in a circle: %s" % (name, ", ".join(group)))
    parts = {}
    for unit, others in edges.items():
        part = part_of(unit)
        for other in others:
            if part and part_of(other) and part_of(other) != part:
                parts.setdefault(part, set()).add(part_of(other))
    for group in circles(parts):
        found.append("%s: parts include each other in a circle: %s" % (name, ", ".join(group)))
    return found


def shared_faults(shared):
    """Every include of the shared pieces that is not the standard library, platform.h or their own."""
    files = layer_files(shared)
    known = set(files)
    found = []
    for path in files:
        text = read(shared, path)
        for name in ANGLE_INCLUDE.findall(text):
            if not STANDARD_HEADER.match(name):
                found.append("shared %s includes <%s>: the shared pieces are plain C++" % (path, name))
        for name in INCLUDE.findall(text):
            if name not in SHARED_MAY_INCLUDE and not any(c in known for c in candidates(path, name)):
                found.append('shared %s includes "%s", which is no shared piece' % (path, name))
    return found


def web_faults(web, layer, shared):
    """Every include of the web platform that is SDL's, or a file of the SDL layer's own."""
    files = layer_files(web)
    own, layer_own, shared_own = set(files), set(layer_files(layer)), set(layer_files(shared))
    found = []
    for path in files:
        if not path.endswith((".h", ".cpp")):
            continue
        text = read(web, path)
        for name in ANGLE_INCLUDE.findall(text) + INCLUDE.findall(text):
            if SDL_HEADER.match(name):
                found.append("web %s includes %s: the web platform links no SDL" % (path, name))
        for name in INCLUDE.findall(text):
            places = candidates(path, name)
            if any(p in own for p in places) or os.path.normpath(name) in shared_own:
                continue
            if any(p in layer_own for p in places):
                found.append('web %s includes "%s", a file of the SDL layer' % (path, name))
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    layer = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "platform", "sdl")
    beside = os.path.dirname(os.path.abspath(layer))
    shared = sys.argv[2] if len(sys.argv) > 2 else os.path.join(beside, "shared")
    web = sys.argv[3] if len(sys.argv) > 3 else os.path.join(beside, "web")
    check_web = len(sys.argv) > 3 or os.path.isdir(web)
    found = faults(layer, "sdl") + shared_faults(shared)
    if check_web:
        if os.path.isdir(web):
            found += faults(web, "web") + web_faults(web, layer, shared)
        else:
            found.append("web: %s is no folder" % web)
    for fault in found:
        print(fault)
    if not found:
        summary = "the layout holds: the SDL layer's %d source files with no circle of includes" % len(
            layer_files(layer))
        if check_web:
            summary += ", the web platform's %d with none and no SDL" % len(layer_files(web))
        print(summary + "; the %d shared files include no SDL" % len(layer_files(shared)))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
