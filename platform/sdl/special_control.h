// A special-attack control beside the picture, which a page for touchscreens draws; read once a
// frame. Only the web has one (special_control_web.cpp); elsewhere a second finger does its work.
#pragma once

#include "hands.h"

namespace sdl_layer {

SpecialControl readSpecialControl();

}  // namespace sdl_layer
