#!/usr/bin/env python3
"""Reduces the bundled Japanese font to the characters the game can draw.

    font_subset.py FONT OUTPUT SOURCE...
    font_subset.py --check FONT SUBSET FOLDER...

Every string literal in the given C++ sources counts (texts, format strings, the font probes of the
SDL layer), with every printable ASCII character for the numbers that formats fill in. A text added
to the game is a literal in its sources, so the next build takes its glyphs along.

--check reads every C++ source below the folders and fails, naming them, when the subset lacks a
character of theirs that the font has: a source the build did not hand over (a new folder, say).
"""
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

LITERAL = re.compile(r'(?<![A-Za-z0-9_\'])(u8)?"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": b"\n", "t": b"\t", "r": b"\r", "0": b"\0", "\\": b"\\", '"': b'"', "'": b"'", "?": b"?",
           "a": b"\a", "b": b"\b", "f": b"\f", "v": b"\v"}


def literal_bytes(body):
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        e = body[i + 1]
        if e == "x":
            digits = re.match(r"[0-9A-Fa-f]+", body[i + 2:]).group(0)
            out.append(int(digits, 16) & 0xFF)
            i += 2 + len(digits)
        elif e in "uU":
            n = 4 if e == "u" else 8
            out += chr(int(body[i + 2:i + 2 + n], 16)).encode("utf-8")
            i += 2 + n
        elif e in "01234567" and re.match(r"[0-7]{2,3}", body[i + 1:]):
            digits = re.match(r"[0-7]{1,3}", body[i + 1:]).group(0)
            out.append(int(digits, 8) & 0xFF)
            i += 1 + len(digits)
        else:
            out += ESCAPES.get(e, e.encode("utf-8"))
            i += 2
    return bytes(out)


def without_comments(code):
    # Line comments go (not inside literals); block comments are rare in our code and go too.
    code = re.sub(r"/\*.*?\*/", " ", code, flags=re.S)
    return "\n".join(re.sub(r'^((?:[^"/]|"(?:[^"\\]|\\.)*"|/(?!/))*)//.*$', r"\1", line)
                     for line in code.split("\n"))


def characters(sources):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sources:
        with open(path, encoding="utf-8") as f:
            code = without_comments(f.read())
        for match in LITERAL.finditer(code):
            text = literal_bytes(match.group(2)).decode("utf-8", errors="ignore")
            # Every character that is drawn, the ideographic space among them (which Python's
            # isprintable() leaves out with every space but ASCII's): all but control characters.
            chars.update(c for c in text if not unicodedata.category(c).startswith("C"))
    return "".join(sorted(chars))


def sources_below(folders):
    return sorted(os.path.join(folder, name) for top in folders for folder, _, names in os.walk(top)
                  for name in names if name.endswith((".cpp", ".h")))


def check(font, subset, folders):
    from fontTools.ttLib import TTFont
    has = set(TTFont(font).getBestCmap())
    kept = set(TTFont(subset).getBestCmap())
    missing = [c for c in characters(sources_below(folders)) if ord(c) in has and ord(c) not in kept]
    if missing:
        sys.exit("the site's font lacks characters the game draws: " + " ".join(missing))
    print("ok   the site's font holds every character the game's sources draw")


def main():
    if len(sys.argv) >= 5 and sys.argv[1] == "--check":
        return check(sys.argv[2], sys.argv[3], sys.argv[4:])
    if len(sys.argv) < 4:
        sys.exit("usage: font_subset.py FONT OUTPUT SOURCE...")
    font, output, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as text:
        text.write(characters(sources))
        text.flush()
        subprocess.run([sys.executable, "-m", "fontTools.subset", font, "--text-file=" + text.name,
                        "--output-file=" + output, "--layout-features=", "--name-IDs=*",
                        "--notdef-outline"], check=True)


if __name__ == "__main__":
    main()
