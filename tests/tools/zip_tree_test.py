#!/usr/bin/env python3
"""packaging/zip_tree.py, the one way the project makes a zip: names that are not ASCII flagged as
UTF-8, so that a reader that goes by the zip's flags (Windows' Explorer, 7-Zip, Python) finds the
files under their own names; the same bytes from the same files anywhere; its check fails on a zip
whose Japanese name lacks the flag, as the release's zips once did."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging"))
import zip_tree  # noqa: E402

TITLE = "game/graphic/タイトル画面.png"
TREE = {
    TITLE: b"\x89PNG title",
    "game/graphic/failed.png": b"\x89PNG failed",
    "game/tirpa-brumli.exe": b"MZ program",
    "game/LICENSE.txt": b"MIT",
    "game-notes.txt": b"beside the folder",
}


def make_tree(top, mtime):
    for name, data in TREE.items():
        path = os.path.join(top, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, 0o775 if name.endswith(".exe") else 0o600)
    for folder, dirs, files in os.walk(top):
        for name in dirs + files:
            os.utime(os.path.join(folder, name), (mtime, mtime))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def clear_utf8_flags(path):
    """The same zip with bit 11 cleared in every local and central header, as Info-ZIP wrote it."""
    data = bytearray(read(path))
    for signature, flag_at in ((b"PK\x03\x04", 6), (b"PK\x01\x02", 8)):
        at = data.find(signature)
        while at >= 0:
            flags = struct.unpack_from("<H", data, at + flag_at)[0]
            struct.pack_into("<H", data, at + flag_at, flags & ~zip_tree.UTF8_FLAG)
            at = data.find(signature, at + 4)
    with open(path, "wb") as f:
        f.write(data)


class ZipTree(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        os.environ["SOURCE_DATE_EPOCH"] = "1765432100"  # 2025-12-11 05:48:20 UTC

    def pack(self, name, mtime=1_000_000_000, folder="tree"):
        top = os.path.join(self.dir.name, folder + name)
        make_tree(top, mtime)
        target = os.path.join(self.dir.name, name + ".zip")
        zip_tree.pack(top, target)
        return target

    def test_members_are_sorted_flagged_timed_and_plainly_permitted(self):
        with zipfile.ZipFile(self.pack("a")) as archive:
            infos = archive.infolist()
            self.assertEqual([i.filename for i in infos], [
                "game-notes.txt", "game/", "game/LICENSE.txt", "game/graphic/", "game/graphic/failed.png",
                "game/graphic/タイトル画面.png", "game/tirpa-brumli.exe"])
            for info in infos:
                self.assertEqual(bool(info.flag_bits & zip_tree.UTF8_FLAG), not info.filename.isascii(), info.filename)
                self.assertEqual(info.date_time, (2025, 12, 11, 5, 48, 20), info.filename)
                self.assertEqual(info.extra, b"", info.filename)
            modes = {i.filename: i.external_attr >> 16 for i in infos}
            self.assertEqual(modes["game/"], 0o40755)
            self.assertEqual(modes["game/tirpa-brumli.exe"], 0o100755)
            self.assertEqual(modes[TITLE], 0o100644)
            self.assertEqual(archive.read(TITLE), TREE[TITLE])

    def test_same_files_give_the_same_bytes_whatever_their_times_and_folder(self):
        first = self.pack("a", mtime=1_000_000_000, folder="one")
        second = self.pack("b", mtime=1_500_000_000, folder="another-longer-folder")
        self.assertEqual(read(first), read(second))

    def test_unpacked_by_the_flags_the_japanese_name_survives_only_when_flagged(self):
        flagged = self.pack("a")
        unflagged = self.pack("b")
        clear_utf8_flags(unflagged)
        for archive, title_found in ((flagged, True), (unflagged, False)):
            out = os.path.join(self.dir.name, "out-" + os.path.basename(archive))
            zip_tree.unpack(archive, out)
            self.assertEqual(os.path.isfile(os.path.join(out, TITLE)), title_found, archive)
            self.assertTrue(os.access(os.path.join(out, "game/tirpa-brumli.exe"), os.X_OK))

    def test_check_fails_on_an_unflagged_japanese_name_and_names_it(self):
        flagged = self.pack("a")
        unflagged = self.pack("b")
        clear_utf8_flags(unflagged)
        tool = os.path.join(os.path.dirname(zip_tree.__file__), "zip_tree.py")
        good = subprocess.run([sys.executable, tool, "check", flagged], capture_output=True, text=True)
        self.assertEqual(good.returncode, 0, good.stderr)
        bad = subprocess.run([sys.executable, tool, "check", flagged, unflagged], capture_output=True, text=True)
        self.assertEqual(bad.returncode, 1)
        self.assertIn("タイトル画面.png", bad.stderr)

    def test_unpack_refuses_a_name_that_climbs_out(self):
        archive = os.path.join(self.dir.name, "climb.zip")
        with zipfile.ZipFile(archive, "w") as z:
            z.writestr("../outside.txt", b"no")
        with self.assertRaises(SystemExit):
            zip_tree.unpack(archive, os.path.join(self.dir.name, "out"))
        self.assertFalse(os.path.exists(os.path.join(self.dir.name, "outside.txt")))


if __name__ == "__main__":
    unittest.main()
