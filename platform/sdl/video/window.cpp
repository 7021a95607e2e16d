// The window, its renderer and the back buffer: configuration, opening and closing.
#include "window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include <SDL_opengl.h>

#include "display_probe.h"
#include "platform.h"
#include "shared_pieces.h"
#include "time/clock.h"
#include "video_driver.h"

namespace sdl_layer {

namespace {

constexpr const char* kProgramName = "tirpa-brumli";
constexpr const char* kNoDisplay = "no display: set DISPLAY or WAYLAND_DISPLAY";
constexpr const char* kConsoleDriver = "kmsdrm";
constexpr int kMinWindowWidth = kSurfaceWidth / 4;
constexpr int kMinWindowHeight = kSurfaceHeight / 4;
// The player sizes the window; the surface is letterboxed into it at the screen's own pixels.
constexpr Uint32 kWindowStyle = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

WindowSettings gSettings;          // kept from one start to the next
WindowState* gWindow = nullptr;  // while the platform runs

// A variable that is set and not empty.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

void reportFailure(const char* what, const char* detail) {
    std::fprintf(stderr, "%s: %s%s%s\n", kProgramName, what, detail ? ": " : "", detail ? detail : "");
}

Uint32 fullscreenFlag() { return gSettings.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP; }

// True for a GL that draws on the CPU (Mesa's llvmpipe on a virtual X server): for a 640 x 480
// picture it costs several times what SDL's own software renderer does.
bool drawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    if (name == nullptr) return false;
    const std::string_view text(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (text.find(cpu) != std::string_view::npos) return true;
    return false;
}

// Accelerated first; the software renderer is the one every video driver has. A renderer named
// in SDL_RENDER_DRIVER is taken as it is.
SDL_Renderer* createRenderer(SDL_Window* window) {
    const bool chosenByUser = environment(SDL_HINT_RENDER_DRIVER) != nullptr;
    SDL_Renderer* renderer = nullptr;
    if (chosenByUser || acceleratedRendererWorthTrying(window)) {
        // Never vsync: the pacer is the clock.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer && !chosenByUser && drawsOnTheCpu(renderer)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    // The software renderer would otherwise hand its frames to a GL to show.
    if (renderer == nullptr && !chosenByUser) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    return renderer;
}

void destroyWindow(WindowState& v) {
    if (v.backBuffer) SDL_DestroyTexture(v.backBuffer);
    if (v.renderer) SDL_DestroyRenderer(v.renderer);
    if (v.window) SDL_DestroyWindow(v.window);
    v.backBuffer = nullptr;
    v.renderer = nullptr;
    v.window = nullptr;
}

}  // namespace

void closeWindow() {
    if (gWindow) destroyWindow(*gWindow);
    gWindow = nullptr;
}

WindowState* openWindowState() { return gWindow; }

bool openWindow(WindowState& v) {
    prepareGraphicsDrivers();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");  // named so for SDL before 2.24
    // Fingers are read as fingers (hands/hands.h): a mouse SDL made from them would fight the real one.
    SDL_SetHintWithPriority(SDL_HINT_TOUCH_MOUSE_EVENTS, "0", SDL_HINT_OVERRIDE);
    // With no display named at all, only the console can show the game; probing Wayland as well
    // would only add the Wayland library's own complaint to our one line.
    const char* requested = environment("SDL_VIDEODRIVER");
    const bool noDisplay = requested == nullptr && !displayNamed();
    if (noDisplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, kConsoleDriver);
    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (noDisplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, "");  // empty: SDL tries every driver again
    if (!started) {
        if (noDisplay)
            reportFailure(kNoDisplay, nullptr);
        else
            reportFailure("cannot start video", SDL_GetError());
        return false;
    }
    if (isUnrequestedInvisibleDriver(SDL_GetCurrentVideoDriver(), requested)) {
        reportFailure(noDisplay ? kNoDisplay : "the display named by DISPLAY or WAYLAND_DISPLAY cannot be reached",
                      nullptr);
        SDL_Quit();
        return false;
    }

    v.window = SDL_CreateWindow(gSettings.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kSurfaceWidth, kSurfaceHeight,
                                kWindowStyle | fullscreenFlag());
    v.createdRealTimeNs = realTimeNs();
    if (v.window) v.renderer = createRenderer(v.window);
    if (v.renderer)
        v.backBuffer = SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         kSurfaceWidth, kSurfaceHeight);
    if (v.backBuffer == nullptr) {
        reportFailure("cannot open the window", SDL_GetError());
        destroyWindow(v);
        SDL_Quit();
        return false;
    }
    SDL_SetWindowMinimumSize(v.window, kMinWindowWidth, kMinWindowHeight);
    SDL_SetTextureScaleMode(v.backBuffer, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(v.backBuffer, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(v.renderer, v.backBuffer);
    SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(v.renderer);
    SDL_ShowCursor(gSettings.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    SDL_StopTextInput();  // the game reads no keys; keeps input methods out of the way
    gWindow = &v;
    return true;
}

SDL_Window* gameWindow() { return gWindow ? gWindow->window : nullptr; }

bool isFullscreen() { return gWindow && (SDL_GetWindowFlags(gWindow->window) & SDL_WINDOW_FULLSCREEN) != 0; }

void windowPixels(int& w, int& h) {
    w = h = 0;
    if (gWindow == nullptr) return;
    SDL_Renderer* renderer = gWindow->renderer;
    // With a texture as target the renderer reports the texture's size.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (target) SDL_SetRenderTarget(renderer, nullptr);
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) w = h = 0;
    if (target) SDL_SetRenderTarget(renderer, target);
}

WindowGeometry windowGeometry() {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    if (gWindow) SDL_GetWindowSize(gWindow->window, &windowWidth, &windowHeight);
    windowPixels(drawableWidth, drawableHeight);
    return letterboxedGeometry(windowWidth, windowHeight, drawableWidth, drawableHeight);
}

}  // namespace sdl_layer

using namespace sdl_layer;

int ChangeWindowMode(int windowed) {
    gSettings.windowed = windowed != 0;
    if (gWindow && SDL_SetWindowFullscreen(gWindow->window, fullscreenFlag()) != 0) return -1;
    return 0;
}

int SetWindowTitle(const char* text) {
    if (text == nullptr) return -1;
    gSettings.caption = text;
    if (gWindow) SDL_SetWindowTitle(gWindow->window, text);
    return 0;
}

// The layer never writes a log file; SDL's own messages go to stderr.
int SetLogFileOutput(int) { return 0; }

// The surface is always 640 x 480; the depth and the refresh rate are the layer's own.
int SetScreenMode(int width, int height, int, int) {
    return (width == kSurfaceWidth && height == kSurfaceHeight) ? 0 : -1;
}

// Everything is drawn into the back buffer; it is the only target there is.
int SetDrawTargetBackBuffer(int target) { return target == kBackBuffer ? 0 : -1; }

int SetCursorVisible(int visible) {
    gSettings.cursorVisible = visible != 0;
    if (gWindow) SDL_ShowCursor(gSettings.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    return 0;
}
