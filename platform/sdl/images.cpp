// Pictures and strip cells: loading with the colour key, drawing them unscaled or centred.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "file_bytes.h"
#include "handles.h"
#include "paths.h"
#include "platform.h"
#include "png_header.h"
#include "screen_mapping.h"
#include "sdl_state.h"

namespace sdl_layer {

namespace {

constexpr double kMaxDrawScale = 64.0;
// Drops the alpha byte, so a pixel matches the colour key whatever its alpha was in the file.
constexpr Uint32 kRgbMask = 0x00ffffffu;

// Null when the platform is not running, so callers test the result before use. The pointer leads
// into the cells vector, so don't keep it across addCell, which may move the cells.
const ImageCell* findCell(int handle) {
    SdlState* state = sdlState();
    return state ? findByHandle(state->images.cells, HandleKind::Image, handle) : nullptr;
}

// Keyed pixels keep their colour and lose their alpha: drawn without transparency they show in
// their own colour, drawn with it they are left out. True when every pixel is opaque afterwards.
bool applyColourKey(SDL_Surface* surface, std::optional<Uint32> key) {
    bool opaque = true;
    for (int y = 0; y < surface->h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found with byte arithmetic
        // before the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // With key 0x00FF00FF, an opaque 0xFFFF00FF becomes 0x00FF00FF: same colour, alpha 0.
            if (key && (row[x] & kRgbMask) == *key) row[x] = *key;
            // Tested after the key is applied, so one keyed pixel makes the result false, and so
            // does translucency from the file itself.
            opaque = opaque && (row[x] >> 24) == SDL_ALPHA_OPAQUE;
        }
    }
    return opaque;
}

struct LoadedTexture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
};

// A texture of the whole picture at `path`, or none for anything but a sane, whole PNG file.
LoadedTexture loadTexture(const char* path) {
    SdlState* state = sdlState();
    if (path == nullptr || state == nullptr) return {};
    const auto bytes = readWholeFile(nativePath(path));
    if (!bytes) return {};
    const auto size = inspectPng(*bytes);
    if (!size) return {};

    // SDL reads straight from this memory without a copy, so bytes must outlive the decoding.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 hands the stream to SDL_image, which closes it on failure too.
    SDL_Surface* decoded = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (decoded == nullptr) return {};
    SDL_Surface* pixels = nullptr;
    // The decoded picture must have the size the header check found, or nothing is loaded.
    if (static_cast<Uint32>(decoded->w) == size->width && static_cast<Uint32>(decoded->h) == size->height)
        pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (pixels == nullptr) return {};

    // Must come before the upload, since the texture gets its own copy of the pixels.
    const bool opaque = applyColourKey(pixels, state->images.colourKey);
    SDL_Texture* texture = SDL_CreateTexture(state->window.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    SDL_FreeSurface(pixels);
    if (texture == nullptr) return {};
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // This list owns the texture and cells only borrow it. LoadImageStrip relies on the newest one
    // being last.
    state->images.textures.push_back(texture);
    return {texture, opaque};
}

// The handle is made from the cell's index, so removing or reordering cells would break handles
// already given out.
int addCell(const LoadedTexture& loaded, const SDL_Rect& source) {
    std::vector<ImageCell>& cells = sdlState()->images.cells;
    cells.push_back({loaded.texture, source, loaded.opaque});
    return makeHandle(HandleKind::Image, cells.size() - 1);
}

// Works in 64 bits so that extreme coordinates don't overflow. A picture 32 wide is off at x =
// -32, but at -31 one column still shows.
bool offSurface(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
    return left >= kSurfaceWidth || top >= kSurfaceHeight || left + width <= 0 || top + height <= 0;
}

// The blend mode belongs to the texture, which the cells of a strip share, so it is set again
// before each draw.
void setTransparency(const ImageCell& cell, int transparent) {
    SDL_SetTextureBlendMode(cell.texture, (transparent && !cell.opaque) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

}  // namespace

void openImages() { IMG_Init(IMG_INIT_PNG); }

// Textures are destroyed through their own list, once each, however many cells share them. Call it
// while the renderer exists, since destroying a renderer frees its textures as well.
void closeImages(ImageState& images) {
    for (SDL_Texture* texture : images.textures) SDL_DestroyTexture(texture);
    images.textures.clear();
    images.cells.clear();
    IMG_Quit();
}

}  // namespace sdl_layer

using namespace sdl_layer;

// Affects only pictures loaded afterwards, because the key is worked into the pixels at loading.
int SetTransparentColour(int red, int green, int blue) {
    if (!running()) return -1;
    sdlState()->images.colourKey = MakeColour(red, green, blue);
    return 0;
}

int LoadImage(const char* path, int) {
    const LoadedTexture loaded = loadTexture(path);
    if (loaded.texture == nullptr) return kInvalidHandle;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(loaded.texture, nullptr, nullptr, &w, &h);
    return addCell(loaded, {0, 0, w, h});
}

int LoadImageStrip(const char* path, int count, int columns, int rows, int cellWidth, int cellHeight,
                   int* handles, int) {
    if (handles == nullptr || count <= 0) return -1;
    // Done before the other checks, so a load that fails later leaves invalid handles rather than
    // stale values.
    std::fill(handles, handles + count, kInvalidHandle);
    const auto side = static_cast<std::int64_t>(kMaxImageSide);
    // The grid may have more places than count, but not fewer. The product is taken in 64 bits.
    if (columns <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0 || columns > side || rows > side ||
        std::int64_t{count} > std::int64_t{columns} * rows)
        return -1;

    const LoadedTexture loaded = loadTexture(path);
    if (loaded.texture == nullptr) return -1;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(loaded.texture, nullptr, nullptr, &w, &h);
    // The grid must fit inside the picture; spare pixels on the right or below are ignored.
    if (std::int64_t{columns} * cellWidth > w || std::int64_t{rows} * cellHeight > h) {
        SDL_DestroyTexture(loaded.texture);
        // Removes the entry just destroyed, or closeImages would destroy it a second time.
        sdlState()->images.textures.pop_back();
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        // Cells are numbered row by row: with 4 columns of 32 by 48 cells, cell 6 is column 2, row
        // 1, cut from (64, 48).
        const SDL_Rect source{(i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight};
        handles[i] = addCell(loaded, source);
    }
    return 0;
}

int DrawImage(int x, int y, int image, int transparent) {
    const ImageCell* cell = findCell(image);
    if (cell == nullptr) return -1;
    // Nothing to show counts as success, not as an error.
    if (offSurface(x, y, cell->source.w, cell->source.h)) return 0;
    setTransparency(*cell, transparent);
    const SDL_Rect target{x, y, cell->source.w, cell->source.h};
    return SDL_RenderCopy(sdlState()->window.renderer, cell->texture, &cell->source, &target) == 0 ? 0 : -1;
}

// The picture's centre goes to (x, y): at scale 1 its top-left corner is at (x - w/2, y - h/2) in
// whole numbers. The angle is in radians, clockwise on screen; mirror flips it left to right.
int DrawImageCentred(int x, int y, double scale, double angle, int image, int transparent, int mirror) {
    const ImageCell* cell = findCell(image);
    // Infinities and NaN are refused here, before lround, whose result for them is unspecified.
    if (cell == nullptr || !std::isfinite(scale) || !std::isfinite(angle) || scale <= 0.0 ||
        scale > kMaxDrawScale)
        return -1;
    const int w = static_cast<int>(std::lround(cell->source.w * scale));
    const int h = static_cast<int>(std::lround(cell->source.h * scale));
    // A picture scaled down to less than half a pixel in width or height rounds to 0 and is
    // skipped as a success.
    if (w <= 0 || h <= 0) return 0;
    const std::int64_t left = std::int64_t{x} - w / 2;
    const std::int64_t top = std::int64_t{y} - h / 2;
    // A turned picture reaches at most its diagonal away from its centre.
    const std::int64_t reach = w + h;
    if (offSurface(left - reach, top - reach, w + 2 * reach, h + 2 * reach)) return 0;

    setTransparency(*cell, transparent);
    const SDL_Rect target{static_cast<int>(left), static_cast<int>(top), w, h};
    SDL_Renderer* renderer = sdlState()->window.renderer;
    // An unturned, unmirrored picture takes the plain copy.
    if (angle == 0.0 && !mirror)
        return SDL_RenderCopy(renderer, cell->texture, &cell->source, &target) == 0 ? 0 : -1;
    const double degrees = angle * 180.0 / std::numbers::pi;
    const SDL_RendererFlip flip = mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // The null centre makes SDL turn the picture about the middle of the target.
    return SDL_RenderCopyEx(renderer, cell->texture, &cell->source, &target, degrees, nullptr, flip) == 0 ? 0
                                                                                                          : -1;
}
