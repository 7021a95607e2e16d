#!/usr/bin/env python3
"""Checks that the SDL layer keeps its layout: a few files at its root, no crowded folder, and no
circle of includes between its units, nor between its parts (the folders under the root). And that
the pieces it shares with other platforms (platform/shared) stay plain C++: they include the C++
standard library, platform.h and each other, never SDL, a system's header or the layer.

A unit is a header with its sources: foo.h, foo.cpp and the system files foo_linux.cpp,
foo_windows.cpp, foo_web.cpp, foo_desktop.cpp and foo_portable.cpp of one folder. Usage:
    check-sdl-layout.py [LAYER_DIR [SHARED_DIR]]
        (default: platform/sdl beside this script's folder, and shared beside the layer)
Prints every fault it finds and exits 1 when there is one.
"""
import os
import re
import sys

MAX_AT_ROOT = 15
MAX_PER_FOLDER = 20
SOURCES = (".h", ".cpp", ".js")
SYSTEM_SUFFIX = re.compile(r"_(linux|windows|web|desktop|portable)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
ANGLE_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>", re.MULTILINE)
# The C++ standard library's own headers have bare names (<array>, <cstdint>); SDL's, a system's
# and other libraries' end in .h or sit in a folder.
STANDARD_HEADER = re.compile(r"^[a-z_]+$")
# What the shared pieces may include besides each other: the game's operations and constants.
SHARED_MAY_INCLUDE = {"platform.h"}


def unit_of(relative_path):
    folder, name = os.path.split(relative_path)
    stem = SYSTEM_SUFFIX.sub("", os.path.splitext(name)[0])
    return os.path.join(folder, stem)


def layer_files(layer):
    files = []
    for folder, _, names in os.walk(layer):
        for name in names:
            if name.endswith(SOURCES):
                files.append(os.path.relpath(os.path.join(folder, name), layer))
    return sorted(files)


def includes_between_units(layer, files):
    """unit -> the other units it includes, for the layer's own headers."""
    known = set(files)
    edges = {}
    for path in files:
        if not path.endswith((".h", ".cpp")):
            continue
        with open(os.path.join(layer, path), encoding="utf-8") as source:
            text = source.read()
        unit = unit_of(path)
        edges.setdefault(unit, set())
        for name in INCLUDE.findall(text):
            # As the compiler looks: beside the file first, then from the layer's root.
            for candidate in (os.path.normpath(os.path.join(os.path.dirname(path), name)), os.path.normpath(name)):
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


def faults(layer):
    files = layer_files(layer)
    found = []
    per_folder = {}
    for path in files:
        per_folder.setdefault(os.path.dirname(path), []).append(path)
    for folder, members in sorted(per_folder.items()):
        limit = MAX_AT_ROOT if folder == "" else MAX_PER_FOLDER
        if len(members) > limit:
            found.append("%s holds %d source files, more than %d" % (folder or "the root", len(members), limit))
    edges = includes_between_units(layer, files)
    for group in circles(edges):
        found.append("units include each other in a circle: " + ", ".join(group))
    parts = {}
    for unit, others in edges.items():
        part = os.path.dirname(unit)
        for other in others:
            if part and os.path.dirname(other) and os.path.dirname(other) != part:
                parts.setdefault(part, set()).add(os.path.dirname(other))
    for group in circles(parts):
        found.append("parts include each other in a circle: " + ", ".join(group))
    return found


def shared_faults(shared):
    """Every include of the shared pieces that is not the standard library, platform.h or their own."""
    files = layer_files(shared)
    known = set(files)
    found = []
    for path in files:
        with open(os.path.join(shared, path), encoding="utf-8") as source:
            text = source.read()
        for name in ANGLE_INCLUDE.findall(text):
            if not STANDARD_HEADER.match(name):
                found.append("shared %s includes <%s>: the shared pieces are plain C++" % (path, name))
        for name in INCLUDE.findall(text):
            candidates = (os.path.normpath(os.path.join(os.path.dirname(path), name)), os.path.normpath(name))
            if name not in SHARED_MAY_INCLUDE and not any(c in known for c in candidates):
                found.append('shared %s includes "%s", which is no shared piece' % (path, name))
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    layer = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "platform", "sdl")
    shared = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(layer)), "shared")
    found = faults(layer) + shared_faults(shared)
    for fault in found:
        print(fault)
    if not found:
        print("the SDL layer's layout holds: %d source files, no circle of includes; the %d shared files include "
              "no SDL" % (len(layer_files(layer)), len(layer_files(shared))))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
