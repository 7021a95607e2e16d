// Pictures and strip cells (pictures.js): a file checked as a whole PNG when it comes, decoded by
// the browser, the colour key of its LoadImage applied once, then drawn from the browser's bitmap
// unscaled or centred, scaled, turned and mirrored, without smoothing. The platform operations
// (LoadImage, DrawImage, ...) are this part's.
#pragma once

#include <cstddef>

namespace web_platform {

void openPictures();
void closePictures();
// A picture's file came (null when it could not be had): it goes to the browser to decode, or is
// blank for good.
void pictureArrived(std::size_t index, const unsigned char* bytes, std::size_t size);

}  // namespace web_platform
