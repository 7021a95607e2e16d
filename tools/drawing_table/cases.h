// The drawing table: one 640 x 480 frame of the game's drawing calls, each case in a cell of its
// own, drawn through platform.h only, so that the desktop's SDL layer and the page's platform draw
// the same frame from the same source. The page's frame is held to the desktop's cell by cell, by
// each case's rule (tests/web/drawing_table_test.mjs).
#pragma once

#include <array>
#include <span>
#include <string>

#include "platform.h"

namespace drawing_table {

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;
inline constexpr int kBackgroundRed = 24;
inline constexpr int kBackgroundGreen = 40;
inline constexpr int kBackgroundBlue = 72;

// exact: every pixel the same. tolerant: something is scaled or turned, where the two sample the
// picture at slightly different points. text: SDL_ttf's unsmoothed glyphs against the browser's
// smoothed ones, held by where the ink lies and how much of it there is.
enum class Rule { Exact, Tolerant, Text };

// How far the page may stray from the desktop in a cell of a rule.
struct Tolerance {
    int colourSlack = 0;     // a channel that differs by at most this is the same colour
    int reach = 0;           // tolerant: how far (pixels) a pixel's colour may have moved
    double strayShare = 0;   // tolerant: the share of the drawn pixels whose colour is not found within reach
    int boxSlack = 0;        // tolerant, text: how far (pixels) each edge of the drawn box may move
    double inkShare = 0;     // text: how far each colour's amount of ink may differ, as a share
};

Tolerance toleranceOf(Rule rule);
const char* nameOf(Rule rule);

struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The handles the table draws with.
struct Pictures {
    int archer = kInvalidHandle;       // tirpa.png, 48 x 48
    int demon1 = kInvalidHandle;       // akuma1_1.png, 40 x 40
    int demon2 = kInvalidHandle;       // akuma2_1.png, 40 x 40
    int ghost = kInvalidHandle;        // Ghost_1.png, 36 x 36
    int heart = kInvalidHandle;        // heart_1.png, 32 x 32
    int arrow = kInvalidHandle;        // tirpa_ya.png, 24 x 8
    int fragment = kInvalidHandle;     // hissatuwaza_parts.png, 22 x 22
    int odd = kInvalidHandle;          // table_13x9.png (odd_pictures.py)
    int oddByEven = kInvalidHandle;    // table_15x10.png
    std::array<int, 6> explosion{};        // bakuhatu.png, 6 x 1 cells of 32 x 32
    std::array<int, 6> archerExplosion{};  // tirpa_bakuhatu.png, 3 x 2 cells of 64 x 64
    int resultFont = kInvalidHandle;       // CreateFontToHandle(nullptr, 48, ...)
};

struct Case {
    const char* name;
    const char* call;  // what the cell draws, as the program calls it
    Box box;
    Rule rule;
    Colour ink = 0;    // text: the text's colour
    Colour edge = 0;   // text: its edge colour; 0 is none
    int (*draw)(const Pictures&, const Box&);  // how many of its calls did not draw
};

std::span<const Case> cases();

// With the colour key set as the game sets it; false when a picture or the font cannot be had.
bool loadPictures(Pictures& pictures);

// The whole frame: cleared, then every case in its cell; how many calls did not draw (in a page a
// picture draws nothing until it has come). Presenting it is the caller's.
int drawFrame(const Pictures& pictures);

// The table as JSON, for the comparison: the frame's background and every case with its box, rule
// and tolerance. font: the file the desktop's text was drawn with.
std::string casesJson(const char* font);

}  // namespace drawing_table
