// The sound on Web Audio (sound.js): effects decoded once by the browser and played from their
// play buffers, music through a media element in the audio graph, volumes as gains, the player's
// mute and the game's pause. The audio opens at the player's first gesture, as browsers ask.
// The platform operations (LoadSound, PlaySound, ...) are this part's.
#pragma once

#include <cstddef>

namespace web_platform {

// Never fails: without audio the game is silent.
void openSound(bool muted);
void closeSound();
// A sound's file came (bytes and size), or could not be had (null): made ready, or silent for good.
void soundArrived(std::size_t index, const unsigned char* bytes, std::size_t size);
// The game is held (the page hidden, P, the playing pad unplugged): every sound waits.
void pauseSound(bool paused);
// The player's mute (M): every sound at volume 0 while muted.
void muteSound(bool muted);
bool soundMuted();

}  // namespace web_platform
