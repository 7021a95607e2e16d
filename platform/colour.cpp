// MakeColour, the same on every platform: each component held to 0..255.
#include <algorithm>

#include "platform.h"

Colour MakeColour(int red, int green, int blue) {
    auto component = [](int value) { return static_cast<Colour>(std::clamp(value, 0, 255)); };
    return (component(red) << 16) | (component(green) << 8) | component(blue);
}
