#include "presentation/draw_play_frame.h"

#include "platform/platform.h"
#include "presentation/play_images.h"
#include "shell/play_world.h"

void drawPlayFrame(PlayWorld& /*world*/, const PlayImages& /*images*/) { ClearScreen(); }
