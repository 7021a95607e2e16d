/*
 * Gives tests a view into the running platform: pixels, sound channels, pictures, fonts and cached
 * text, read from the state sdlState() returns. Each query first checks that pointer for null and
 * then answers with an empty, zero, false, null or invalid value. Sound and font numbers are
 * looked up as handles of their own kind. Start options are kept apart from that state, so
 * changing them needs no running platform.
 */
#include "sdl_testing.h"

#include "handles/handles.h"
#include "shared_pieces.h"
#include "sdl_state.h"
#include "start_options.h"

namespace sdl_testing {

namespace {

using sdl_layer::SdlState;
using sdl_layer::sdlState;
using sdl_layer::setStartOptions;
using sdl_layer::StartOptions;
using sdl_layer::startOptions;

// Each pixel is packed as 0xAARRGGBB and its alpha is dropped: 0xFF336699 becomes {0x33, 0x66,
// 0x99}.
std::vector<Rgb> toRgb(const std::vector<Uint32>& raw) {
    std::vector<Rgb> pixels(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        pixels[i] = {static_cast<std::uint8_t>(raw[i] >> 16), static_cast<std::uint8_t>(raw[i] >> 8),
                     static_cast<std::uint8_t>(raw[i])};
    return pixels;
}

// The pixels of a render target (null: the window) of w x h pixels.
std::vector<Rgb> readTarget(SDL_Renderer* renderer, SDL_Texture* target, int w, int h) {
    // SDL reads from the current render target, so it is switched for the read and put back before
    // the result is checked, even when the read failed.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    std::vector<Uint32> raw(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The pitch is in bytes, not pixels: a row of 100 pixels takes 400, leaving no gap between
    // rows.
    const int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, raw.data(),
                                            w * static_cast<int>(sizeof(Uint32)));
    SDL_SetRenderTarget(renderer, previous);
    if (result != 0) return {};
    return toRgb(raw);
}

}  // namespace

std::vector<Rgb> readBackBuffer() {
    const SdlState* state = sdlState();
    if (state == nullptr) return {};
    return readTarget(state->window.renderer, state->window.backBuffer, sdl_layer::kSurfaceWidth,
                      sdl_layer::kSurfaceHeight);
}

std::vector<Rgb> readWindow(int& w, int& h) {
    // Cleared first, so without a state the caller gets 0 x 0 along with the empty result.
    w = h = 0;
    const SdlState* state = sdlState();
    if (state == nullptr) return {};
    sdl_layer::windowPixels(w, h);
    return readTarget(state->window.renderer, nullptr, w, h);
}

std::vector<int> soundChannels(int sound) {
    std::vector<int> channels;
    SdlState* state = sdlState();
    const sdl_layer::Sound* s =
        state ? sdl_layer::findByHandle(state->sound.sounds, sdl_layer::HandleKind::Sound, sound) : nullptr;
    if (s == nullptr || !s->audible || s->streamed) return channels;
    // With firstChannel 4 and 3 buffers this gives 4, 5, 6.
    for (int i = 0; i < s->buffers; ++i) channels.push_back(s->firstChannel + i);
    return channels;
}

bool audioOpen() { return sdlState() && sdlState()->sound.open; }

void changeStartOptions(const std::function<void(StartOptions&)>& change) {
    // Works on a copy of the current options, so whatever the change leaves alone keeps its value.
    StartOptions options = startOptions();
    change(options);
    setStartOptions(options);
}

void decodePicturesInBackground(bool inBackground) {
    changeStartOptions([inBackground](StartOptions& options) { options.decodePicturesInBackground = inBackground; });
}

std::size_t picturesUntaken() {
    const SdlState* state = sdlState();
    if (state == nullptr) return 0;
    std::size_t count = 0;
    for (const sdl_layer::Picture& picture : state->pictures.pictures) count += picture.taken() ? 0 : 1;
    return count;
}

int defaultFont() { return sdlState() ? sdlState()->text.defaultFont : kInvalidHandle; }

const char* defaultFontFile() {
    const SdlState* state = sdlState();
    // The returned text belongs to the face's string and is valid only while that string lives
    // unchanged.
    return state && state->text.defaultFace ? state->text.defaultFace->file.c_str() : nullptr;
}

int textWidth(int font, const char* utf8) {
    SdlState* state = sdlState();
    const sdl_layer::Font* f =
        state ? sdl_layer::findByHandle(state->text.fonts, sdl_layer::HandleKind::Font, font) : nullptr;
    if (f == nullptr || utf8 == nullptr) return -1;
    return sdl_layer::textWidth(f->font, utf8);
}

int textRasterisations() { return sdlState() ? sdlState()->text.rasterisations : 0; }
std::size_t cachedTexts() { return sdlState() ? sdlState()->text.cache.size() : 0; }
SDL_Window* window() { return sdlState() ? sdlState()->window.window : nullptr; }

}  // namespace sdl_testing
