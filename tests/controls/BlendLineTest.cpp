#include "controls/BlendLine.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

constexpr ColourRef kPaper = 0xFFFFFF;
constexpr ColourRef kInk = 0x3070C0;

using Pixel = std::pair<int, int>;

std::set<Pixel> PixelsOf(const PixelBuffer& buffer, ColourRef colour) {
    std::set<Pixel> found;
    for (int y = 0; y < buffer.Height(); ++y) {
        for (int x = 0; x < buffer.Width(); ++x) {
            if (buffer.At(x, y) == colour) found.insert({x, y});
        }
    }
    return found;
}

TEST(BlendLineTest, StraightAndDiagonalLinesAreSolid) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        std::vector<Pixel> pixels;
    };
    const Case cases[] = {
        {"right", 1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"left", 4, 2, 1, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"down", 3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {"up", 3, 4, 3, 1, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {"down right", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"up right", 1, 4, 4, 1, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
        {"single point", 2, 2, 2, 2, {{2, 2}}},
        {"leaving the buffer", 5, 4, 9, 4, {{5, 4}, {6, 4}, {7, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer buffer(8, 6, kPaper);
        BlendLine(buffer, c.x1, c.y1, c.x2, c.y2, kInk);
        EXPECT_EQ(PixelsOf(buffer, kInk), std::set<Pixel>(c.pixels.begin(), c.pixels.end()));
        // Nothing in between: every other pixel is untouched.
        EXPECT_EQ(PixelsOf(buffer, kPaper).size() + c.pixels.size(), 48u);
    }
}

struct BlendedPixel {
    int x, y;
    int red, green, blue;
};

void ExpectPixels(const PixelBuffer& buffer, const std::vector<BlendedPixel>& expected) {
    for (const BlendedPixel& p : expected) {
        EXPECT_EQ(buffer.At(p.x, p.y), MakeColourRef(p.red, p.green, p.blue))
            << "at " << p.x << ", " << p.y;
    }
}

// A steep line leaning left, lighter than the ground by luminance (93.5 against 86.3) and
// with its green below the ground's: inc = 2 * 65536 / 5 = 26214, so the weights run 102, 204,
// then 51, 153 after the accumulator wraps, and lighter lines take 255 - w. Values worked by
// hand, e.g. (2, 1): k = 153, red 30 + 0.6 * 170 = 132, green 40 + 0.6 * 80 = 88.
TEST(BlendLineTest, SteepLineSharesEachRowBetweenTwoPixels) {
    const ColourRef ground = MakeColourRef(30, 120, 60);
    const ColourRef line = MakeColourRef(200, 40, 90);
    PixelBuffer buffer(4, 7, ground);
    BlendLine(buffer, 0, 5, 2, 0, line);  // drawn from the top end after the swap
    ExpectPixels(buffer, {{2, 0, 200, 40, 90},
                          {2, 1, 132, 88, 78},
                          {1, 1, 98, 72, 72},
                          {2, 2, 64, 56, 66},
                          {1, 2, 166, 104, 84},
                          {1, 3, 166, 104, 84},
                          {0, 3, 64, 56, 66},
                          {1, 4, 98, 72, 72},
                          {0, 4, 132, 88, 78},
                          {0, 5, 200, 40, 90}});
    EXPECT_EQ(buffer.At(3, 2), ground);
    EXPECT_EQ(buffer.At(0, 1), ground);
}

// A shallow line darker than its ground: w blends (x, row) and 255 - w the pixel below it.
// (1, 0): k = 102, red 20 + 0.4 * 220 = 108. The explicit ground is used even though the
// buffer holds black.
TEST(BlendLineTest, ShallowLineSharesEachColumnBetweenTwoPixels) {
    const ColourRef ground = MakeColourRef(240, 230, 200);
    const ColourRef line = MakeColourRef(20, 60, 140);
    for (bool given : {false, true}) {
        SCOPED_TRACE(given);
        PixelBuffer buffer(6, 4, given ? 0 : ground);
        BlendLine(buffer, 0, 0, 5, 2, line, given ? std::optional(ground) : std::nullopt);
        ExpectPixels(buffer, {{0, 0, 20, 60, 140},
                              {1, 0, 108, 128, 164},
                              {1, 1, 152, 162, 176},
                              {2, 0, 196, 196, 188},
                              {2, 1, 64, 94, 152},
                              {3, 1, 64, 94, 152},
                              {3, 2, 196, 196, 188},
                              {4, 1, 152, 162, 176},
                              {4, 2, 108, 128, 164},
                              {5, 2, 20, 60, 140}});
    }
}

// Over a line of its own colour a blend changes nothing, so fans of lines that share pixels
// leave no seams.
TEST(BlendLineTest, BlendingOverTheSameColourKeepsIt) {
    PixelBuffer buffer(6, 6, kInk);
    BlendLine(buffer, 0, 0, 2, 5, kInk);
    EXPECT_EQ(PixelsOf(buffer, kInk).size(), 36u);
}

}  // namespace
