// The platform operations the game uses, and nothing else.
//
// The game library (shell/, play/, presentation/) talks to the machine only through this header.
// Exactly one implementation is linked into each program: platform/sdl for players,
// platform/headless for rule tests, tirpa-trace and simulation benchmarks.
//
// Handles are plain ints: images, strip cells, sounds and fonts each get a handle >= 0 from their
// load; -1 is the invalid handle, which every drawing and sound operation ignores silently.
#pragma once

#include <cstdint>

using Colour = std::uint32_t;  // 0x00RRGGBB, made by MakeColour

inline constexpr int kInvalidHandle = -1;
inline constexpr int kBackBuffer = -2;  // the only draw target the game uses
inline constexpr int kPlayOnce = 1;     // PlaySound mode: once, in the background
inline constexpr int kPlayLoop = 3;     // PlaySound mode: looping, in the background
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;
inline constexpr int kMouseMiddle = 4;

// Configuration, before InitPlatform.
int ChangeWindowMode(int windowed);
int SetWindowTitle(const char* text);
int SetLogFileOutput(int enabled);

// 0 on success, -1 when the window, the drawing surface or input cannot be had.
int InitPlatform();
int ShutdownPlatform();

int SetScreenMode(int width, int height, int colourBits, int refreshRate);
int SetDrawTargetBackBuffer(int target);
int SetBackgroundColour(int red, int green, int blue);
// Pixels of exactly this colour in images loaded afterwards are left out when drawn transparent.
int SetTransparentColour(int red, int green, int blue);
int SetCursorVisible(int visible);

// Paths are relative to the working directory with '\' as the separator.
int LoadImage(const char* path, int flags);
// Cuts one image into count cells, row by row from the top, left to right; one handle per cell.
int LoadImageStrip(const char* path, int count, int columns, int rows, int cellWidth, int cellHeight,
                   int* handles, int flags);
// Decodes the whole file into memory with `buffers` play buffers.
int LoadSound(const char* path, int buffers, int reserved);
// 0..255, heard as 10 * log10(volume / 255) dB.
int SetSoundVolume(int volume, int sound);
int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int charset,
                       int edgeSize, int italic, int index, int id);

// Non-zero once the window was closed. On the desktop it does not return while the window is
// inactive or the game paused; in a web page it never waits, and RunFrames holds the frames instead.
int ProcessMessages();
int ReadMouseButtons();
int ReadMousePosition(int* x, int* y);

int ClearScreen();
// Shows the back buffer and holds the frame rate at 60 frames per second.
int PresentFrame();

int IsSoundPlaying(int sound);
int PlaySound(int sound, int mode, int restart);
int StopSound(int sound);

int DrawImage(int x, int y, int image, int transparent);
int DrawImageCentred(int x, int y, double scale, double angle, int image, int transparent, int mirror);
int DrawRectShape(int x1, int y1, int x2, int y2, Colour colour, int filled);
Colour MakeColour(int red, int green, int blue);
int DrawTextDefault(int x, int y, const char* text, Colour colour, Colour edgeColour);
int DrawTextWithFont(int x, int y, const char* text, Colour colour, int font, Colour edgeColour,
                     int vertical);
int DrawTextFormatted(int x, int y, Colour colour, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;

// The program's frames, driven as the system wants them. step(context) runs one frame of the game,
// ending with ProcessMessages, and returns false once the game is over; end(context) runs once,
// after the last frame. On the desktop and the headless platform this is a plain loop that returns
// after end. In a web page the browser's animation frames call step, at most one frame each, on the
// 60 Hz schedule and never while the game is paused, and RunFrames does not return once they run:
// the stack it was called from is gone, so step, end and their context use only what lives on the
// heap. end also runs there when the window is closed between two frames.
using FrameStep = bool (*)(void* context);
using FramesEnd = void (*)(void* context);
void RunFrames(FrameStep step, FramesEnd end, void* context);

// A uniformly distributed whole number from 0 to n inclusive.
int RandomUpTo(int n);
