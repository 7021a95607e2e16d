/*
 * Tests each SDL mask separately, so buttons held together combine and any other button is
 * dropped.
 */
#include "mouse_buttons.h"

#include <SDL.h>

#include "platform.h"

namespace sdl_layer {

int gameMouseButtons(std::uint32_t state) {
    return ((state & SDL_BUTTON_LMASK) ? kMouseLeft : 0) | ((state & SDL_BUTTON_RMASK) ? kMouseRight : 0) |
           ((state & SDL_BUTTON_MMASK) ? kMouseMiddle : 0);
}

}  // namespace sdl_layer
