// Where the 640 x 480 surface sits in the window, and where a window position falls on it.
//
// The surface is shown at the largest whole-number scale that fits the window's drawable area,
// centred with black bars around it; only a window smaller than the surface gets a fractional
// scale. Mouse positions come in window units, which differ from drawable pixels on HiDPI screens.
#pragma once

#include <cstdint>

namespace platform_shared {

inline constexpr int kSurfaceWidth = 640;
inline constexpr int kSurfaceHeight = 480;

// Whether a box drawn at (left, top) misses the surface altogether: nothing need be drawn. Wide
// enough for any corner a caller can work out from int coordinates and sizes.
constexpr bool offSurface(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
    return left >= kSurfaceWidth || top >= kSurfaceHeight || left + width <= 0 || top + height <= 0;
}

// A rectangle of drawable pixels.
struct Viewport {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct WindowGeometry {
    int windowWidth = 0;  // window units, as mouse positions are given
    int windowHeight = 0;
    int drawableWidth = 0;  // pixels
    int drawableHeight = 0;
    Viewport viewport;  // where the surface is shown, in drawable pixels
};

struct SurfacePoint {
    int x = 0;
    int y = 0;
};

// The letterboxed place of the surface in a drawable area; empty when the area is.
Viewport letterboxViewport(int drawableWidth, int drawableHeight);

// The geometry of a window whose surface is letterboxed by letterboxViewport.
WindowGeometry letterboxedGeometry(int windowWidth, int windowHeight, int drawableWidth,
                                   int drawableHeight);

// The surface pixel under a window position (rounded down), also for positions outside the window
// or the viewport, which fall outside 0..639 / 0..479. An empty geometry maps nothing: the
// position comes back unchanged.
SurfacePoint windowToSurface(int windowX, int windowY, const WindowGeometry& geometry);

// A window position over the middle of a surface pixel: where the pointer goes to stand on that
// pixel. The inverse of windowToSurface wherever a surface pixel is at least a window unit wide.
// An empty geometry maps nothing: the point comes back unchanged.
struct WindowPoint {
    int x = 0;
    int y = 0;
};
WindowPoint surfaceToWindow(SurfacePoint point, const WindowGeometry& geometry);

}  // namespace platform_shared
