// In a web page SDL sees the pointer only over the canvas and holds it to the canvas's edges. The
// page's own pointer events tell where it is anywhere in the page, and, once a button went down
// on the canvas (which then captures the pointer), anywhere on the screen until it is released.
// Fingers are SDL's (its touch listeners on the canvas); the page's pointer is the mouse or pen.
//
// The canvas element may be larger than the picture: a page for phones lets it cover the whole
// screen with `object-fit: contain`, so that a finger anywhere lands on it. The picture's box is
// found from the element's box, its object-fit and its object-position.
#include "pointer_position.h"

#include <emscripten.h>

// Installs the listeners and the picture's box once; the position is the pointer's last, in CSS
// pixels of the viewport.
EM_JS(void, trackPagePointer, (), {
    if (Module.pagePointer) return;
    const pointer = Module.pagePointer = {x: 0, y: 0, seen: false};
    const remember = (event) => {
        if (event.pointerType === "touch") return;
        pointer.x = event.clientX; pointer.y = event.clientY; pointer.seen = true;
    };
    for (const name of ["pointermove", "pointerdown", "pointerup"]) window.addEventListener(name, remember, true);
    Module.canvas.addEventListener("pointerdown", (event) => {
        if (event.pointerType !== "touch") Module.canvas.setPointerCapture(event.pointerId);
    });
    Module.tbPictureBox = () => {
        const canvas = Module.canvas;
        const box = canvas.getBoundingClientRect();
        const style = getComputedStyle(canvas);
        if (style.objectFit !== "contain" || box.width <= 0 || box.height <= 0 || !canvas.width || !canvas.height)
            return {left: box.left, top: box.top, width: box.width, height: box.height, element: box};
        const scale = Math.min(box.width / canvas.width, box.height / canvas.height);
        const width = canvas.width * scale, height = canvas.height * scale;
        const share = (value) => (value && value.endsWith("%") ? parseFloat(value) / 100 : 0.5);
        const [px, py] = (style.objectPosition || "").split(" ");
        return {left: box.left + (box.width - width) * share(px), top: box.top + (box.height - height) * share(py),
                width, height, element: box};
    };
});

// The pointer on the picture, in surface pixels (rounded down); 0 until the pointer was seen at all.
EM_JS(int, pagePointerOnSurface, (int* x, int* y, int width, int height), {
    const pointer = Module.pagePointer;
    const box = Module.tbPictureBox();
    if (!pointer.seen || box.width <= 0 || box.height <= 0) return 0;
    const far = 1 << 20;
    const place = (at, start, size, pixels) => Math.max(-far, Math.min(far, Math.floor((at - start) * pixels / size)));
    HEAP32[x >> 2] = place(pointer.x, box.left, box.width, width);
    HEAP32[y >> 2] = place(pointer.y, box.top, box.height, height);
    return 1;
});

// SDL gives fingers in 0..1 of the canvas element's CSS box: surface pixels across that box.
EM_JS(int, pageFingerScale, (double* x, double* y, int width, int height), {
    const box = Module.tbPictureBox();
    if (box.width <= 0 || box.height <= 0) return 0;
    HEAPF64[x >> 3] = box.element.width * width / box.width;
    HEAPF64[y >> 3] = box.element.height * height / box.height;
    return 1;
});

namespace sdl_layer {

SurfacePoint pointerOnSurface() {
    trackPagePointer();
    SurfacePoint point;
    pagePointerOnSurface(&point.x, &point.y, kSurfaceWidth, kSurfaceHeight);
    return point;
}

FingerScale fingerScale() {
    trackPagePointer();
    FingerScale scale;
    pageFingerScale(&scale.x, &scale.y, kSurfaceWidth, kSurfaceHeight);
    return scale;
}

}  // namespace sdl_layer
