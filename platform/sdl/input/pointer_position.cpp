#include "pointer_position.h"

#include <cstring>

#include "video/window.h"

namespace sdl_layer {

namespace {

// Drivers that can tell where the pointer is when it is outside the window.
constexpr const char* kGlobalPointerDrivers[] = {"x11", "windows", "cocoa"};

bool pointerKnownOutside() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    for (const char* name : kGlobalPointerDrivers)
        if (std::strcmp(driver, name) == 0) return true;
    return false;
}

}  // namespace

SurfacePoint pointerOnSurface() {
    SDL_Window* window = gameWindow();
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    if (SDL_GetMouseFocus() != window && pointerKnownOutside()) {
        int windowX = 0;
        int windowY = 0;
        SDL_GetGlobalMouseState(&x, &y);
        SDL_GetWindowPosition(window, &windowX, &windowY);
        x -= windowX;
        y -= windowY;
    }
    return windowToSurface(x, y, windowGeometry());
}

// SDL gives fingers across the window; the picture is letterboxed in its drawable pixels.
FingerScale fingerScale() {
    const WindowGeometry g = windowGeometry();
    if (g.viewport.w <= 0 || g.viewport.h <= 0) return {};
    return {static_cast<double>(g.drawableWidth) * kSurfaceWidth / g.viewport.w,
            static_cast<double>(g.drawableHeight) * kSurfaceHeight / g.viewport.h};
}

}  // namespace sdl_layer
