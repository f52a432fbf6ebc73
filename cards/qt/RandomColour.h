#pragma once

#include "controls/ColourRef.h"

// A colour drawn uniformly from 0 ... 0xFFFFFE by the program-wide generator.
ColourRef RandomColour();
