/*
 * Builds an 8-bit palette bitmap in memory and copies it to a pixel buffer. CreateImage sizes the
 * header, palette and pixels together, and the other methods rely on that: TintPalette changes
 * colours without touching pixels, and DrawImage looks each pixel's index up in the palette.
 */
#include "controls/CCeXDib.h"

#include <climits>

namespace {

// Lowest byte first, whatever the machine's own order: 320 in four bytes becomes 64, 1, 0, 0.
void PutLittleEndian(std::array<std::uint8_t, CCeXDib::kHeaderSize>& header, int offset,
                     std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) header[offset + i] = (value >> (8 * i)) & 0xFF;
}

}  // namespace

bool CCeXDib::CreateImage(int width, int height) {
    Clear();
    // The stride and the image size must fit the header's 32-bit fields.
    if (width <= 0 || height <= 0 || width > (INT_MAX - 31) / 8) return false;
    // Multiplied in long long, as stride times height can exceed an int before the check below.
    const long long imageSize = static_cast<long long>(StrideFor(width)) * height;
    if (imageSize > INT_MAX) return false;

    m_width = width;
    m_height = height;
    m_stride = StrideFor(width);
    // Header bytes not written here stay 0 from Clear.
    PutLittleEndian(m_header, 0, kHeaderSize, 4);
    PutLittleEndian(m_header, 4, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(m_header, 8, static_cast<std::uint32_t>(height), 4);
    PutLittleEndian(m_header, 12, 1, 2);  // planes
    PutLittleEndian(m_header, 14, 8, 2);  // bits per pixel
    PutLittleEndian(m_header, 20, static_cast<std::uint32_t>(imageSize), 4);
    m_palette.assign(kPaletteSize * 4, 0);
    m_pixels.assign(static_cast<std::size_t>(imageSize), 0);
    return true;
}

void CCeXDib::Clear() {
    m_width = m_height = m_stride = 0;
    m_header.fill(0);
    m_palette.clear();
    m_pixels.clear();
}

void CCeXDib::TintPalette(ColourRef colour) {
    if (m_palette.empty()) return;
    // Integer division cuts the fraction off: 100 toward 255 gives (255 + 1900) / 20 = 107.
    auto tint = [](int toward, int value) { return (toward + 19 * value) / 20; };
    for (int k = 0; k < kPaletteSize; ++k) {
        const ColourRef entry = PaletteColour(k);
        SetPaletteColour(k, MakeColourRef(tint(RedOf(colour), RedOf(entry)),
                                          tint(GreenOf(colour), GreenOf(entry)),
                                          tint(BlueOf(colour), BlueOf(entry))));
    }
}

void CCeXDib::DrawImage(PixelBuffer& target, int x, int y) const {
    for (int row = 0; row < m_height; ++row) {
        // Rows are stored bottom up, so the top target row reads the last stored one.
        const int v = m_height - 1 - row;
        for (int column = 0; column < m_width; ++column) {
            if (target.Contains(x + column, y + row)) {
                target.Set(x + column, y + row, PaletteColour(IndexAt(column, v)));
            }
        }
    }
}

int CCeXDib::StrideFor(int width) {
    // Rounds up to whole 32-bit units: width 4 gives 4 bytes, width 5 gives 8.
    return ((width * 8 + 31) / 32) * 4;
}

ColourRef CCeXDib::PaletteColour(int index) const {
    // Needs an index from 0 to 255 and a palette made by CreateImage.
    const std::uint8_t* quad = &m_palette[static_cast<std::size_t>(index) * 4];
    return MakeColourRef(quad[2], quad[1], quad[0]);
}

void CCeXDib::SetPaletteColour(int index, ColourRef colour) {
    std::uint8_t* quad = &m_palette[static_cast<std::size_t>(index) * 4];
    quad[0] = BlueOf(colour);
    quad[1] = GreenOf(colour);
    quad[2] = RedOf(colour);
    quad[3] = 0;
}
