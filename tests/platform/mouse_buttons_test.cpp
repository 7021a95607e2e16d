// The game's button bits from SDL's mouse state.
#include "input/mouse_buttons.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform.h"

using namespace sdl_layer;

namespace {

// SDL's own masks are 1 left, 2 middle and 4 right, which also make 7 together, so only the
// single-button checks tell which bit is which.
TEST(MouseButtons, GameBitsLeftRightMiddle) {
    EXPECT_EQ(gameMouseButtons(0), 0);
    EXPECT_EQ(gameMouseButtons(SDL_BUTTON_LMASK), kMouseLeft);
    EXPECT_EQ(gameMouseButtons(SDL_BUTTON_RMASK), kMouseRight);
    EXPECT_EQ(gameMouseButtons(SDL_BUTTON_MMASK), kMouseMiddle);
    EXPECT_EQ(gameMouseButtons(SDL_BUTTON_LMASK | SDL_BUTTON_RMASK | SDL_BUTTON_MMASK), 7);
    EXPECT_EQ(gameMouseButtons(SDL_BUTTON_X1MASK | SDL_BUTTON_X2MASK), 0);
}

}  // namespace
