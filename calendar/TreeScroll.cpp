/*
 * Computes the tree's scroll range from its content height, and the position that follows a scroll
 * request; it holds no state.
 */
#include "calendar/TreeScroll.h"

#include <algorithm>

namespace {

// Room below the last node, so the last line is not flush with the bottom edge.
constexpr int kContentAllowance = 8;

}  // namespace

TreeScrollRange TreeScrollRangeFor(int contentHeight, int clientHeight) {
    // With content 100, a client of 109 hides the bar; 108 shows it with maximum and page 108, so
    // Limit() is 1.
    if (clientHeight > contentHeight + kContentAllowance) return {};
    return {true, contentHeight + kContentAllowance, clientHeight};
}

int TreeScrollTarget(TreeScrollCode code, int position, int trackPosition, int clientHeight,
                     int lineHeight, int limit) {
    switch (code) {
        case TreeScrollCode::LineUp:
            return std::max(position - lineHeight, 0);
        case TreeScrollCode::LineDown:
            return std::min(position + lineHeight, limit);
        case TreeScrollCode::PageUp:
            return std::max(position - clientHeight, 0);
        case TreeScrollCode::PageDown:
            return std::min(position + clientHeight, limit);
        case TreeScrollCode::Track:
            // Passed on as given, without the clamps used above.
            return trackPosition;
        case TreeScrollCode::Other:
            break;
    }
    return position;
}
