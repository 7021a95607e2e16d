// Text (text.js): the page's font (its subset of a fixed-pitch Japanese face, font/default.ttf,
// loaded as a FontFace), the fonts of CreateFontToHandle as sizes, weights and styles of it, and
// UTF-8 text drawn with the context's fillText where the desktop draws it: its top-left corner at
// the point given, an edge as a one-pixel rim around the letters. The platform operations
// (CreateFontToHandle, DrawText...) are this part's.
#pragma once

namespace web_platform {

void openText();
void closeText();
// Whether the font has come (or failed for good): the first frame waits for it, as for the title
// picture, so that the title's text shows from the first frame.
bool textSettled();

}  // namespace web_platform
