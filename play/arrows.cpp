#include "play/arrows.h"

void resetArrows(ArrowPool& arrows) { arrows.fill(Arrow{}); }
