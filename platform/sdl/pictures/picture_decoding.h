// A page decodes the pictures with the browser's own decoder, off the main thread, so that the
// page carries no PNG decoder of its own. Off a page the layer's decoder does it (image_decoder.h)
// and this is never asked.
#pragma once

#include <cstddef>
#include <vector>

namespace sdl_layer {

void pageDecodePicture(std::size_t index, const std::vector<unsigned char>& file);
// The browser's pixels of the picture (pictures.cpp): width x height RGBA, or null when it could
// not decode it.
void pictureDecoded(std::size_t index, const unsigned char* rgba, int width, int height);

}  // namespace sdl_layer
