/*
 * Draws one frame of test cells through the game's drawing calls and describes the same cells as
 * JSON, so that two renderings can be compared cell by cell. The constant table kCases drives
 * both: each row holds a box, a rule, its colours and a function that draws inside that box.
 * loadPictures must fill the handles before drawFrame hands them to the rows, while casesJson
 * reads only the table and needs no pictures. The printed description of a call and the function
 * beside it are separate, so a change to one has to be made in the other by hand.
 */
#include "cases.h"

#include <cstdio>
#include <numbers>
#include <string>

namespace drawing_table {

namespace {

constexpr double kPi = std::numbers::pi;

// The colours the cells draw with: far apart from each other and from the background, so that a
// text's pixel can be told as its ink, its edge or the background.
constexpr Colour kWhite = 0xffffff;
// An edge colour has to differ from 0, because the table and casesJson take 0 to mean that a text
// has no edge.
constexpr Colour kEdgeRed = 0xe02020;
constexpr Colour kStockYellow = 0xffff7f;  // the head-up display's stock colour
constexpr Colour kUnderBox = 0xe08020;     // under the keyed pictures: the key shows what is below
constexpr Colour kBoxYellow = 0xf0f000;
constexpr Colour kBoxCyan = 0x00e0e0;

// The tolerances, rule by rule. Tolerant: the desktop and the browser sample a scaled or turned
// picture at points up to a pixel apart, and a browser may smooth a turned picture's edges.
// Text: SDL_ttf's unsmoothed glyphs against the browser's smoothed ones of the same face, whose
// ink lies within 2 pixels of the desktop's; the amount of ink differs by under 11 % in Chromium
// and Firefox, while WebKitGTK draws every glyph heavier (39 % more ink at 16 pixels, at most).
constexpr Tolerance kExact{};
constexpr Tolerance kTolerant{.colourSlack = 8, .reach = 1, .strayShare = 0.01, .boxSlack = 1};
// The 0.5 for ink leaves room above the 39 % measured for the heaviest browser, and boxSlack
// carries the 2 pixels by which the ink may lie apart.
constexpr Tolerance kText{.colourSlack = 0, .reach = 0, .strayShare = 0, .boxSlack = 2, .inkShare = 0.5};

// Integer division, so an odd width would round the centre down. The cells drawn this way are 80 x
// 80: the one at (160, 0) has its centre at (200, 40).
int centreX(const Box& b) { return b.x + b.w / 2; }
int centreY(const Box& b) { return b.y + b.h / 2; }

// Every draw counts the calls that did not draw (a picture still on its way in a page).
int missed(int result) { return result == 0 ? 0 : 1; }

// Puts a picture on the middle of its cell. Only scale, angle, picture and mirroring vary between
// the rows that use it, so a difference between two such cells comes from one of these.
int centred(const Box& b, double scale, double angle, int image, int mirror) {
    return missed(DrawImageCentred(centreX(b), centreY(b), scale, angle, image, 1, mirror));
}

// Boxes of every shape: wide, one pixel high, one pixel, given with the corners as (x1, y1, x2, y2).
int boxes(const Box& b, const int (&corners)[4][4], bool reversed, Colour colour, int filled) {
    // Corners are relative to the cell. Reversing swaps both points at once, so the same rectangle
    // is asked for from its other end: {8, 8, 48, 40} in the cell at (480, 160) is passed as (528,
    // 200) to (488, 168).
    int count = 0;
    for (const auto& c : corners) {
        if (reversed)
            count += missed(DrawRectShape(b.x + c[2], b.y + c[3], b.x + c[0], b.y + c[1], colour, filled));
        else
            count += missed(DrawRectShape(b.x + c[0], b.y + c[1], b.x + c[2], b.y + c[3], colour, filled));
    }
    // The number of boxes that were not drawn, 0 to 4, which drawFrame adds to its own count.
    return count;
}

// The second corner lies one past the last pixel: {8, 50, 72, 51} is 64 pixels wide and one high,
// and {60, 20, 61, 21} is a single pixel.
constexpr int kFilledCorners[4][4] = {{8, 8, 48, 40}, {8, 50, 72, 51}, {60, 20, 61, 21}, {56, 60, 72, 72}};
// Besides an ordinary frame these are the outlines with no inside: 2 x 2, one pixel wide and one
// pixel high, where opposite sides touch or fall together.
constexpr int kOutlineCorners[4][4] = {{8, 8, 72, 48}, {20, 60, 22, 62}, {40, 56, 41, 72}, {50, 60, 70, 61}};

// The frame: rows of 80 x 80 cells for the pictures and the boxes, wider ones for the texts.
// clang-format off
constexpr Case kCases[] = {
    // Unscaled and unturned: exact.
    {"keyed picture, transparent", "DrawImage(x, y, tirpa.png, 1) over a box", {0, 0, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures& p, const Box& b) {
         // The box spans x 8 to 40 and the picture starts at 16, so the picture's first 24 columns
         // have the box's colour beneath them and any further ones the background.
         return missed(DrawRectShape(b.x + 8, b.y + 8, b.x + 40, b.y + 72, kUnderBox, 1)) +
                missed(DrawImage(b.x + 16, b.y + 16, p.archer, 1));
     }},
    {"keyed picture, opaque", "DrawImage(x, y, tirpa.png, 0) over a box", {80, 0, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures& p, const Box& b) {
         return missed(DrawRectShape(b.x + 8, b.y + 8, b.x + 40, b.y + 72, kUnderBox, 1)) +
                missed(DrawImage(b.x + 16, b.y + 16, p.archer, 0));
     }},
    {"centred, even size", "DrawImageCentred(x, y, 1, 0, akuma1_1.png 40 x 40, 1, 0)", {160, 0, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 1.0, 0.0, p.demon1, 0); }},
    {"centred, odd size", "DrawImageCentred(x, y, 1, 0, table_13x9.png, 1, 0)", {240, 0, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 1.0, 0.0, p.odd, 0); }},
    {"centred, odd by even size", "DrawImageCentred(x, y, 1, 0, table_15x10.png, 1, 0)", {320, 0, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 1.0, 0.0, p.oddByEven, 0); }},
    {"mirrored", "DrawImageCentred(x, y, 1, 0, tirpa.png, 1, 1)", {400, 0, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 1.0, 0.0, p.archer, 1); }},
    {"mirrored, odd size", "DrawImageCentred(x, y, 1, 0, table_13x9.png, 1, 1)", {480, 0, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 1.0, 0.0, p.odd, 1); }},
    {"strip cell of the second row", "DrawImage(x, y, tirpa_bakuhatu.png cell 4 of 3 x 2, 1)", {560, 0, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures& p, const Box& b) { return missed(DrawImage(b.x + 8, b.y + 8, p.archerExplosion[4], 1)); }},

    // Scaled or turned: tolerant.
    {"scaled 2", "DrawImageCentred(x, y, 2, 0, heart_1.png 32 x 32, 1, 0)", {0, 80, 80, 80}, Rule::Tolerant, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 2.0, 0.0, p.heart, 0); }},
    {"scaled 0.5", "DrawImageCentred(x, y, 0.5, 0, akuma2_1.png 40 x 40, 1, 0)", {80, 80, 80, 80}, Rule::Tolerant, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 0.5, 0.0, p.demon2, 0); }},
    {"scaled 1.5", "DrawImageCentred(x, y, 1.5, 0, Ghost_1.png 36 x 36, 1, 0)", {160, 80, 80, 80}, Rule::Tolerant, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 1.5, 0.0, p.ghost, 0); }},
    {"scaled 1.5, odd size", "DrawImageCentred(x, y, 1.5, 0, table_13x9.png, 1, 0)", {240, 80, 80, 80}, Rule::Tolerant, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 1.5, 0.0, p.odd, 0); }},
    {"turned 0.3 rad", "DrawImageCentred(x, y, 1, 0.3, tirpa.png, 1, 0)", {320, 80, 80, 80}, Rule::Tolerant, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 1.0, 0.3, p.archer, 0); }},
    {"turned pi/2", "DrawImageCentred(x, y, 1, pi/2, tirpa_ya.png 24 x 8, 1, 0)", {400, 80, 80, 80}, Rule::Tolerant, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 1.0, kPi / 2, p.arrow, 0); }},
    {"turned pi, odd by even size", "DrawImageCentred(x, y, 1, pi, table_15x10.png, 1, 0)", {480, 80, 80, 80}, Rule::Tolerant, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 1.0, kPi, p.oddByEven, 0); }},
    {"turned 0.3 rad and mirrored", "DrawImageCentred(x, y, 1, 0.3, tirpa.png, 1, 1)", {560, 80, 80, 80}, Rule::Tolerant, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 1.0, 0.3, p.archer, 1); }},
    {"turned pi/2 and mirrored", "DrawImageCentred(x, y, 1, pi/2, tirpa_ya.png 24 x 8, 1, 1)", {0, 160, 80, 80}, Rule::Tolerant, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 1.0, kPi / 2, p.arrow, 1); }},
    {"scaled 2 and turned 0.3 rad", "DrawImageCentred(x, y, 2, 0.3, hissatuwaza_parts.png 22 x 22, 1, 0)", {80, 160, 80, 80}, Rule::Tolerant, 0, 0,
     [](const Pictures& p, const Box& b) { return centred(b, 2.0, 0.3, p.fragment, 0); }},

    // Strip cells and boxes: exact.
    {"strip cells in order", "DrawImage(x + 36 i, y, bakuhatu.png cell i of 6 x 1, 1)", {160, 160, 240, 80}, Rule::Exact, 0, 0,
     [](const Pictures& p, const Box& b) {
         int count = 0;
         // Cells are 32 pixels wide and set 36 apart, which leaves 4 pixels between them. The last
         // starts at 14 + 180 = 194 and ends at 226, so the 240-pixel box keeps 14 free on either
         // side. The limit of 6 has to match the number of cells loadPictures asks for.
         for (int i = 0; i < 6; ++i)
             count += missed(DrawImage(b.x + 14 + 36 * i, b.y + 24, p.explosion[static_cast<std::size_t>(i)], 1));
         return count;
     }},
    {"filled boxes", "DrawRectShape(x1, y1, x2, y2, colour, 1), top-left corner first", {400, 160, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures&, const Box& b) { return boxes(b, kFilledCorners, false, kBoxYellow, 1); }},
    {"filled boxes, corners reversed", "DrawRectShape(x2, y2, x1, y1, colour, 1)", {480, 160, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures&, const Box& b) { return boxes(b, kFilledCorners, true, kBoxYellow, 1); }},
    {"outline boxes", "DrawRectShape(x1, y1, x2, y2, colour, 0), top-left corner first", {560, 160, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures&, const Box& b) { return boxes(b, kOutlineCorners, false, kBoxCyan, 0); }},
    {"outline boxes, corners reversed", "DrawRectShape(x2, y2, x1, y1, colour, 0)", {0, 240, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures&, const Box& b) { return boxes(b, kOutlineCorners, true, kBoxCyan, 0); }},
    {"ClearScreen's background", "SetBackgroundColour(24, 40, 72), ClearScreen() over a white frame", {80, 240, 80, 80}, Rule::Exact, 0, 0,
     [](const Pictures&, const Box&) { return 0; }},

    // Texts.
    {"DrawTextDefault", "DrawTextDefault(x, y, \"ティルパ＆ブルムリ　画面クリックでスタート\", white, 0)", {160, 240, 480, 40}, Rule::Text, kWhite, 0,
     [](const Pictures&, const Box& b) {
         return missed(DrawTextDefault(b.x + 8, b.y + 12, "ティルパ＆ブルムリ　画面クリックでスタート", kWhite, 0));
     }},
    {"DrawTextDefault with an edge", "DrawTextDefault(x, y, \"マウスで移動 左クリックで攻撃 右クリックで必殺技\", white, red)", {160, 280, 480, 40}, Rule::Text, kWhite, kEdgeRed,
     [](const Pictures&, const Box& b) {
         // The two colours are repeated in the row's ink and edge fields. casesJson reports those
         // fields and not what is passed here, so both places must change together.
         return missed(DrawTextDefault(b.x + 8, b.y + 12, "マウスで移動 左クリックで攻撃 右クリックで必殺技", kWhite, kEdgeRed));
     }},
    {"DrawTextFormatted, Japanese", "DrawTextFormatted(x, y, yellow, \"かけら × %d\", 3)", {0, 320, 320, 40}, Rule::Text, kStockYellow, 0,
     [](const Pictures&, const Box& b) { return missed(DrawTextFormatted(b.x + 8, b.y + 12, kStockYellow, "かけら × %d", 3)); }},
    {"DrawTextFormatted, numbers", "DrawTextFormatted(x, y, yellow, \"必殺   × %d  パワー %d\", 2, 12)", {320, 320, 320, 40}, Rule::Text, kStockYellow, 0,
     [](const Pictures&, const Box& b) {
         // Here the colour comes before the text, unlike in the other text calls, because the
         // values for the format follow at the end.
         return missed(DrawTextFormatted(b.x + 8, b.y + 12, kStockYellow, "必殺   × %d  パワー %d", 2, 12));
     }},
    {"DrawTextWithFont, 48", "DrawTextWithFont(x, y, \"ゲーム　クリアー！\", white, CreateFontToHandle(nullptr, 48, ...), 0, 0)", {0, 360, 640, 60}, Rule::Text, kWhite, 0,
     [](const Pictures& p, const Box& b) {
         // Uses the font made in loadPictures, the one handle in the table that is not a picture.
         return missed(DrawTextWithFont(b.x + 100, b.y + 4, "ゲーム　クリアー！", kWhite, p.resultFont, 0, 0));
     }},
    {"DrawTextWithFont, 48, with an edge", "DrawTextWithFont(x, y, \"ゲーム　オーバー\", white, CreateFontToHandle(nullptr, 48, ...), red, 0)", {0, 420, 640, 60}, Rule::Text, kWhite, kEdgeRed,
     [](const Pictures& p, const Box& b) {
         return missed(DrawTextWithFont(b.x + 120, b.y + 4, "ゲーム　オーバー", kWhite, p.resultFont, kEdgeRed, 0));
     }},
};
// clang-format on

void appendEscaped(std::string& out, const char* text) {
    // Writes a JSON string. Only quotes and backslashes are escaped, so the text must hold no
    // control characters such as line breaks, and it must not be null.
    out += '"';
    for (const char* c = text; *c != '\0'; ++c) {
        // Going byte by byte does not harm the Japanese texts: in UTF-8 no byte of a longer
        // character equals a quote or a backslash.
        if (*c == '"' || *c == '\\') out += '\\';
        out += *c;
    }
    out += '"';
}

// %g drops the trailing zeros that std::to_string would write: 0.01 stays 0.01 instead of
// 0.010000, and 0 becomes a plain 0. Its six significant digits fit well within the buffer.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// With no default label, a compiler that checks switches can point out a rule added to the enum
// but not here.
Tolerance toleranceOf(Rule rule) {
    switch (rule) {
        case Rule::Exact: return kExact;
        case Rule::Tolerant: return kTolerant;
        case Rule::Text: return kText;
    }
    // Reached only by a value outside the enum, which then gets the strictest tolerance.
    return kExact;
}

// These words go into the JSON without escaping, so they must stay free of quotes and backslashes.
// The fallback agrees with toleranceOf: an unknown value is both named and measured as exact.
const char* nameOf(Rule rule) {
    switch (rule) {
        case Rule::Exact: return "exact";
        case Rule::Tolerant: return "tolerant";
        case Rule::Text: return "text";
    }
    return "exact";
}

// A view of the constant table, not a copy. It stays valid for the whole run.
std::span<const Case> cases() { return kCases; }

// Tries every single picture even after one has failed and judges the handles together at the end.
// False means that at least one picture, strip or font is missing.
bool loadPictures(Pictures& p) {
    // Comes before the loads, so that pure green is the key colour in force for all of them.
    SetTransparentColour(0, 255, 0);
    p.archer = LoadImage("graphic\\tirpa.png", 0);
    p.demon1 = LoadImage("graphic\\akuma1_1.png", 0);
    p.demon2 = LoadImage("graphic\\akuma2_1.png", 0);
    p.ghost = LoadImage("graphic\\Ghost_1.png", 0);
    p.heart = LoadImage("graphic\\heart_1.png", 0);
    p.arrow = LoadImage("graphic\\tirpa_ya.png", 0);
    p.fragment = LoadImage("graphic\\hissatuwaza_parts.png", 0);
    p.odd = LoadImage("graphic\\table_13x9.png", 0);
    p.oddByEven = LoadImage("graphic\\table_15x10.png", 0);
    // Strip loads report success as 0, whereas a single handle is good when it is not negative.
    // The first strip is 6 x 1 cells of 32 x 32, the second 3 x 2 cells of 64 x 64, so its cell 4
    // is the middle one of the second row. If the first strip fails, the second is not tried.
    const bool strips =
        LoadImageStrip("graphic\\bakuhatu.png", 6, 6, 1, 32, 32, p.explosion.data(), 0) == 0 &&
        LoadImageStrip("graphic\\tirpa_bakuhatu.png", 6, 3, 2, 64, 64, p.archerExplosion.data(), 0) == 0;
    // As the game makes the result screen's font (shell/assets.cpp).
    p.resultFont = CreateFontToHandle(nullptr, 48, -1, -1, -1, -1, 0, -1, -1);
    bool all = strips && p.resultFont >= 0;
    for (int handle : {p.archer, p.demon1, p.demon2, p.ghost, p.heart, p.arrow, p.fragment, p.odd, p.oddByEven})
        all = all && handle >= 0;
    return all;
}

// Returns how many calls did not draw; 0 means that the frame is complete. Apart from the cells,
// the white fill and ClearScreen count too.
int drawFrame(const Pictures& pictures) {
    // The frame is white first: ClearScreen must cover all of it.
    int count = missed(DrawRectShape(0, 0, kFrameWidth, kFrameHeight, kWhite, 1));
    // The colour must be set before ClearScreen uses it, and both come before the cells, which the
    // clearing would wipe out. One cell draws nothing of its own: white left in it shows that
    // ClearScreen did not cover the frame.
    SetBackgroundColour(kBackgroundRed, kBackgroundGreen, kBackgroundBlue);
    count += missed(ClearScreen());
    for (const Case& c : kCases) count += c.draw(pictures, c.box);
    return count;
}

std::string casesJson(const char* font) {
    std::string out = "{\n  \"width\": " + std::to_string(kFrameWidth) + ", \"height\": " +
                      std::to_string(kFrameHeight) + ",\n  \"background\": [" + std::to_string(kBackgroundRed) +
                      ", " + std::to_string(kBackgroundGreen) + ", " + std::to_string(kBackgroundBlue) +
                      "],\n  \"font\": ";
    // A null font is written as an empty string.
    appendEscaped(out, font ? font : "");
    out += ",\n  \"cases\": [\n";
    // The comma goes in front of each case but the first, since JSON allows none after the last.
    bool first = true;
    for (const Case& c : kCases) {
        const Tolerance t = toleranceOf(c.rule);
        out += first ? "    {" : ",\n    {";
        first = false;
        out += "\"name\": ";
        appendEscaped(out, c.name);
        out += ", \"call\": ";
        appendEscaped(out, c.call);
        out += ", \"box\": [" + std::to_string(c.box.x) + ", " + std::to_string(c.box.y) + ", " +
               std::to_string(c.box.w) + ", " + std::to_string(c.box.h) + "], \"rule\": \"" + nameOf(c.rule) + "\"";
        if (c.rule == Rule::Text) {
            // Splits 0xRRGGBB into three numbers: 0xffff7f becomes 255, 255, 127. The red part is
            // shifted but not masked, so a colour must have nothing above its 24 bits.
            out += ", \"ink\": [" + std::to_string(c.ink >> 16) + ", " + std::to_string((c.ink >> 8) & 0xff) + ", " +
                   std::to_string(c.ink & 0xff) + "]";
            // The field is left out for a text without an edge, so a reader has to treat it as
            // optional. 0xe02020 is written as 224, 32, 32.
            if (c.edge != 0)
                out += ", \"edge\": [" + std::to_string(c.edge >> 16) + ", " + std::to_string((c.edge >> 8) & 0xff) +
                       ", " + std::to_string(c.edge & 0xff) + "]";
        }
        // Every case carries its tolerance in full, so a reader needs no table of rules of its
        // own. The two shares are fractions and go through number(); the closing braces end the
        // tolerance and then the case.
        out += ", \"tolerance\": {\"colourSlack\": " + std::to_string(t.colourSlack) + ", \"reach\": " +
               std::to_string(t.reach) + ", \"strayShare\": " + number(t.strayShare) + ", \"boxSlack\": " +
               std::to_string(t.boxSlack) + ", \"inkShare\": " + number(t.inkShare) + "}}";
    }
    out += "\n  ]\n}\n";
    return out;
}

}  // namespace drawing_table
