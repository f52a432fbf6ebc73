/*
 * Allocates the pixels in one block, row after row, and fills rectangles after clipping them to
 * the image.
 */
#include "controls/PixelBuffer.h"

#include <algorithm>

PixelBuffer::PixelBuffer(int width, int height, ColourRef background)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), background) {
}

void PixelBuffer::FillRect(const PixelRect& rect, ColourRef colour) {
    const int left = std::max(rect.left, 0);
    const int right = std::min(rect.right, m_width);
    const int top = std::max(rect.top, 0);
    const int bottom = std::min(rect.bottom, m_height);
    // Without this return a rectangle beside the buffer would hand std::fill a reversed range; one
    // above or below it simply runs no rows.
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) {
        std::fill(m_pixels.begin() + static_cast<std::ptrdiff_t>(Index(left, y)),
                  m_pixels.begin() + static_cast<std::ptrdiff_t>(Index(right, y)), colour);
    }
}
