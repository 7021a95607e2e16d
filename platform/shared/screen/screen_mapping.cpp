/*
 * Places the surface in the drawable area and converts positions between window units and surface
 * pixels, in both directions. letterboxedGeometry bundles the window's sizes with the viewport,
 * and the two conversions take that bundle, check it with usable, clamp the position and then
 * treat each axis on its own. Nothing is kept between calls, so a resized window needs a new
 * geometry before positions map correctly.
 */
#include "screen_mapping.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform_shared {

namespace {

// Far beyond any real screen; keeps the arithmetic below well inside 64 bits.
constexpr int kMaxCoordinate = 1 << 20;
constexpr int kMaxSize = 1 << 16;

// Plain integer division rounds towards zero, which would put positions just left of or above the
// picture on pixel 0. Rounding down gives them -1 instead: -1 / 2 is -1 here, not 0.
std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
    return quotient;
}

// One axis: window units -> drawable pixels -> surface pixels, in exact whole-number arithmetic.
int mapAxis(int window, int windowSize, int drawableSize, int viewportStart, int viewportSize,
            int surfaceSize) {
    // surface = (window * drawable / windowSize - viewportStart) * surfaceSize / viewportSize
    const std::int64_t numerator =
        (std::int64_t{window} * drawableSize - std::int64_t{viewportStart} * windowSize) * surfaceSize;
    // A window 1000 wide with 2000 drawable pixels has its viewport at 40, 1920 wide. Window x 20
    // gives 0, the first surface pixel; x 19 gives -1,280,000 / 1,920,000, rounded down to -1.
    const std::int64_t denominator = std::int64_t{windowSize} * viewportSize;
    return static_cast<int>(floorDivide(numerator, denominator));
}

// One axis back: the window unit under the middle of a surface pixel.
int unmapAxis(int surface, int windowSize, int drawableSize, int viewportStart, int viewportSize,
              int surfaceSize) {
    // window = ((surface + 1/2) * viewportSize / surfaceSize + viewportStart) * windowSize / drawable
    const std::int64_t numerator =
        ((2 * std::int64_t{surface} + 1) * viewportSize + 2 * std::int64_t{viewportStart} * surfaceSize) * windowSize;
    // The factor 2 keeps the half pixel whole. In the same window, surface pixel 0 gives
    // 53,120,000 / 2,560,000 = 20.75, so 20, which mapAxis takes back to pixel 0.
    const std::int64_t denominator = 2 * std::int64_t{surfaceSize} * drawableSize;
    return static_cast<int>(floorDivide(numerator, denominator));
}

// Window and viewport sizes divide in mapAxis, the drawable size in unmapAxis, so none may be
// zero.
bool usable(const WindowGeometry& g) {
    const int sizes[] = {g.windowWidth, g.windowHeight, g.drawableWidth, g.drawableHeight,
                         g.viewport.w, g.viewport.h};
    for (int size : sizes)
        if (size <= 0 || size > kMaxSize) return false;
    return std::abs(g.viewport.x) <= kMaxSize && std::abs(g.viewport.y) <= kMaxSize;
}

}  // namespace

Viewport letterboxViewport(int drawableWidth, int drawableHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0) return {};
    // A 1920 x 1080 area fits 3 times across but 2 times down, so the scale is 2: 1280 x 960 at
    // (320, 60).
    const int wholeScale = std::min(drawableWidth / kSurfaceWidth, drawableHeight / kSurfaceHeight);
    int w = 0;
    int h = 0;
    if (wholeScale >= 1) {
        w = kSurfaceWidth * wholeScale;
        h = kSurfaceHeight * wholeScale;
    } else if (std::int64_t{drawableWidth} * kSurfaceHeight <= std::int64_t{drawableHeight} * kSurfaceWidth) {
        w = drawableWidth;  // narrower than 4:3
        h = std::max(1, drawableWidth * kSurfaceHeight / kSurfaceWidth);
    } else {
        h = drawableHeight;
        w = std::max(1, drawableHeight * kSurfaceWidth / kSurfaceHeight);
    }
    // An odd leftover pixel goes to the right or bottom bar.
    return {(drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h};
}

WindowGeometry letterboxedGeometry(int windowWidth, int windowHeight, int drawableWidth,
                                   int drawableHeight) {
    return {windowWidth, windowHeight, drawableWidth, drawableHeight,
            letterboxViewport(drawableWidth, drawableHeight)};
}

SurfacePoint windowToSurface(int windowX, int windowY, const WindowGeometry& g) {
    if (!usable(g)) return {windowX, windowY};
    windowX = std::clamp(windowX, -kMaxCoordinate, kMaxCoordinate);
    windowY = std::clamp(windowY, -kMaxCoordinate, kMaxCoordinate);
    return {mapAxis(windowX, g.windowWidth, g.drawableWidth, g.viewport.x, g.viewport.w, kSurfaceWidth),
            mapAxis(windowY, g.windowHeight, g.drawableHeight, g.viewport.y, g.viewport.h, kSurfaceHeight)};
}

WindowPoint surfaceToWindow(SurfacePoint p, const WindowGeometry& g) {
    if (!usable(g)) return {p.x, p.y};
    const int x = std::clamp(p.x, -kMaxCoordinate, kMaxCoordinate);
    const int y = std::clamp(p.y, -kMaxCoordinate, kMaxCoordinate);
    return {unmapAxis(x, g.windowWidth, g.drawableWidth, g.viewport.x, g.viewport.w, kSurfaceWidth),
            unmapAxis(y, g.windowHeight, g.drawableHeight, g.viewport.y, g.viewport.h, kSurfaceHeight)};
}

}  // namespace platform_shared
