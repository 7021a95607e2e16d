// Text: the default face found through the system's font lookup, fonts made by
// CreateFontToHandle, and the drawing of UTF-8 text through the cache of rasterised texts.
#include "text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "font_lookup.h"
#include "handles/handles.h"
#include "platform.h"
#include "shared_pieces.h"
#include "text_cache.h"

namespace sdl_layer {

namespace {

constexpr int kDefaultFontSize = 16;
constexpr int kMaxFontSize = 256;
constexpr int kBoldThickness = 7;          // thickness runs 0..9, 6 being the usual weight
constexpr int kAntialiasedTypeBit = 0x02;  // font types with this bit are smoothed
constexpr std::size_t kMaxTextBytes = 1024;
constexpr std::size_t kMaxFacesTried = 24;

TextState* gText = nullptr;  // while the platform runs

const Font* findFont(int handle) {
    return gText ? findByHandle(gText->fonts, HandleKind::Font, handle) : nullptr;
}

TTF_Font* openFace(const FontFace& face, int size) {
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    if (font) TTF_SetFontKerning(font, 0);  // fixed pitch lines texts up in columns
    return font;
}

// The head-up display lines labels up in columns: a Japanese character must be exactly two
// half-width characters wide, and the half-width ones all alike.
bool isEvenlyPitched(TTF_Font* font) {
    const int half = textWidth(font, "a");
    return half > 0 && textWidth(font, "i") == half && textWidth(font, " ") == half &&
           textWidth(font, "\xC3\x97") > 0 && textWidth(font, "\xE3\x81\x82") == 2 * half;  // "×", "あ"
}

bool opens(const FontFace& face) {
    TTF_Font* font = openFace(face, kDefaultFontSize);
    if (font) TTF_CloseFont(font);
    return font != nullptr;
}

// The first evenly pitched face with Japanese; failing that the first face with Japanese that
// opens; failing that any face that opens. At most kMaxFacesTried of each list are opened.
std::optional<FontFace> chooseDefaultFace() {
    std::optional<FontFace> chosen;
    std::optional<FontFace> firstJapanese;
    std::size_t tried = 0;
    offerJapaneseFaces([&](const FontFace& face) {
        if (tried++ == kMaxFacesTried) return true;
        TTF_Font* font = openFace(face, kDefaultFontSize);
        if (font == nullptr) return false;
        const bool even = isEvenlyPitched(font);
        TTF_CloseFont(font);
        if (even) chosen = face;
        if (!firstJapanese) firstJapanese = face;
        return even;
    });
    if (chosen) return chosen;
    if (firstJapanese) return firstJapanese;
    tried = 0;
    offerFallbackFaces([&](const FontFace& face) {
        if (tried++ == kMaxFacesTried) return true;
        if (opens(face)) chosen = face;
        return chosen.has_value();
    });
    return chosen;
}

int addFont(TextState& text, TTF_Font* font, bool antialiased) {
    text.fonts.push_back({font, antialiased});
    return makeHandle(HandleKind::Font, text.fonts.size() - 1);
}

SDL_Surface* render(const Font& font, const char* utf8, Colour colour) {
    const SDL_Color fg{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                       static_cast<Uint8>(colour), SDL_ALPHA_OPAQUE};
    return font.antialiased ? TTF_RenderUTF8_Blended(font.font, utf8, fg) : TTF_RenderUTF8_Solid(font.font, utf8, fg);
}

// The text in its colour with a one-pixel rim of the edge colour around it.
SDL_Surface* renderWithEdge(const Font& font, const char* utf8, Colour colour, Colour edge) {
    SDL_Surface* glyphs = render(font, utf8, colour);
    SDL_Surface* rim = glyphs ? render(font, utf8, edge) : nullptr;
    SDL_Surface* canvas =
        rim ? SDL_CreateRGBSurfaceWithFormat(0, glyphs->w + 2, glyphs->h + 2, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (canvas) {
        SDL_FillRect(canvas, nullptr, 0);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                SDL_Rect at{1 + dx, 1 + dy, 0, 0};
                if (dx != 0 || dy != 0) SDL_BlitSurface(rim, nullptr, canvas, &at);
            }
        SDL_Rect at{1, 1, 0, 0};
        SDL_BlitSurface(glyphs, nullptr, canvas, &at);
    }
    SDL_FreeSurface(rim);
    SDL_FreeSurface(glyphs);
    return canvas;
}

std::optional<TextImage> rasterise(TextState& text, const Font& font, const char* utf8, Colour colour, Colour edge) {
    SDL_Surface* surface = edge ? renderWithEdge(font, utf8, colour, edge) : render(font, utf8, colour);
    if (surface == nullptr) return std::nullopt;
    ++text.rasterisations;
    TextImage image{SDL_CreateTextureFromSurface(text.renderer, surface), surface->w, surface->h, edge ? -1 : 0};
    SDL_FreeSurface(surface);
    if (image.texture == nullptr) return std::nullopt;
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeNearest);
    return image;
}

int drawText(int x, int y, const char* utf8, Colour colour, int fontHandle, Colour edge) {
    const Font* font = findFont(fontHandle);
    if (font == nullptr || utf8 == nullptr) return -1;
    const std::size_t length = strnlen(utf8, kMaxTextBytes + 1);
    if (length > kMaxTextBytes) return -1;
    if (length == 0) return 0;

    const TextKey key{fontHandle, colour & 0xffffffu, edge & 0xffffffu, {utf8, length}};
    const TextImage* image = gText->cache.find(key);
    if (image == nullptr) {
        const auto made = rasterise(*gText, *font, utf8, key.colour, key.edge);
        if (!made) return -1;
        image = &gText->cache.insert(key, *made);
    }
    const std::int64_t left = std::int64_t{x} + image->offset;
    const std::int64_t top = std::int64_t{y} + image->offset;
    if (offSurface(left, top, image->w, image->h)) return 0;
    const SDL_Rect target{static_cast<int>(left), static_cast<int>(top), image->w, image->h};
    return SDL_RenderCopy(gText->renderer, image->texture, nullptr, &target) == 0 ? 0 : -1;
}

}  // namespace

int textWidth(TTF_Font* font, const char* utf8) {
    int w = 0;
    return TTF_SizeUTF8(font, utf8, &w, nullptr) == 0 ? w : -1;
}

void openText(TextState& t, SDL_Renderer* renderer) {
    gText = &t;
    t.renderer = renderer;
    t.ttf = TTF_Init() == 0;
    if (!t.ttf) return;
    t.defaultFace = chooseDefaultFace();
    if (!t.defaultFace) return;
    if (TTF_Font* font = openFace(*t.defaultFace, kDefaultFontSize)) t.defaultFont = addFont(t, font, false);
}

void closeText() {
    if (gText == nullptr) return;
    TextState& t = *gText;
    gText = nullptr;
    t.cache.clear();
    for (Font& font : t.fonts) TTF_CloseFont(font.font);
    t.fonts.clear();
    t.defaultFont = kInvalidHandle;
    t.defaultFace.reset();
    if (t.ttf) TTF_Quit();
    t.ttf = false;
}

}  // namespace sdl_layer

using namespace sdl_layer;

namespace {

int defaultFont() { return gText ? gText->defaultFont : kInvalidHandle; }

}  // namespace

// A face name picks a face through the system's font lookup; none (or an empty one) the default face. Sizes of
// -1 or below 1 are the default 16; thickness 7 and above is bold; smoothed only when the font
// type asks for it.
int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int, int, int italic, int,
                       int) {
    if (gText == nullptr || !gText->ttf) return kInvalidHandle;
    const std::optional<FontFace> chosen =
        (face == nullptr || face[0] == '\0') ? gText->defaultFace : matchFace(face);
    if (!chosen) return kInvalidHandle;
    const int pixels = size < 1 ? kDefaultFontSize : std::min(size, kMaxFontSize);
    TTF_Font* font = openFace(*chosen, pixels);
    if (font == nullptr) return kInvalidHandle;
    int style = TTF_STYLE_NORMAL;
    if (thickness >= kBoldThickness) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
    const bool antialiased = fontType >= 0 && (fontType & kAntialiasedTypeBit) != 0;
    return addFont(*gText, font, antialiased);
}

int DrawTextDefault(int x, int y, const char* utf8, Colour colour, Colour edgeColour) {
    return drawText(x, y, utf8, colour, defaultFont(), edgeColour);
}

// Only horizontal text is drawn.
int DrawTextWithFont(int x, int y, const char* utf8, Colour colour, int font, Colour edgeColour, int vertical) {
    if (vertical) return -1;
    return drawText(x, y, utf8, colour, font, edgeColour);
}

int DrawTextFormatted(int x, int y, Colour colour, const char* format, ...) {
    if (format == nullptr) return -1;
    char line[kMaxTextBytes + 1];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (written < 0) return -1;
    return drawText(x, y, line, colour, defaultFont(), 0);
}
