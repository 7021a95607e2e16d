#!/usr/bin/env python3
"""tools/check-sdl-layout.py on small trees: a tidy SDL layer, shared pieces and web platform pass;
each fault the check is there for, put into one of them, fails it with its own message."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-sdl-layout.py")

# A tidy tree: parts that reach each other one way only, a web part with a folder inside it that
# includes its own part, the web platform including the shared pieces and its own JavaScript.
TIDY = {
    "sdl/video/window.h": "",
    "sdl/video/window.cpp": '#include "window.h"\n#include <SDL.h>\n',
    "sdl/frames/frames.cpp": '#include "video/window.h"\n#include "hands/hands.h"\n',
    "sdl/sdl_state.h": '#include "video/window.h"\n',
    "shared/hands/hands.h": "#include <vector>\n#include \"platform.h\"\n",
    "web/web_pieces.h": '#include "hands/hands.h"\n',
    "web/sound/sound.h": '#include "web_pieces.h"\n',
    "web/sound/sound.cpp": '#include "sound.h"\n#include <emscripten.h>\n',
    "web/sound/sound.js": "mergeInto(LibraryManager.library, {});\n",
    "web/sound/vorbis/vorbis.h": "",
    "web/sound/vorbis/vorbis.cpp": '#include "vorbis.h"\n#include "sound/sound.h"\n',
    "web/frames/frames.cpp": '#include "sound/sound.h"\n#include "platform.h"\n',
}

# Each fault: the files it adds to the tidy tree, and what the check says of it.
FAULTS = [
    ("web units in a circle",
     {"web/files/a.h": '#include "b.h"\n', "web/files/b.h": '#include "a.h"\n'},
     "web: units include each other in a circle: files/a, files/b"),
    ("web parts in a circle, through a folder inside a part",
     {"web/files/files.h": "", "web/files/files.cpp": '#include "sound/sound.h"\n',
      "web/sound/vorbis/stream.cpp": '#include "files/files.h"\n'},
     "web: parts include each other in a circle: files, sound"),
    ("SDL's own header in the web platform",
     {"web/video/video.cpp": "#include <SDL.h>\n"},
     "web video/video.cpp includes SDL.h: the web platform links no SDL"),
    ("an SDL library's header in the web platform",
     {"web/sound/mix.cpp": '#include "SDL_mixer.h"\n'},
     "web sound/mix.cpp includes SDL_mixer.h: the web platform links no SDL"),
    ("SDL's header by its folder in the web platform",
     {"web/input/pads.cpp": "#include <SDL2/SDL_gamecontroller.h>\n"},
     "web input/pads.cpp includes SDL2/SDL_gamecontroller.h: the web platform links no SDL"),
    ("a file of the SDL layer in the web platform",
     {"web/frames/state.cpp": '#include "sdl_state.h"\n'},
     'web frames/state.cpp includes "sdl_state.h", a file of the SDL layer'),
    ("a crowded web folder",
     {"web/text/t%02d.cpp" % i: "" for i in range(21)}, "web: text holds 21 source files, more than 20"),
    ("SDL parts in a circle",
     {"sdl/video/present.cpp": '#include "frames/frames.h"\n', "sdl/frames/frames.h": ""},
     "sdl: parts include each other in a circle: frames, video"),
    ("SDL in the shared pieces",
     {"shared/pacing/pacer.cpp": "#include <SDL_timer.h>\n"},
     "shared pacing/pacer.cpp includes <SDL_timer.h>: the shared pieces are plain C++"),
]


def write(top, files):
    for name, text in files.items():
        path = os.path.join(top, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def check(top, web="web"):
    run = subprocess.run([sys.executable, SCRIPT, os.path.join(top, "sdl"), os.path.join(top, "shared"),
                          os.path.join(top, web)], capture_output=True, text=True)
    return run.returncode, run.stdout


class LayoutCheck(unittest.TestCase):
    def tree(self, extra):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        write(folder.name, {**TIDY, **extra})
        return folder.name

    def test_a_tidy_tree_passes(self):
        code, out = check(self.tree({}))
        self.assertEqual(code, 0, out)
        self.assertIn("the web platform's 7", out)

    def test_each_fault_fails_with_its_message(self):
        for name, files, message in FAULTS:
            with self.subTest(name):
                code, out = check(self.tree(files))
                self.assertEqual(code, 1, out)
                self.assertIn(message, out.splitlines())

    def test_a_web_platform_asked_for_must_be_there(self):
        code, out = check(self.tree({}), web="nowhere")
        self.assertEqual(code, 1)
        self.assertIn("is no folder", out)


if __name__ == "__main__":
    unittest.main()
