#pragma once

#include "controls/ColourRef.h"

// A colour drawn uniformly from 0 ... 0xFFFFFE by the program-wide generator: card titles and
// texts, label backgrounds and the About box's link. White itself is never drawn.
ColourRef RandomColour();
