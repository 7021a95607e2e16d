// Pictures and strip cells: loading with the colour key, drawing them unscaled or centred.
// LoadImage decides from the file's chunks alone and answers at once; the pixels are decoded
// behind the handle (image_decoder.h) and become a texture when the handle is first drawn.
#include "pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "files/file_bytes.h"
#include "handles/handles.h"
#include "paths.h"
#include "platform.h"
#include "checks/png_check.h"
#include "shared_pieces.h"
#include "start_options.h"

namespace sdl_layer {

namespace {

constexpr double kMaxDrawScale = 64.0;

PictureState* gPictures = nullptr;                          // while the platform runs

const ImageCell* findCell(int handle) {
    return gPictures ? findByHandle(gPictures->cells, HandleKind::Image, handle) : nullptr;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, const SDL_Surface& pixels) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels.w, pixels.h);
    if (texture && SDL_UpdateTexture(texture, nullptr, pixels.pixels, pixels.pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

// The decoded pixels made the picture's texture, on the render thread; none for broken data.
void takePixels(const PictureState& images, Picture& picture, const DecodedPicture& decoded) {
    picture.stage = Picture::Stage::Taken;
    if (decoded.pixels) picture.texture = makeTexture(images.renderer, *decoded.pixels);
    picture.opaque = decoded.opaque;
}

// The picture ready to draw: taken from the decoder and made a texture at its first draw. Null
// when its data was broken: it draws nothing then, as an invalid handle.
const Picture* readyPicture(PictureState& images, std::size_t index) {
    Picture& picture = images.pictures[index];
    if (picture.stage == Picture::Stage::InDecoder)
        takePixels(images, picture, images.decoder->take(picture.decoding));
    return picture.texture ? &picture : nullptr;
}

struct CheckedFile {
    std::vector<unsigned char> bytes;
    PngSize size;
};

// The file's bytes when they are a picture LoadImage takes: a sane, whole PNG file (png_check.h)
// of a size the renderer can make a texture of. Decided from the file's chunks alone, so that
// LoadImage answers at once and the decoding can wait.
std::optional<CheckedFile> checkFile(const PictureState& images, const char* path) {
    if (path == nullptr) return std::nullopt;
    auto bytes = readWholeFile(nativePath(path));
    if (!bytes) return std::nullopt;
    const auto size = inspectPng(*bytes);
    if (!size) return std::nullopt;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(images.renderer, &info) != 0) return std::nullopt;
    if ((info.max_texture_width > 0 && size->width > static_cast<Uint32>(info.max_texture_width)) ||
        (info.max_texture_height > 0 && size->height > static_cast<Uint32>(info.max_texture_height)))
        return std::nullopt;
    return CheckedFile{std::move(*bytes), *size};
}

// Queues the file's decoding with the colour key of this moment; the picture's index.
std::size_t addPicture(PictureState& images, CheckedFile file) {
    Picture picture;
    picture.key = images.colourKey;
    picture.decoding = images.decoder->add(std::move(file.bytes), file.size, picture.key);
    images.pictures.push_back(picture);
    return images.pictures.size() - 1;
}

int addCell(PictureState& images, std::size_t picture, const SDL_Rect& source) {
    images.cells.push_back({picture, source});
    return makeHandle(HandleKind::Image, images.cells.size() - 1);
}

void setTransparency(const Picture& picture, int transparent) {
    SDL_SetTextureBlendMode(picture.texture,
                            (transparent && !picture.opaque) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

}  // namespace

bool pictureWorkBetweenFrames() {
    if (gPictures == nullptr) return false;
    PictureState& images = *gPictures;
    if (!images.decoder || images.decoder->inBackground()) return false;  // the worker's job
    for (std::size_t i = 0; i < images.pictures.size(); ++i) {
        if (images.pictures[i].stage != Picture::Stage::InDecoder) continue;
        readyPicture(images, i);
        return true;
    }
    return false;
}

void openPictures(PictureState& images, SDL_Renderer* renderer) {
    gPictures = &images;
    images.renderer = renderer;
    IMG_Init(IMG_INIT_PNG);
    images.decoder = std::make_unique<ImageDecoder>(startOptions().decodePicturesInBackground);
}

void closePictures() {
    if (gPictures == nullptr) return;
    PictureState& images = *gPictures;
    gPictures = nullptr;
    images.decoder.reset();  // before SDL_image goes: the worker may be decoding
    for (Picture& picture : images.pictures)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    images.pictures.clear();
    images.cells.clear();
    IMG_Quit();
}

}  // namespace sdl_layer

using namespace sdl_layer;

int SetTransparentColour(int red, int green, int blue) {
    if (gPictures == nullptr) return -1;
    gPictures->colourKey = MakeColour(red, green, blue);
    return 0;
}

int LoadImage(const char* path, int) {
    if (gPictures == nullptr) return kInvalidHandle;
    PictureState& images = *gPictures;
    auto file = checkFile(images, path);
    if (!file) return kInvalidHandle;
    const SDL_Rect whole{0, 0, static_cast<int>(file->size.width), static_cast<int>(file->size.height)};
    return addCell(images, addPicture(images, std::move(*file)), whole);
}

int LoadImageStrip(const char* path, int count, int columns, int rows, int cellWidth, int cellHeight,
                   int* handles, int) {
    if (handles == nullptr || count <= 0) return -1;
    std::fill(handles, handles + count, kInvalidHandle);
    const auto side = static_cast<std::int64_t>(kMaxImageSide);
    if (columns <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0 || columns > side || rows > side ||
        std::int64_t{count} > std::int64_t{columns} * rows)
        return -1;

    if (gPictures == nullptr) return -1;
    PictureState& images = *gPictures;
    auto file = checkFile(images, path);
    if (!file || std::int64_t{columns} * cellWidth > file->size.width ||
        std::int64_t{rows} * cellHeight > file->size.height)
        return -1;
    const std::size_t picture = addPicture(images, std::move(*file));
    for (int i = 0; i < count; ++i) {
        const SDL_Rect source{(i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight};
        handles[i] = addCell(images, picture, source);
    }
    return 0;
}

int DrawImage(int x, int y, int image, int transparent) {
    const ImageCell* cell = findCell(image);
    const Picture* picture = cell ? readyPicture(*gPictures, cell->picture) : nullptr;
    if (picture == nullptr) return -1;
    if (offSurface(x, y, cell->source.w, cell->source.h)) return 0;
    setTransparency(*picture, transparent);
    const SDL_Rect target{x, y, cell->source.w, cell->source.h};
    return SDL_RenderCopy(gPictures->renderer, picture->texture, &cell->source, &target) == 0 ? 0 : -1;
}

// The picture's centre goes to (x, y): at scale 1 its top-left corner is at (x - w/2, y - h/2) in
// whole numbers. The angle is in radians, clockwise on screen; mirror flips it left to right.
int DrawImageCentred(int x, int y, double scale, double angle, int image, int transparent, int mirror) {
    const ImageCell* cell = findCell(image);
    if (cell == nullptr || !std::isfinite(scale) || !std::isfinite(angle) || scale <= 0.0 ||
        scale > kMaxDrawScale)
        return -1;
    const Picture* picture = readyPicture(*gPictures, cell->picture);
    if (picture == nullptr) return -1;
    const int w = static_cast<int>(std::lround(cell->source.w * scale));
    const int h = static_cast<int>(std::lround(cell->source.h * scale));
    if (w <= 0 || h <= 0) return 0;
    const std::int64_t left = std::int64_t{x} - w / 2;
    const std::int64_t top = std::int64_t{y} - h / 2;
    // A turned picture reaches at most its diagonal away from its centre.
    const std::int64_t reach = w + h;
    if (offSurface(left - reach, top - reach, w + 2 * reach, h + 2 * reach)) return 0;

    setTransparency(*picture, transparent);
    const SDL_Rect target{static_cast<int>(left), static_cast<int>(top), w, h};
    SDL_Renderer* renderer = gPictures->renderer;
    if (angle == 0.0 && !mirror)
        return SDL_RenderCopy(renderer, picture->texture, &cell->source, &target) == 0 ? 0 : -1;
    const double degrees = angle * 180.0 / std::numbers::pi;
    const SDL_RendererFlip flip = mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    return SDL_RenderCopyEx(renderer, picture->texture, &cell->source, &target, degrees, nullptr, flip) == 0 ? 0
                                                                                                             : -1;
}
