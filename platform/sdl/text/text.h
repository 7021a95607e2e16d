// The text service: the default face, fonts made by CreateFontToHandle, and UTF-8 text drawn
// through the cache of rasterised texts.
#pragma once

#include <SDL_ttf.h>

#include <optional>
#include <vector>

#include "font_lookup.h"
#include "platform.h"
#include "text_cache.h"

namespace sdl_layer {

struct Font {
    TTF_Font* font = nullptr;
    bool antialiased = false;
};

// The text's part of the platform's state.
struct TextState {
    SDL_Renderer* renderer = nullptr;  // the window's, which draws into the back buffer
    bool ttf = false;
    std::optional<FontFace> defaultFace;
    std::vector<Font> fonts;  // the default font first, when there is one
    int defaultFont = kInvalidHandle;
    TextCache cache;
    int rasterisations = 0;  // texts rasterised since the platform started
};

// Never fails: without a usable face text is skipped. The texts draw with the window's renderer.
void openText(TextState& text, SDL_Renderer* renderer);
void closeText();

// Pixels across the text in the font, or -1.
int textWidth(TTF_Font* font, const char* utf8);

}  // namespace sdl_layer
