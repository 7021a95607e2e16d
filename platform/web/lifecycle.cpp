// InitPlatform and ShutdownPlatform: the parts opened in order and closed in the reverse order,
// and the settings made before the start. The page owns its window: its caption, its size and
// its fullscreen are the page's.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>

#include "files/late_files.h"
#include "frames/frames.h"
#include "input/input.h"
#include "pictures/pictures.h"
#include "platform.h"
#include "sound/sound.h"
#include "start_choices.h"
#include "text/text.h"
#include "video/video.h"
#include "web_pieces.h"

namespace {

bool gOpen = false;
bool gStartMuted = false;  // kept from one start to the next

// A file that came goes back to the part that asked for it.
void fileArrived(web_platform::LateKind kind, std::size_t index, const unsigned char* bytes, std::size_t size) {
    if (kind == web_platform::LateKind::Picture)
        web_platform::pictureArrived(index, bytes, size);
    else
        web_platform::soundArrived(index, bytes, size);
}

}  // namespace

using namespace web_platform;

void SetStartChoices(bool, bool muted) { gStartMuted = muted; }

int ChangeWindowMode(int) { return 0; }
int SetWindowTitle(const char* text) { return text ? 0 : -1; }
int SetLogFileOutput(int) { return 0; }

int InitPlatform() {
    if (gOpen) return 0;
    if (!openVideo()) return -1;
    openFiles(fileArrived, static_cast<std::uint64_t>(emscripten_get_now()));
    openPictures();
    openText();
    openSound(gStartMuted);
    openInput();
    openFrames();
    gOpen = true;
    return 0;
}

int ShutdownPlatform() {
    if (!gOpen) return -1;
    gOpen = false;
    closeFrames();
    closeInput();
    closeSound();
    closeText();
    closePictures();
    closeFiles();
    closeVideo();
    return 0;
}

// The surface is 640 x 480 at 60 frames per second, the only mode the game asks for.
int SetScreenMode(int width, int height, int, int) {
    return width == kSurfaceWidth && height == kSurfaceHeight ? 0 : -1;
}

// The page hides the pointer over the picture itself.
int SetCursorVisible(int) { return 0; }
