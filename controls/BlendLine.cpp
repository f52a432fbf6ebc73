/*
 * Draws a one-pixel line into a pixel buffer. BlendLine puts the end points in top-down order,
 * draws flat, upright and diagonal lines solid, and otherwise walks the longer axis while a 16-bit
 * fraction tracks the shorter one. LinePen clips each pixel and mixes the colours, with the top
 * byte of the fraction as the weight.
 */
#include "controls/BlendLine.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

double Luminance(ColourRef colour) {
    return 0.299 * RedOf(colour) + 0.587 * GreenOf(colour) + 0.114 * BlueOf(colour);
}

// Starts from the darker value, so swapping line and back changes nothing: 40 and 200 with share
// 0.25 give 80 either way. The fraction is cut off, not rounded.
std::uint8_t BlendChannel(int line, int back, double share) {
    const double mixed = line < back ? line + share * (back - line) : back + share * (line - back);
    return static_cast<std::uint8_t>(mixed);
}

class LinePen {
public:
    LinePen(PixelBuffer& buffer, ColourRef colour, std::optional<ColourRef> background)
        : m_buffer(buffer),
          m_colour(colour),
          m_luminance(Luminance(colour)),
          m_background(background) {}

    void Plot(int x, int y) {
        if (m_buffer.Contains(x, y)) m_buffer.Set(x, y, m_colour);
    }

    // Blends with weight `weight` where the line is darker than the pixel's background and
    // with 255 - weight where it is not.
    void Blend(int x, int y, int weight) {
        if (!m_buffer.Contains(x, y)) return;
        const ColourRef back = m_background.value_or(m_buffer.At(x, y));
        // Weight 0 gives the full line colour and 255 leaves the background, as long as the
        // channels order like the luminance. BlendChannel measures from the darker side, so a
        // lighter line needs the complement.
        const int k = m_luminance < Luminance(back) ? weight : 255 - weight;
        const double share = k / 255.0;
        m_buffer.Set(x, y,
                     MakeColourRef(BlendChannel(RedOf(m_colour), RedOf(back), share),
                                   BlendChannel(GreenOf(m_colour), GreenOf(back), share),
                                   BlendChannel(BlueOf(m_colour), BlueOf(back), share)));
    }

private:
    PixelBuffer& m_buffer;
    ColourRef m_colour;
    double m_luminance;
    std::optional<ColourRef> m_background;
};

// One step of the 16-bit accumulator: true when the sum wrapped, that is when the short axis
// moves on by a pixel.
bool Accumulate(std::uint16_t& accumulator, std::uint16_t increment) {
    const std::uint32_t sum = std::uint32_t{accumulator} + increment;
    accumulator = static_cast<std::uint16_t>(sum);
    return sum > 0xFFFF;
}

}  // namespace

void BlendLine(PixelBuffer& buffer, int x1, int y1, int x2, int y2, ColourRef colour,
               std::optional<ColourRef> background) {
    // Afterwards y never decreases, and step alone carries the horizontal direction.
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    LinePen pen(buffer, colour, background);
    pen.Plot(x1, y1);

    const int dx = x2 - x1;
    const int step = dx < 0 ? -1 : 1;
    const int adx = std::abs(dx);
    const int dy = y2 - y1;
    if (dy == 0) {
        for (int i = 1; i <= adx; ++i) pen.Plot(x1 + i * step, y1);
        return;
    }
    if (adx == 0) {
        for (int i = 1; i <= dy; ++i) pen.Plot(x1, y1 + i);
        return;
    }
    // Must be caught here: with equal sides the increment would be 65536, which a 16-bit value
    // cuts to 0.
    if (adx == dy) {
        for (int i = 1; i <= dy; ++i) pen.Plot(x1 + i * step, y1 + i);
        return;
    }

    int x = x1;
    int y = y1;
    std::uint16_t accumulator = 0;
    if (adx < dy) {
        // From (0, 0) to (2, 4) the increment is 2 * 65536 / 4 = 32768. Row 1 has no wrap and
        // weight 128, sharing x 0 and 1 about evenly; row 2 wraps to 0, moves to x 1 and draws it
        // in full.
        const auto increment = static_cast<std::uint16_t>((std::int64_t{adx} << 16) / dy);
        for (int i = 1; i < dy; ++i) {
            if (Accumulate(accumulator, increment)) x += step;
            ++y;
            const int weight = accumulator >> 8;
            pen.Blend(x, y, weight);
            pen.Blend(x + step, y, 255 - weight);
        }
    } else {
        const auto increment = static_cast<std::uint16_t>((std::int64_t{dy} << 16) / adx);
        for (int i = 1; i < adx; ++i) {
            if (Accumulate(accumulator, increment)) ++y;
            x += step;
            const int weight = accumulator >> 8;
            pen.Blend(x, y, weight);
            pen.Blend(x, y + 1, 255 - weight);
        }
    }
    pen.Plot(x2, y2);
}
