/*
 * Overlap test on half-open rectangles; edges that merely touch share no pixel.
 */
#include "cards/CardRect.h"

#include <algorithm>

bool CardRect::Intersects(const CardRect& other) const {
    return std::max(left, other.left) < std::min(right, other.right) &&
           std::max(top, other.top) < std::min(bottom, other.bottom);
}
