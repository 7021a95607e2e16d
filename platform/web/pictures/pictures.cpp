#include "pictures.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "files/late_files.h"
#include "handles/handles.h"
#include "platform.h"
#include "web_pieces.h"

extern "C" {
// Hands tbFiles.arriving to the browser to decode, keyed with `key` (-1: no key); the browser
// answers with tb_web_pictures_decoded.
void tb_web_pictures_decode(int index, int key);
void tb_web_pictures_draw(int index, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, int keyed);
void tb_web_pictures_draw_turned(int index, int sx, int sy, int sw, int sh, double cx, double cy, int w, int h,
                                 double angle, int mirror, int keyed);
void tb_web_pictures_close();
}

namespace web_platform {

namespace {

constexpr double kMaxDrawScale = 64.0;
constexpr std::int64_t kMaxSide = kMaxImageSide;  // checks/png_check.h: no picture is larger

struct Picture {
    enum class Stage { Coming, Decoding, Ready, Blank };
    Stage stage = Stage::Coming;
    int key = -1;  // the colour key of its LoadImage, or -1
    int needWidth = 0;  // its strip's cells reach this far
    int needHeight = 0;
    int wholeCell = -1;  // the cell of a LoadImage, sized by the file
    bool first = false;  // the page shows it before the game
    bool opaque = true;  // no pixel is keyed or see-through: drawn the same either way
};

struct Cell {
    std::size_t picture = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct PictureState {
    bool open = false;
    int colourKey = -1;
    std::vector<Picture> pictures;
    std::vector<Cell> cells;
};

PictureState gPictures;

const Cell* findCell(int handle) {
    return gPictures.open ? findByHandle(gPictures.cells, HandleKind::Image, handle) : nullptr;
}

// The cell's picture when it is ready to draw; one still on its way is asked for now.
const Picture* drawable(const Cell& cell) {
    Picture& picture = gPictures.pictures[cell.picture];
    if (picture.stage == Picture::Stage::Coming) hurryFile(LateKind::Picture, cell.picture);
    return picture.stage == Picture::Stage::Ready ? &picture : nullptr;
}

std::size_t addPicture(const char* path, int needWidth, int needHeight) {
    Picture picture;
    picture.key = gPictures.colourKey;
    picture.needWidth = needWidth;
    picture.needHeight = needHeight;
    gPictures.pictures.push_back(picture);
    const std::size_t index = gPictures.pictures.size() - 1;
    gPictures.pictures[index].first = requestFile(LateKind::Picture, index, path);
    return index;
}

int addCell(const Cell& cell) {
    gPictures.cells.push_back(cell);
    return makeHandle(HandleKind::Image, gPictures.cells.size() - 1);
}

void settle(Picture& picture, Picture::Stage stage) {
    picture.stage = stage;
    if (picture.first) firstFileReady();
}

// Drawn with its key (and its own transparency) only when asked to and there is something to leave out.
int keyedDraw(const Picture& picture, int transparent) { return transparent && !picture.opaque ? 1 : 0; }

}  // namespace

void openPictures() {
    gPictures = {};
    gPictures.open = true;
}

void closePictures() {
    if (gPictures.open) tb_web_pictures_close();
    gPictures = {};
}

void pictureArrived(std::size_t index, const unsigned char* bytes, std::size_t size) {
    if (!gPictures.open || index >= gPictures.pictures.size()) return;
    Picture& picture = gPictures.pictures[index];
    if (picture.stage != Picture::Stage::Coming) return;
    const auto png = bytes ? inspectPng(std::span<const unsigned char>(bytes, size)) : std::nullopt;
    if (!png || png->width > kMaxSide || png->height > kMaxSide ||
        std::int64_t{picture.needWidth} > png->width || std::int64_t{picture.needHeight} > png->height)
        return settle(picture, Picture::Stage::Blank);
    if (picture.wholeCell >= 0) {
        Cell& whole = gPictures.cells[static_cast<std::size_t>(picture.wholeCell)];
        whole.w = static_cast<int>(png->width);
        whole.h = static_cast<int>(png->height);
    }
    picture.stage = Picture::Stage::Decoding;
    tb_web_pictures_decode(static_cast<int>(index), picture.key);
}

}  // namespace web_platform

using namespace web_platform;

// The browser's bitmap is ready (width and height), or the picture could not be decoded (0 x 0).
// opaque: no pixel was keyed or see-through.
extern "C" EMSCRIPTEN_KEEPALIVE void tb_web_pictures_decoded(int index, int width, int height, int opaque) {
    if (!gPictures.open || index < 0 || static_cast<std::size_t>(index) >= gPictures.pictures.size()) return;
    Picture& picture = gPictures.pictures[static_cast<std::size_t>(index)];
    if (picture.stage != Picture::Stage::Decoding) return;
    // The browser's size must be the file's, which the cells were cut for.
    bool fits = width > 0 && height > 0 && picture.needWidth <= width && picture.needHeight <= height;
    if (picture.wholeCell >= 0) {
        const Cell& whole = gPictures.cells[static_cast<std::size_t>(picture.wholeCell)];
        fits = fits && whole.w == width && whole.h == height;
    }
    picture.opaque = opaque != 0;
    settle(picture, fits ? Picture::Stage::Ready : Picture::Stage::Blank);
}

int SetTransparentColour(int red, int green, int blue) {
    if (!gPictures.open) return -1;
    gPictures.colourKey = static_cast<int>(MakeColour(red, green, blue));
    return 0;
}

int LoadImage(const char* path, int) {
    if (!gPictures.open || path == nullptr) return kInvalidHandle;
    const std::size_t picture = addPicture(path, 0, 0);
    const int handle = addCell({picture, 0, 0, 0, 0});
    gPictures.pictures[picture].wholeCell = handleIndex(HandleKind::Image, handle);
    return handle;
}

int LoadImageStrip(const char* path, int count, int columns, int rows, int cellWidth, int cellHeight, int* handles,
                   int) {
    if (handles == nullptr || count <= 0) return -1;
    std::fill(handles, handles + count, kInvalidHandle);
    if (!gPictures.open || path == nullptr || columns <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0 ||
        columns > kMaxSide || rows > kMaxSide || std::int64_t{count} > std::int64_t{columns} * rows)
        return -1;
    const std::int64_t across = std::int64_t{columns} * cellWidth;
    const std::int64_t down = std::int64_t{rows} * cellHeight;
    if (across > kMaxSide || down > kMaxSide) return -1;
    const std::size_t picture = addPicture(path, static_cast<int>(across), static_cast<int>(down));
    for (int i = 0; i < count; ++i)
        handles[i] = addCell({picture, (i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight});
    return 0;
}

int DrawImage(int x, int y, int image, int transparent) {
    const Cell* cell = findCell(image);
    const Picture* picture = cell ? drawable(*cell) : nullptr;
    if (picture == nullptr) return -1;
    if (offSurface(x, y, cell->w, cell->h)) return 0;
    tb_web_pictures_draw(static_cast<int>(cell->picture), cell->x, cell->y, cell->w, cell->h, x, y, cell->w, cell->h,
                         keyedDraw(*picture, transparent));
    return 0;
}

// The picture's centre goes to (x, y): at scale 1 its top-left corner is at (x - w/2, y - h/2) in
// whole numbers. The angle is in radians, clockwise on screen, about the middle of that box;
// mirror flips it left to right.
int DrawImageCentred(int x, int y, double scale, double angle, int image, int transparent, int mirror) {
    const Cell* cell = findCell(image);
    if (cell == nullptr || !std::isfinite(scale) || !std::isfinite(angle) || scale <= 0.0 || scale > kMaxDrawScale)
        return -1;
    const Picture* picture = drawable(*cell);
    if (picture == nullptr) return -1;
    const int w = static_cast<int>(std::lround(cell->w * scale));
    const int h = static_cast<int>(std::lround(cell->h * scale));
    if (w <= 0 || h <= 0) return 0;
    const std::int64_t left = std::int64_t{x} - w / 2;
    const std::int64_t top = std::int64_t{y} - h / 2;
    // A turned picture reaches at most its diagonal away from its centre.
    const std::int64_t reach = w + h;
    if (offSurface(left - reach, top - reach, w + 2 * reach, h + 2 * reach)) return 0;
    const int keyed = keyedDraw(*picture, transparent);
    const int index = static_cast<int>(cell->picture);
    if (angle == 0.0 && !mirror) {
        tb_web_pictures_draw(index, cell->x, cell->y, cell->w, cell->h, static_cast<int>(left), static_cast<int>(top),
                             w, h, keyed);
        return 0;
    }
    tb_web_pictures_draw_turned(index, cell->x, cell->y, cell->w, cell->h, static_cast<double>(left) + w / 2.0,
                                static_cast<double>(top) + h / 2.0, w, h, angle, mirror ? 1 : 0, keyed);
    return 0;
}
