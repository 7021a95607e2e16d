#!/usr/bin/env python3
"""The project's one way to make, check and unpack a zip.

  zip_tree.py pack DIR ZIP     DIR's files and folders (not DIR itself) into ZIP
  zip_tree.py check ZIP...     every name that is not ASCII is flagged as UTF-8; fails otherwise
  zip_tree.py unpack ZIP DIR   unpacks ZIP as Windows' Explorer and 7-Zip do: by the zip's own flags

pack writes the same bytes for the same files on any machine, in any folder, on any day:
  - members sorted by their names' code points, folders before what they hold;
  - every name stored as UTF-8, and a name that is not plain ASCII gets the zip format's UTF-8 flag
    (general purpose bit 11), without which readers decode it in the system's legacy code page;
  - every member with the time SOURCE_DATE_EPOCH names (the last commit's, in a release), in UTC;
  - made on Unix, with permissions 755 for folders and programs and 644 for the rest, nothing else
    of the owner's (no extra fields: no owner, no access time);
  - deflated at level 9 by this Python's zlib.

unpack refuses a member whose name would land outside DIR.
"""
import os
import stat
import sys
import time
import zipfile

UTF8_FLAG = 0x800


def _entry_time():
    text = os.environ.get("SOURCE_DATE_EPOCH", "")
    if not text.isdigit():
        sys.exit("zip_tree.py: SOURCE_DATE_EPOCH must be set to a whole number of seconds")
    # A zip's times run from 1980 to 2107, at two-second steps.
    stamp = time.gmtime(int(text))
    return max((1980, 1, 1, 0, 0, 0), tuple(stamp[:6]))


def _members(top):
    """Every file and folder under top, by relative name with '/' between the parts."""
    found = []
    for folder, dirs, files in os.walk(top):
        relative = os.path.relpath(folder, top)
        for name in dirs + files:
            path = os.path.join(folder, name)
            member = name if relative == "." else relative.replace(os.sep, "/") + "/" + name
            if os.path.islink(path):
                sys.exit(f"zip_tree.py: {path} is a symbolic link, which a zip cannot hold portably")
            found.append((member, path))
    # By the names as stored, a folder with its "/": it comes just before what it holds.
    return sorted(found, key=lambda item: (item[0] + "/" if os.path.isdir(item[1]) else item[0]).encode())


def pack(top, target):
    if not os.path.isdir(top):
        sys.exit(f"zip_tree.py: {top} is not a folder")
    when = _entry_time()
    partial = target + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for member, path in _members(top):
            is_dir = os.path.isdir(path)
            info = zipfile.ZipInfo(member + "/" if is_dir else member, date_time=when)
            info.create_system = 3  # Unix, so that the permissions below are read
            executable = is_dir or os.stat(path).st_mode & stat.S_IXUSR
            mode = (stat.S_IFDIR if is_dir else stat.S_IFREG) | (0o755 if executable else 0o644)
            info.external_attr = mode << 16 | (0x10 if is_dir else 0)  # 0x10: the DOS folder bit
            if is_dir:
                archive.writestr(info, b"")
                continue
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as data:
                archive.writestr(info, data.read(), compresslevel=9)
    os.replace(partial, target)


def unflagged_names(path):
    """The names in the zip that are not ASCII and lack the UTF-8 flag, as the zip stores them."""
    bad = []
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            if info.flag_bits & UTF8_FLAG:
                continue
            # Without the flag Python decodes the stored bytes as code page 437; back to the bytes.
            raw = info.orig_filename.encode("cp437")
            if any(byte >= 0x80 for byte in raw):
                bad.append(raw.decode("utf-8", "replace"))
    return bad


def check(paths):
    failed = False
    for path in paths:
        bad = unflagged_names(path)
        for name in bad:
            print(f"FAIL {os.path.basename(path)}: {name!r} is not flagged as UTF-8 (bit 11): "
                  "Windows and 7-Zip would read it in the legacy code page", file=sys.stderr)
        failed = failed or bool(bad)
        if not bad:
            with zipfile.ZipFile(path) as archive:
                count = sum(1 for info in archive.infolist() if not info.filename.isascii())
            print(f"ok   {os.path.basename(path)}: every name that is not ASCII ({count}) is flagged as UTF-8")
    return 1 if failed else 0


def unpack(path, target):
    root = os.path.realpath(target)
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            # The name as the flags say (Python reads an unflagged name as code page 437, as
            # Windows does in the United States).
            destination = os.path.realpath(os.path.join(root, info.filename))
            if os.path.commonpath([root, destination]) != root:
                sys.exit(f"zip_tree.py: {info.filename!r} would land outside {target}")
            archive.extract(info, root)
            mode = info.external_attr >> 16 & 0o777
            if mode and not info.is_dir():
                os.chmod(destination, mode)


def main(argv):
    if len(argv) >= 2 and argv[0] == "check":
        return check(argv[1:])
    if len(argv) == 3 and argv[0] == "pack":
        pack(argv[1], argv[2])
        return 0
    if len(argv) == 3 and argv[0] == "unpack":
        unpack(argv[1], argv[2])
        return 0
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
