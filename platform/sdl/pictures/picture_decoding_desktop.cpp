// Off a page the layer decodes its pictures itself (image_decoder.h).
#include "picture_decoding.h"

namespace sdl_layer {

void pageDecodePicture(std::size_t, const std::vector<unsigned char>&) {}

}  // namespace sdl_layer
