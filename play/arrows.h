// The archer's arrows: firing on the left button, flight to the right, removal at the edges.
#pragma once

#include "play/projectile.h"

void resetArrows(ArrowPool& arrows);
