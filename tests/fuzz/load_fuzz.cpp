// libFuzzer target for the paths a file takes into the game: the bytes are written to a file in
// the game's folders and loaded as a picture, a strip and a sound through the real SDL layer
// (dummy video and audio drivers), then drawn and played once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform.h"

namespace {

// Loaded handles live until shutdown, so the platform is restarted now and then to keep a long
// fuzzing run's memory flat.
constexpr int kInputsPerStart = 200;

std::string scratch;
int inputsSinceStart = 0;

void startPlatform() {
    SetTransparentColour(0, 255, 0);
    if (InitPlatform() != 0) std::abort();
    SetDrawTargetBackBuffer(kBackBuffer);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char folder[] = "/tmp/tb-fuzz-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    scratch = folder;
    if (chdir(folder) != 0) std::abort();
    std::string graphic = scratch + "/graphic", sound = scratch + "/sound";
    mkdir(graphic.c_str(), 0700);
    mkdir(sound.c_str(), 0700);
    startPlatform();
    return 0;
}

namespace {

void writeFile(const char* path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (++inputsSinceStart > kInputsPerStart) {
        ShutdownPlatform();
        startPlatform();
        inputsSinceStart = 1;
    }
    writeFile("graphic/fuzz.png", data, size);
    writeFile("sound/fuzz.ogg", data, size);

    const int image = LoadImage("graphic\\fuzz.png", 0);
    DrawImage(0, 0, image, 1);
    DrawImageCentred(320, 240, 1.0, 0.0, image, 1, 0);
    int cells[6];
    LoadImageStrip("graphic\\fuzz.png", 6, 3, 2, 8, 8, cells, 0);
    for (int cell : cells) DrawImage(10, 10, cell, 1);
    const int sound = LoadSound("sound\\fuzz.ogg", 3, -1);
    SetSoundVolume(15, sound);
    PlaySound(sound, kPlayOnce, 1);
    StopSound(sound);
    return 0;
}
