/*
 * Gives tests a view into the running layer. Two readers copy pixels off the renderer, and the
 * short functions below them pass their question on to the layer. Both readers point the renderer
 * at what they want, read it as 32-bit ARGB, put the former target back and drop the alpha. They
 * return an empty vector when the layer is not running or the read fails.
 */
#include "platform/sdl/sdl_testing.h"

#include "platform/sdl/screen_mapping.h"
#include "platform/sdl/sound_state.h"
#include "platform/sdl/text_state.h"
#include "platform/sdl/video.h"

namespace sdl_testing {

namespace {

// ARGB8888 keeps alpha in the top byte, so shifts of 16, 8 and 0 cut to a byte give red, green and
// blue: 0xFF336699 becomes {0x33, 0x66, 0x99}.
std::vector<Rgb> toRgb(const std::vector<Uint32>& raw) {
    std::vector<Rgb> pixels(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        pixels[i] = {static_cast<std::uint8_t>(raw[i] >> 16), static_cast<std::uint8_t>(raw[i] >> 8),
                     static_cast<std::uint8_t>(raw[i])};
    return pixels;
}

}  // namespace

std::vector<Rgb> readBackBuffer() {
    if (!sdl_layer::running()) return {};
    SDL_Renderer* renderer = sdl_layer::video().renderer;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // SDL reads pixels from the current render target, so the back buffer has to be bound first.
    SDL_SetRenderTarget(renderer, sdl_layer::video().backBuffer);
    std::vector<Uint32> raw(static_cast<std::size_t>(sdl_layer::kSurfaceWidth) * sdl_layer::kSurfaceHeight);
    const int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, raw.data(),
                                            sdl_layer::kSurfaceWidth * static_cast<int>(sizeof(Uint32)));
    // Restored before the result is checked, so that a failed read does not leave later drawing on
    // the wrong target.
    SDL_SetRenderTarget(renderer, previous);
    if (result != 0) return {};
    return toRgb(raw);
}

std::vector<Rgb> readWindow(int& w, int& h) {
    // Cleared first, so a caller gets 0 x 0 together with the empty vector when nothing runs.
    w = h = 0;
    if (!sdl_layer::running()) return {};
    SDL_Renderer* renderer = sdl_layer::video().renderer;
    sdl_layer::windowPixels(w, h);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    std::vector<Uint32> raw(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, raw.data(),
                                            w * static_cast<int>(sizeof(Uint32)));
    SDL_SetRenderTarget(renderer, previous);
    if (result != 0) return {};
    return toRgb(raw);
}

std::vector<int> soundChannels(int sound) { return sdl_layer::channelsOf(sound); }
bool audioOpen() { return sdl_layer::mixerOpen(); }
int defaultFont() { return sdl_layer::defaultFontHandle(); }
const char* defaultFontFile() { return sdl_layer::defaultFontFile(); }
int textWidth(int font, const char* utf8) { return sdl_layer::measureText(font, utf8); }
int textRasterisations() { return sdl_layer::textRasterisations(); }
std::size_t cachedTexts() { return sdl_layer::cachedTexts(); }
SDL_Window* window() { return sdl_layer::video().window; }

}  // namespace sdl_testing
