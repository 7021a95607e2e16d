// The desktop: the first frame's back buffer written as desktop.png, and the table as cases.json,
// into the folder named on the command line; then the program ends.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cases.h"
#include "frame_out.h"
#include "sdl_testing.h"

namespace drawing_table {

namespace {

std::filesystem::path gOut;
// Set only by frameShown, so a run that ends before its frame is written still exits with 1.
bool gWritten = false;

// Precondition: pixels holds a whole frame, row by row, since the surface reads kFrameHeight rows
// whatever the vector's size; frameShown checks this first.
bool writePng(const std::vector<sdl_testing::Rgb>& pixels, const std::filesystem::path& file) {
    std::vector<Uint8> rgb;
    rgb.reserve(pixels.size() * 3);
    for (const sdl_testing::Rgb& p : pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    // The surface borrows rgb's memory rather than copying it, so rgb must outlive it. Rows are
    // packed without padding: 640 * 3 = 1920 bytes each.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), kFrameWidth, kFrameHeight, 24,
                                                              kFrameWidth * 3, SDL_PIXELFORMAT_RGB24);
    const bool saved = surface != nullptr && IMG_SavePNG(surface, file.string().c_str()) == 0;
    // Accepts null, so a surface that could not be created needs no branch of its own.
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace

bool readArguments(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER (run where graphic/ is, SDL_VIDEODRIVER=dummy)\n", argv[0]);
        return false;
    }
    gOut = argv[1];
    return true;
}

bool frameShown(int, int missed) {
    if (missed != 0) {
        std::fprintf(stderr, "drawing table: %d drawing calls failed\n", missed);
        return false;
    }
    const std::vector<sdl_testing::Rgb> pixels = sdl_testing::readBackBuffer();
    // The error is not examined here: without the folder the stream below fails to open, and
    // json.good() reports it.
    std::error_code error;
    std::filesystem::create_directories(gOut, error);
    const char* font = sdl_testing::defaultFontFile();
    std::ofstream json(gOut / "cases.json", std::ios::binary);
    json << casesJson(font);
    // Closing flushes, so a late write error shows in json.good(). The && then tests the size (640
    // * 480 = 307200 pixels) before writePng relies on it.
    json.close();
    gWritten = pixels.size() == static_cast<std::size_t>(kFrameWidth) * kFrameHeight && json.good() &&
               writePng(pixels, gOut / "desktop.png");
    if (gWritten)
        std::printf("drawing table: %s and cases.json written, text in %s\n", (gOut / "desktop.png").string().c_str(),
                    font ? font : "no font");
    else
        std::fprintf(stderr, "drawing table: the frame could not be written to %s\n", gOut.string().c_str());
    // False on success too: one frame is all the desktop needs.
    return false;
}

int exitStatus() { return gWritten ? 0 : 1; }

}  // namespace drawing_table
