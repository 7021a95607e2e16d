// Paints one frame of play, with its head-up display, into the back buffer.
#pragma once

struct PlayWorld;
struct PlayImages;

// Also moves the background one pixel on: the only state presentation changes.
void drawPlayFrame(PlayWorld& world, const PlayImages& images);
