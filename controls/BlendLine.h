#pragma once

#include <optional>

#include "controls/ColourRef.h"
#include "controls/PixelBuffer.h"

// Draws an anti-aliased one-pixel line from (x1, y1) to (x2, y2), both end points included.
//
// A horizontal, vertical or 45° line is drawn solid. Any other line walks its long axis one
// pixel at a time, with a 16-bit fixed-point accumulator for the short axis, and shares each
// step between the two pixels beside the true line: the nearer one gets more of the colour.
// How a share mixes depends on the side each channel lies on: a weight k (0..255) moves a
// channel from the darker of line and background toward the lighter by k / 255. So that k
// always means "how much colour", the weights are flipped for a line lighter than the pixel
// under it (by luminance).
//
// Without a background colour each pixel blends with what the buffer holds there before it is
// drawn, so a line laid over a picture shades into it. Pixels outside the buffer are left out.
void BlendLine(PixelBuffer& buffer, int x1, int y1, int x2, int y2, ColourRef colour,
               std::optional<ColourRef> background = std::nullopt);
