#include "text.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "handles/handles.h"
#include "platform.h"
#include "web_pieces.h"

extern "C" {
void tb_web_text_open();
int tb_web_text_settled();
// A font of the page's face (or of the named one, falling back on the page's).
void tb_web_text_font(int index, const char* face, int size, int bold, int italic);
void tb_web_text_draw(int font, const char* text, int x, int y, int colour, int edge);
void tb_web_text_close();
}

namespace web_platform {

namespace {

constexpr int kDefaultFontSize = 16;
constexpr int kMaxFontSize = 256;
constexpr int kBoldThickness = 7;  // thickness runs 0..9, 6 being the usual weight
constexpr std::size_t kMaxTextBytes = 1024;

struct TextState {
    bool open = false;
    int fonts = 0;
    int defaultFont = kInvalidHandle;
};

TextState gText;

int addFont(const char* face, int size, bool bold, bool italic) {
    const int index = gText.fonts++;
    tb_web_text_font(index, face ? face : "", size, bold ? 1 : 0, italic ? 1 : 0);
    return makeHandle(HandleKind::Font, static_cast<std::size_t>(index));
}

int drawText(int x, int y, const char* utf8, Colour colour, int font, Colour edge) {
    const int index = handleIndex(HandleKind::Font, font);
    if (!gText.open || index < 0 || index >= gText.fonts || utf8 == nullptr) return -1;
    const std::size_t length = strnlen(utf8, kMaxTextBytes + 1);
    if (length > kMaxTextBytes) return -1;
    if (length == 0) return 0;
    // No letter is wider than a font's size per byte of it, nor taller than twice that size: a
    // text that surely misses the surface is not drawn.
    const std::int64_t reach = std::int64_t{kMaxFontSize} * 2;
    if (offSurface(std::int64_t{x} - 1, std::int64_t{y} - 1, reach * static_cast<std::int64_t>(length), reach))
        return 0;
    tb_web_text_draw(index, utf8, x, y, static_cast<int>(colour & 0xffffffu), static_cast<int>(edge & 0xffffffu));
    return 0;
}

}  // namespace

void openText() {
    gText = {};
    gText.open = true;
    tb_web_text_open();
    gText.defaultFont = addFont(nullptr, kDefaultFontSize, false, false);
}

void closeText() {
    if (gText.open) tb_web_text_close();
    gText = {};
}

bool textSettled() { return !gText.open || tb_web_text_settled() != 0; }

}  // namespace web_platform

using namespace web_platform;

// A face name picks that face where the browser has it, else the page's; none (or an empty one)
// the page's. Sizes of -1 or below 1 are the default 16; thickness 7 and above is bold. The
// browser smooths every text.
int CreateFontToHandle(const char* face, int size, int thickness, int, int, int, int italic, int, int) {
    if (!gText.open) return kInvalidHandle;
    const int pixels = size < 1 ? kDefaultFontSize : std::min(size, kMaxFontSize);
    return addFont(face, pixels, thickness >= kBoldThickness, italic != 0);
}

int DrawTextDefault(int x, int y, const char* utf8, Colour colour, Colour edgeColour) {
    return drawText(x, y, utf8, colour, gText.defaultFont, edgeColour);
}

// Only horizontal text is drawn.
int DrawTextWithFont(int x, int y, const char* utf8, Colour colour, int font, Colour edgeColour, int vertical) {
    if (vertical) return -1;
    return drawText(x, y, utf8, colour, font, edgeColour);
}

int DrawTextFormatted(int x, int y, Colour colour, const char* format, ...) {
    if (format == nullptr) return -1;
    char line[kMaxTextBytes + 1];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (written < 0) return -1;
    return drawText(x, y, line, colour, gText.defaultFont, 0);
}
