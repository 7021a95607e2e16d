// What the player chose on the command line (fullscreen, mute), handed by the program's entry to
// whichever platform it is linked with, before the game starts it. The game itself never calls it.
#pragma once

void SetStartChoices(bool fullscreen, bool muted);
