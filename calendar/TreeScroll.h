#pragma once

// The vertical scroll bar of the owner-drawn tree, in pixels.

struct TreeScrollRange {
    bool visible = false;
    // The bar's range runs from 0 to maximum; a page is the client height.
    int maximum = 0;
    int page = 0;

    // The greatest position the bar reaches: the one that shows the range's last page.
    int Limit() const { return visible && maximum >= page ? maximum - page + 1 : 0; }
};

// Hidden (and back at position 0) while the client area is taller than the content and 8
// pixels; otherwise shown with the range 0 to content + 8 and a page of the client height.
TreeScrollRange TreeScrollRangeFor(int contentHeight, int clientHeight);

enum class TreeScrollCode { LineUp, LineDown, PageUp, PageDown, Track, Other };

// The position after a request: a line or a page up or down, kept within 0 and the limit, or
// the thumb's track position.
int TreeScrollTarget(TreeScrollCode code, int position, int trackPosition, int clientHeight,
                     int lineHeight, int limit);
