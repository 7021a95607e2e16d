#include "play/play_frame.h"

#include "platform/platform.h"
#include "presentation/draw_play_frame.h"
#include "shell/assets.h"
#include "shell/play_world.h"

void runPlayFrame(PlayWorld& world, const Assets& assets, ScreenState& /*screen*/) {
    world.frameCounter += 1;
    drawPlayFrame(world, assets.play);
    PresentFrame();
}
