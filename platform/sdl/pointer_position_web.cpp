// In a web page SDL sees the pointer only over the canvas and holds it to the canvas's edges. The
// page's own pointer events tell where it is anywhere in the page, and, once a button went down
// on the canvas (which then captures the pointer), anywhere on the screen until it is released.
#include "pointer_position.h"

#include <emscripten.h>

// Installs the listeners once; the position is the pointer's last, in CSS pixels of the viewport.
EM_JS(void, trackPagePointer, (), {
    if (Module.pagePointer) return;
    const pointer = Module.pagePointer = {x: 0, y: 0, seen: false};
    const remember = (event) => { pointer.x = event.clientX; pointer.y = event.clientY; pointer.seen = true; };
    for (const name of ["pointermove", "pointerdown", "pointerup"]) window.addEventListener(name, remember, true);
    Module.canvas.addEventListener("pointerdown", (event) => Module.canvas.setPointerCapture(event.pointerId));
});

// The pointer on the canvas's drawn box, in surface pixels (rounded down); 0 until the pointer was
// seen at all.
EM_JS(int, pagePointerOnSurface, (int* x, int* y, int width, int height), {
    const pointer = Module.pagePointer;
    const box = Module.canvas.getBoundingClientRect();
    if (!pointer.seen || box.width <= 0 || box.height <= 0) return 0;
    const far = 1 << 20;
    const place = (at, start, size, pixels) => Math.max(-far, Math.min(far, Math.floor((at - start) * pixels / size)));
    HEAP32[x >> 2] = place(pointer.x, box.left, box.width, width);
    HEAP32[y >> 2] = place(pointer.y, box.top, box.height, height);
    return 1;
});

namespace sdl_layer {

SurfacePoint pointerOnSurface(const WindowState&) {
    trackPagePointer();
    SurfacePoint point;
    pagePointerOnSurface(&point.x, &point.y, kSurfaceWidth, kSurfaceHeight);
    return point;
}

}  // namespace sdl_layer
