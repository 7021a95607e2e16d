// The floor for a frame in a web page: the page twin of bare_window.cpp. Linked to the game's
// libraries, it presents one 640 x 480 picture on every animation frame, the way the game's page
// does (SDL's software renderer into a canvas context kept in memory, a 640 x 480 back buffer
// copied into the window), with nothing else to do:
// a band moves across it so that every frame is a new picture. web_engines.mjs times its
// animation-frame callback beside the game's.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

// The canvas's 2D context kept in memory, made before SDL's, as the game's page makes it
// (platform/sdl/video/display_probe_web.cpp); BARE_GPU_CONTEXT set leaves the browser's own choice.
EM_JS(void, makeCanvasContext, (), {
    if (Module.canvas && !ENV.BARE_GPU_CONTEXT) Module.canvas.getContext("2d", {willReadFrequently: true});
});

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Bare {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;
    int frame = 0;
};

void present(void* context) {
    auto& bare = *static_cast<Bare*>(context);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    // The picture, drawn into the back buffer.
    SDL_SetRenderTarget(bare.renderer, bare.backBuffer);
    SDL_SetRenderDrawColor(bare.renderer, 17, 17, 17, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(bare.renderer);
    const SDL_Rect band{(bare.frame * 4) % kWidth, 0, 64, kHeight};
    SDL_SetRenderDrawColor(bare.renderer, 230, 200, 60, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRect(bare.renderer, &band);
    // The back buffer into the window, which it covers (no clear first, as the game), and the
    // window onto the page.
    SDL_SetRenderTarget(bare.renderer, nullptr);
    SDL_RenderCopy(bare.renderer, bare.backBuffer, nullptr, nullptr);
    SDL_RenderPresent(bare.renderer);
    bare.frame += 1;
}

}  // namespace

int main(int, char**) {
    // The game's libraries are linked as the game's are: touch each so none is dropped.
    std::printf("SDL_image %d, SDL_mixer %d, SDL_ttf %d\n", IMG_Linked_Version()->minor,
                Mix_Linked_Version()->minor, TTF_Linked_Version()->minor);
    makeCanvasContext();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare page", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, 0);
    if (window == nullptr) return 1;
    static Bare bare;
    // The renderer the game's page takes (BARE_RENDERER names another, for comparisons).
    const char* name = std::getenv("BARE_RENDERER");
    if (name != nullptr) SDL_SetHint(SDL_HINT_RENDER_DRIVER, name);
    bare.renderer = SDL_CreateRenderer(window, -1,
                                       (name ? 0 : SDL_RENDERER_SOFTWARE) | SDL_RENDERER_TARGETTEXTURE);
    if (bare.renderer == nullptr) return 1;
    bare.backBuffer = SDL_CreateTexture(bare.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth,
                                        kHeight);
    if (bare.backBuffer == nullptr) return 1;
    // Copied as the game copies its own: every pixel as it is, no blending.
    SDL_SetTextureScaleMode(bare.backBuffer, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(bare.backBuffer, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(bare.renderer, &info);
    std::printf("bare page: renderer %s\n", info.name);
    emscripten_set_main_loop_arg(present, &bare, 0, 1);
    return 0;
}
