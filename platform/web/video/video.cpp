/*
 * Turns the game's clears, boxes and pause screen into rectangle fills on the browser's canvas.
 * openVideo has to succeed first: until then the drawing operations return -1 and the pause
 * functions do nothing. gVideo holds that open flag and the background colour, which
 * SetBackgroundColour only stores and ClearScreen paints. For a pause, keepPausedFrame comes
 * before showPausedFrame, which tb_web_video_repaint runs again.
 */
#include "video.h"

#include <emscripten.h>

#include <algorithm>

#include "platform.h"
#include "web_pieces.h"

extern "C" {
int tb_web_video_open(int width, int height);
void tb_web_video_close();
void tb_web_video_fill(int x, int y, int w, int h, int red, int green, int blue, int alpha);
void tb_web_video_keep();
void tb_web_video_show_kept();
int tb_web_video_present();
}

namespace web_platform {

namespace {

struct VideoState {
    bool open = false;
    Colour background = 0;
};

VideoState gVideo;

// Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0x102030 gives 16, 32 and 48.
int red(Colour c) { return static_cast<int>((c >> 16) & 0xff); }
int green(Colour c) { return static_cast<int>((c >> 8) & 0xff); }
int blue(Colour c) { return static_cast<int>(c & 0xff); }

void fill(int x, int y, int w, int h, Colour colour) {
    tb_web_video_fill(x, y, w, h, red(colour), green(colour), blue(colour), 255);
}

// Box edges limited to just outside the surface, so that far-off corners cannot overflow.
int clampEdge(int value, int size) { return std::clamp(value, -1, size + 1); }

}  // namespace

bool openVideo() {
    gVideo = {};
    gVideo.open = tb_web_video_open(kSurfaceWidth, kSurfaceHeight) != 0;
    return gVideo.open;
}

void closeVideo() {
    if (gVideo.open) tb_web_video_close();
    gVideo = {};
}

bool videoOpen() { return gVideo.open; }

void keepPausedFrame() {
    if (gVideo.open) tb_web_video_keep();
}

void showPausedFrame() {
    if (!gVideo.open) return;
    // Starting again from the kept frame makes this repeatable: dimming the canvas as it stands
    // would darken it further at each call. The box and dots follow the dimming, so they keep full
    // brightness.
    tb_web_video_show_kept();
    tb_web_video_fill(0, 0, kSurfaceWidth, kSurfaceHeight, 0, 0, 0, kPauseDimAlpha);
    const PauseSign sign = pauseSign(Viewport{0, 0, kSurfaceWidth, kSurfaceHeight});
    const DotRect& box = sign.box;
    tb_web_video_fill(box.x, box.y, box.w, box.h, kPauseBoxRed, kPauseBoxGreen, kPauseBoxBlue, 255);
    for (int i = 0; i < sign.dotCount; ++i) {
        const DotRect& dot = sign.dots[static_cast<std::size_t>(i)];
        tb_web_video_fill(dot.x, dot.y, dot.w, dot.h, 255, 255, 255, 255);
    }
}

}  // namespace web_platform

using namespace web_platform;

int SetBackgroundColour(int r, int g, int b) {
    if (!gVideo.open) return -1;
    gVideo.background = MakeColour(r, g, b);
    return 0;
}

int ClearScreen() {
    if (!gVideo.open) return -1;
    fill(0, 0, kSurfaceWidth, kSurfaceHeight, gVideo.background);
    return 0;
}

// The box covers x1 .. x2 - 1 and y1 .. y2 - 1, whichever way round the corners are given; its
// outline is the box's border pixels.
int DrawRectShape(int x1, int y1, int x2, int y2, Colour colour, int filled) {
    if (!gVideo.open) return -1;
    // Corners at x -5000 and 10 give left -1 and right 10, so the outline's left side stays off
    // screen; 700 and 900 both give 641, an empty box.
    const int left = clampEdge(std::min(x1, x2), kSurfaceWidth);
    const int right = clampEdge(std::max(x1, x2), kSurfaceWidth);
    const int top = clampEdge(std::min(y1, y2), kSurfaceHeight);
    const int bottom = clampEdge(std::max(y1, y2), kSurfaceHeight);
    if (left == right || top == bottom) return 0;
    const int w = right - left;
    const int h = bottom - top;
    // At 2 pixels or less the border is the whole box, and h - 2 below would not be positive.
    if (filled || w <= 2 || h <= 2) {
        fill(left, top, w, h, colour);
        return 0;
    }
    fill(left, top, w, 1, colour);
    fill(left, bottom - 1, w, 1, colour);
    // The sides skip the corner rows already drawn: a box 10 high has sides of 8.
    fill(left, top + 1, 1, h - 2, colour);
    fill(right - 1, top + 1, 1, h - 2, colour);
    return 0;
}

int SetDrawTargetBackBuffer(int target) { return target == kBackBuffer ? 0 : -1; }

// The browser gave the canvas's context back while the game is paused.
extern "C" EMSCRIPTEN_KEEPALIVE void tb_web_video_repaint() { showPausedFrame(); }
