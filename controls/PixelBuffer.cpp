#include "controls/PixelBuffer.h"

#include <algorithm>

PixelBuffer::PixelBuffer(int width, int height, ColourRef background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background) {}

void PixelBuffer::FillRect(const PixelRect& rect, ColourRef colour) {
    const int left = std::max(rect.left, 0);
    const int right = std::min(rect.right, width_);
    const int top = std::max(rect.top, 0);
    const int bottom = std::min(rect.bottom, height_);
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) {
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(Index(left, y)),
                  pixels_.begin() + static_cast<std::ptrdiff_t>(Index(right, y)), colour);
    }
}
