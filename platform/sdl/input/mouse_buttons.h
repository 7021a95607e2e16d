// SDL's button state in the game's bits: left 1, right 2, middle 4 (SDL counts middle second).
#pragma once

#include <cstdint>

namespace sdl_layer {

int gameMouseButtons(std::uint32_t sdlButtonState);

}  // namespace sdl_layer
