#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "controls/ColourRef.h"
#include "controls/PixelBuffer.h"

// An 8-bit palette image laid out as a device-independent bitmap: a 40-byte header, 256
// palette entries of blue, green, red, 0, and bottom-up rows padded to a multiple of 4 bytes.
// The palette fills draw their indices into it before it is copied onto a real surface.
class CCeXDib {
public:
    static constexpr int kHeaderSize = 40;
    static constexpr int kPaletteSize = 256;

    // Drops any previous image, writes the header and allocates palette and pixels.
    // Returns false (and leaves the image cleared) for a non-positive size.
    bool CreateImage(int width, int height);
    // Frees everything.
    void Clear();

    // Moves every palette entry 1/20 of the way toward the colour.
    void TintPalette(ColourRef colour);

    // Copies the W x H image onto the buffer with its top-left corner at (x, y); pixels that
    // fall outside the buffer are skipped.
    void DrawImage(PixelBuffer& target, int x, int y) const;

    bool IsEmpty() const { return m_pixels.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Stride() const { return m_stride; }
    static int StrideFor(int width);

    const std::array<std::uint8_t, kHeaderSize>& Header() const { return m_header; }

    // Palette entry k as 0x00BBGGRR.
    ColourRef PaletteColour(int index) const;
    void SetPaletteColour(int index, ColourRef colour);

    // The raw bytes: palette as blue, green, red, 0 quads; pixels bottom row first.
    const std::vector<std::uint8_t>& PaletteBytes() const { return m_palette; }
    const std::vector<std::uint8_t>& PixelBytes() const { return m_pixels; }

    // Palette index at column x of row v, where v = 0 is the bottom row.
    std::uint8_t& IndexAt(int x, int v) { return m_pixels[Offset(x, v)]; }
    std::uint8_t IndexAt(int x, int v) const { return m_pixels[Offset(x, v)]; }

private:
    std::size_t Offset(int x, int v) const {
        return static_cast<std::size_t>(v) * static_cast<std::size_t>(m_stride) +
               static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    std::array<std::uint8_t, kHeaderSize> m_header{};
    std::vector<std::uint8_t> m_palette;
    std::vector<std::uint8_t> m_pixels;
};
