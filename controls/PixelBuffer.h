#pragma once

#include <vector>

#include "controls/ColourRef.h"
#include "controls/PixelRect.h"

// A plain top-down image of ColourRef pixels: what the fills draw on outside any window system.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, ColourRef background = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    ColourRef At(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, ColourRef colour) { pixels_[Index(x, y)] = colour; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Fills the part of the rectangle that lies inside the buffer.
    void FillRect(const PixelRect& rect, ColourRef colour);

    const ColourRef* Row(int y) const { return &pixels_[Index(0, y)]; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<ColourRef> pixels_;
};
