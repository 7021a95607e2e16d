// The hands in a page (input.js): the mouse or pen anywhere on the page, fingers on the canvas,
// the page's special-attack control and the pads of the Gamepad API, turned into the shared
// rules' records (hands/hands.h), and the keys and a pad's Start as the player's actions. The
// frames take the snapshot every frame reads; ReadMouseButtons and ReadMousePosition are this
// part's.
#pragma once

#include <vector>

#include "web_pieces.h"

namespace web_platform {

void openInput();
void closeInput();

// What came since the last call, for the frames.
struct InputNews {
    std::vector<PlayerAction> actions;  // keys and pad buttons that ask for something, in order
    bool pressed = false;               // any press of any hand: resumes a game held by an unplugged pad
    bool padUnplugged = false;          // the pad that played was unplugged
    bool any = false;                   // any event of a hand or a key
};
// Reads the pads first: the browser tells of their sticks and buttons only when asked.
InputNews takeInputNews();

// The frame's snapshot, which every read during the frame sees; `seconds` since the last frame
// moves a pad's pointer.
void sampleFrameInput(double seconds);
// After the game stood still: presses and motion made meanwhile are not played.
void forgetHandsBetweenFrames();

// The pads shake briefly (Tirpa lost a life), where they have motors.
void rumblePads();

}  // namespace web_platform
