#pragma once

#include <string_view>

// How the tree learns the width of its text: the width in pixels that a text takes drawn on one
// line in the tree's font. The widget measures with the font; tests use a fixed width per
// character.
class ITreeTextMeasure {
public:
    virtual ~ITreeTextMeasure() = default;
    virtual int Extent(std::u16string_view text) const = 0;
};
