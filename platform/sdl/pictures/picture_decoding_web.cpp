// The page's side of the pictures' decoding: picture_decoding_web.js has the browser decode the
// file, and its pixels come back through the entry point below, between animation frames.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "picture_decoding.h"

extern "C" void tb_page_decode_picture(int index, const unsigned char* bytes, int size);

namespace sdl_layer {

void pageDecodePicture(std::size_t index, const std::vector<unsigned char>& file) {
    tb_page_decode_picture(static_cast<int>(index), file.data(), static_cast<int>(file.size()));
}

}  // namespace sdl_layer

// A picture as the browser decoded it: width x height RGBA pixels (taken over, from malloc), or a
// null pointer when the browser could not decode it.
extern "C" EMSCRIPTEN_KEEPALIVE void tb_picture_decoded(int index, unsigned char* rgba, int width, int height) {
    const std::unique_ptr<unsigned char, void (*)(void*)> owned(rgba, [](void* p) { std::free(p); });
    sdl_layer::pictureDecoded(static_cast<std::size_t>(index), rgba, width, height);
}
