#pragma once

#include <vector>

#include "controls/ColourRef.h"
#include "controls/PixelRect.h"

// A plain top-down image of ColourRef pixels: what the fills draw on outside any window system.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, ColourRef background = 0);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    ColourRef At(int x, int y) const { return m_pixels[Index(x, y)]; }
    void Set(int x, int y, ColourRef colour) { m_pixels[Index(x, y)] = colour; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Fills the part of the rectangle that lies inside the buffer.
    void FillRect(const PixelRect& rect, ColourRef colour);

    const ColourRef* Row(int y) const { return &m_pixels[Index(0, y)]; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<ColourRef> m_pixels;
};
