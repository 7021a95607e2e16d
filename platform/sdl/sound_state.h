// What the sound file tells the layer's tests about the mixer.
#pragma once

#include <vector>

namespace sdl_layer {

bool mixerOpen();
std::vector<int> channelsOf(int sound);  // empty for an invalid or silent handle

}  // namespace sdl_layer
