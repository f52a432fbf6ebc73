/*
 * Checks how rectangles are filled with plain colours, 64-band gradients and grained palette
 * images. FillArea picks the fill by type number; palette types build an indexed image, as
 * PaletteFill does, which stays readable through Image() and is drawn to the target. The grain
 * comes from a shared random generator, so a test seeds it to work out the expected noise, then
 * seeds it again with the same value just before the fill. The number and order of draws are
 * therefore part of what is checked.
 */
#include "controls/FillEngine.h"

#include <gtest/gtest.h>

#include <vector>

#include "controls/ColourScheme.h"
#include "platform/ProgramRandom.h"

namespace {

constexpr std::uint32_t kSeed = 7;

ColourRef Grey(int level) {
    return MakeColourRef(level, level, level);
}

// The generator's values after seeding, skipping the first `skip` draws: what the fills read.
std::vector<int> RandomValuesAfterSeed(int count, int skip = 0) {
    // Seeding resets the shared generator and the draws then advance it, so a caller must seed
    // again before the fill it compares with.
    SeedProgramRandomForTests(kSeed);
    for (int i = 0; i < skip; ++i) RandomBelow(32768);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(static_cast<int>(RandomBelow(32768)));
    return values;
}

// The grain N = R / 3276 of each pixel, in drawing order (bottom row first, left to right).
std::vector<int> NoiseAfterSeed(int count, int skip = 0) {
    std::vector<int> noise = RandomValuesAfterSeed(count, skip);
    // Draws run from 0 to 32767, so N is 0 to 10, and 10 needs a draw of 32760 or more: 32759 /
    // 3276 is still 9.
    for (int& value : noise) value /= 3276;
    return noise;
}

std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value);
}

TEST(FillEngineTest, TypeZeroAndUnknownTypesArePlainA) {
    for (int type : {0, 16, 99, -1}) {
        SCOPED_TRACE(type);
        FillEngine engine;
        PixelBuffer target(8, 8, 0x123456);
        // Right and bottom are exclusive: columns 2 to 6 and rows 1 to 4 are painted, and the
        // neighbours must keep their colour.
        engine.FillArea(PixelRect{2, 1, 7, 5}, target, type, 0x0000FF, 0x00FF00, 0xFF0000);
        EXPECT_EQ(target.At(2, 1), 0x0000FFu);
        EXPECT_EQ(target.At(6, 4), 0x0000FFu);
        EXPECT_EQ(target.At(1, 1), 0x123456u);
        EXPECT_EQ(target.At(7, 4), 0x123456u);
        EXPECT_EQ(target.At(2, 5), 0x123456u);
    }
}

TEST(FillEngineTest, BandFillOverSixtyFourPixelsGivesOnePixelBands) {
    for (bool across : {true, false}) {
        SCOPED_TRACE(across);
        PixelBuffer target(across ? 64 : 1, across ? 1 : 64);
        FillEngine::BandFill(0x000000, 0xFFFFFF, PixelRect{0, 0, target.Width(), target.Height()},
                             target, across);
        for (int k = 0; k < 64; ++k) {
            // Band k is k / 64 of the way to the end colour, so the last one is 63 * 255 / 64 =
            // 251 and the end colour itself is not reached.
            EXPECT_EQ(across ? target.At(k, 0) : target.At(0, k), Grey(k * 255 / 64)) << k;
        }
        EXPECT_EQ(across ? target.At(63, 0) : target.At(0, 63), 0xFBFBFBu);
    }
}

TEST(FillEngineTest, BandFillMixesEachChannelOnItsOwn) {
    PixelBuffer target(64, 2);
    FillEngine::BandFill(0xFF0000, 0x0000FF, PixelRect{0, 0, 64, 2}, target, true);
    EXPECT_EQ(target.At(0, 1), 0xFF0000u);
    // Red climbs to 63 * 255 / 64 = 251, while blue is down to 255 / 64, truncated to 3.
    EXPECT_EQ(target.At(63, 1), MakeColourRef(251, 0, 3));
}

TEST(FillEngineTest, BandFillOfFewPixelsKeepsTheBandsThatAreNotEmpty) {
    // Over 4 pixels only bands 15, 31, 47 and 63 cover a column.
    PixelBuffer target(6, 1, 0x123456);
    // In whole pixels band k runs from k * 4 / 64 to (k + 1) * 4 / 64: band 15 covers 0 to 1,
    // while band 14 goes from 0 to 0 and is empty.
    FillEngine::BandFill(0x000000, 0xFFFFFF, PixelRect{1, 0, 5, 1}, target, true);
    EXPECT_EQ(target.At(0, 0), 0x123456u);
    EXPECT_EQ(target.At(1, 0), Grey(15 * 255 / 64));
    EXPECT_EQ(target.At(2, 0), Grey(31 * 255 / 64));
    EXPECT_EQ(target.At(4, 0), Grey(63 * 255 / 64));
    EXPECT_EQ(target.At(5, 0), 0x123456u);
}

TEST(FillEngineTest, SplitGradientsFillTheirHalves) {
    // 8 pixels: each half has 4 one-pixel bands (15, 31, 47, 63).
    const ColourRef a = Grey(0);
    const ColourRef b = Grey(64);
    const ColourRef c = Grey(255);
    struct Case {
        int type;
        bool across;
        int first, lastOfFirstHalf, firstOfSecondHalf, last;
    };
    // Types 3 and 4 go from a to c and back: 15 * 255 / 64 = 59 (0x3B), then 255 - 59.8 = 195
    // (0xC3). Types 5 and 6 go from a to b, then b to c: 64 + 15 * 191 / 64 = 108 (0x6C).
    const Case cases[] = {
        {3, true, 0x3B, 0xFB, 0xC3, 0x03},
        {4, false, 0x3B, 0xFB, 0xC3, 0x03},
        {5, true, 0x0F, 0x3F, 0x6C, 0xFC},
        {6, false, 0x0F, 0x3F, 0x6C, 0xFC},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        FillEngine engine;
        PixelBuffer target(8, 8);
        engine.FillArea(PixelRect{0, 0, 8, 8}, target, test.type, a, b, c);
        auto at = [&](int position) {
            return test.across ? target.At(position, 5) : target.At(5, position);
        };
        EXPECT_EQ(at(0), Grey(test.first));
        EXPECT_EQ(at(3), Grey(test.lastOfFirstHalf));
        EXPECT_EQ(at(4), Grey(test.firstOfSecondHalf));
        EXPECT_EQ(at(7), Grey(test.last));
    }
}

TEST(FillEngineTest, PaletteRunsFromTintedCThroughBToA) {
    FillEngine engine;
    const ColourRef a = MakeColourRef(64, 128, 255);
    ASSERT_TRUE(engine.PaletteFill(4, 4, 7, a, Grey(128), Grey(0)));
    const CCeXDib& image = engine.Image();
    EXPECT_EQ(image.PaletteColour(255), a);
    // Black tinted toward a keeps a twentieth of it: 64 / 20 = 3, 128 / 20 = 6, 255 / 20 = 12.
    // Entry 255 is already a, so the tint leaves it alone.
    EXPECT_EQ(image.PaletteColour(0), MakeColourRef(3, 6, 12));
    // This is grey 127 after the tint; for red, (64 + 19 * 127) / 20 = 123.
    EXPECT_EQ(image.PaletteColour(127), MakeColourRef(123, 127, 133));
    EXPECT_EQ(image.PaletteColour(128), MakeColourRef(123, 128, 134));
}

TEST(FillEngineTest, GrainedFillsGiveTheirIndexPlusNoise) {
    // Pixel (x, v) on a 10 x 10 image, v counted from the bottom; base is the index before the
    // grain N is added (the -5 already folded in where the formula has it).
    struct Case {
        int type, x, v, base;
    };
    // The bases are truncated quotients: type 9 at v = 9 gives 245 * 9 / 10 = 220, and type 10 at
    // x = 9 gives 245 * 1 / 10 = 24.
    const Case cases[] = {
        {7, 3, 4, 123}, {8, 0, 9, 231},  {8, 9, 0, 12},   {9, 5, 9, 220},
        {9, 5, 0, 0},   {10, 0, 0, 245}, {10, 9, 0, 24},  {11, 4, 9, 184},
        {11, 4, 0, 3},  {12, 0, 3, 246}, {12, 9, 3, 62},  {13, 0, 9, 245},
        {13, 9, 0, 0},  {13, 5, 5, 123}, {13, 2, 5, 148}, {13, 0, 5, 245},
    };
    // One list serves all cases, since each fill starts from the same seed and takes one draw per
    // pixel.
    const std::vector<int> noise = NoiseAfterSeed(100);
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << test.type << " at " << test.x << "," << test.v);
        FillEngine engine;
        SeedProgramRandomForTests(kSeed);
        ASSERT_TRUE(engine.PaletteFill(10, 10, test.type, 0xFFFFFF, 0x808080, 0x000000));
        EXPECT_EQ(engine.Image().IndexAt(test.x, test.v),
                  Byte(test.base + noise[test.v * 10 + test.x]));
    }
}

TEST(FillEngineTest, ShadeAtTheLeftEdgeWrapsPastTheLastIndex) {
    // Type 12 gives 246 + N in the first column (every pixel of a one-column image), so the
    // rare N = 10 wraps to index 0.
    constexpr int kHeight = 20000;
    const std::vector<int> noise = NoiseAfterSeed(kHeight);
    int v = 0;
    while (v < kHeight && noise[v] != 10) ++v;
    // Eight draws in 32768 give a 10, so about five are expected here; a seed that yields none
    // fails at this point.
    ASSERT_LT(v, kHeight);
    FillEngine engine;
    SeedProgramRandomForTests(kSeed);
    ASSERT_TRUE(engine.PaletteFill(1, kHeight, 12, 0xFFFFFF, 0x808080, 0x000000));
    EXPECT_EQ(engine.Image().IndexAt(0, v), 0);
    EXPECT_EQ(engine.Image().IndexAt(0, v == 0 ? 1 : 0), Byte(246 + noise[v == 0 ? 1 : 0]));
}

TEST(FillEngineTest, BevelBendsTheEdgesOfTheMiddleRows) {
    // 12 x 4: bevel width 2; rows 1..3 bevel two columns on the left and one on the right,
    // row 0 none. Each pixel draws its shade grain first, then its row grain.
    const std::vector<int> noise = NoiseAfterSeed(2 * 48);
    auto shade = [&](int x, int v) { return noise[v * 12 + x]; };
    // Row grain starts at draw 48, after the shade grain of the whole image, so the fill makes two
    // passes.
    auto row = [&](int x, int v) { return noise[48 + v * 12 + x]; };
    FillEngine engine;
    SeedProgramRandomForTests(kSeed);
    ASSERT_TRUE(engine.PaletteFill(12, 4, 14, 0xFFFFFF, 0x808080, 0x000000));
    const CCeXDib& image = engine.Image();
    // A bevelled pixel shows no shade grain, yet its draw is still spent; leaving it out would
    // shift the values that follow.
    EXPECT_EQ(image.IndexAt(0, 2), Byte(250 + row(0, 2) - 5));
    EXPECT_EQ(image.IndexAt(1, 2), Byte(186 + row(1, 2) - 5));
    EXPECT_EQ(image.IndexAt(11, 2), Byte(69 + row(11, 2) - 5));
    EXPECT_EQ(image.IndexAt(11, 3), Byte(69 + row(11, 3) - 5));
    EXPECT_EQ(image.IndexAt(5, 2), Byte(123 + shade(5, 2) + row(5, 2) - 5));
    EXPECT_EQ(image.IndexAt(0, 0), Byte(8 + shade(0, 0) + row(0, 0) - 5));
    EXPECT_EQ(image.IndexAt(11, 0), Byte(8 + shade(11, 0) + row(11, 0) - 5));
    EXPECT_EQ(image.IndexAt(0, 1), Byte(250 + row(0, 1) - 5));
    EXPECT_EQ(image.IndexAt(2, 1), Byte(109 + shade(2, 1) + row(2, 1) - 5));
    EXPECT_EQ(image.IndexAt(4, 3), Byte(137 + shade(4, 3) + row(4, 3) - 5));
}

TEST(FillEngineTest, StreaksOfAOnePixelColumnAreEmpty) {
    // One column wide, every streak has length 0 or 1 and so draws nothing.
    const std::vector<int> noise = NoiseAfterSeed(10, 4 * 200);
    FillEngine engine;
    SeedProgramRandomForTests(kSeed);
    ASSERT_TRUE(engine.PaletteFill(1, 10, 15, 0xFFFFFF, 0x808080, 0x000000));
    // The top row has 102 * 9 / 10 + 102 = 193, the bottom row just 102.
    EXPECT_EQ(engine.Image().IndexAt(0, 9), Byte(193 + noise[9]));
    EXPECT_EQ(engine.Image().IndexAt(0, 0), Byte(102 + noise[0]));
}

TEST(FillEngineTest, StreaksStayInsideTheImage) {
    // 99 columns leave one padding byte per row: a streak written past the right edge would
    // land there (and one past the top or bottom row outside the pixels altogether).
    for (int width : {100, 99}) {
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(testing::Message() << width << " wide, seed " << seed);
            SeedProgramRandomForTests(seed);
            FillEngine engine;
            ASSERT_TRUE(engine.PaletteFill(width, 100, 15, 0xFFFFFF, 0x808080, 0x000000));
            const CCeXDib& image = engine.Image();
            int streakPixels = 0;
            for (int v = 0; v < 100; ++v) {
                for (int x = 0; x < width; ++x) {
                    // Taking off the shade leaves the grain, 0 to 10, plus up to 40 from a streak.
                    // The largest index is 100 + 102 + 50 = 252, so a byte does not wrap.
                    const int level =
                        image.IndexAt(x, v) - (102 * v) / 100 - (102 * (width - x)) / width;
                    ASSERT_GE(level, 0);
                    ASSERT_LE(level, 40 + 10);
                    // Grain alone stops at 10, so a higher level must come from a streak.
                    if (level > 10) ++streakPixels;
                }
                // Runs once per row at width 99 and not at all at 100, where the stride equals the
                // width.
                for (int padding = width; padding < image.Stride(); ++padding) {
                    ASSERT_EQ(image.PixelBytes()[v * image.Stride() + padding], 0);
                }
            }
            EXPECT_GT(streakPixels, 0);
        }
    }
}

TEST(FillEngineTest, AreasTheFormulasCannotFillArePlainA) {
    struct Case {
        int type, width, height;
    };
    const Case cases[] = {{14, 10, 1}, {15, 32768, 1}, {15, 1, 32768}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.type << ": " << test.width << "x" << test.height);
        FillEngine engine;
        PixelBuffer target(test.width, test.height, 0x123456);
        engine.FillArea(PixelRect{0, 0, test.width, test.height}, target, test.type, 0x0000FF,
                        0x00FF00, 0xFF0000);
        EXPECT_EQ(target.At(0, 0), 0x0000FFu);
        EXPECT_EQ(target.At(test.width - 1, test.height - 1), 0x0000FFu);
        // With no image built, the colour must have come from the plain fill and not from a
        // matching palette entry.
        EXPECT_TRUE(engine.Image().IsEmpty());
    }
}

TEST(FillEngineTest, EmptyRectangleDrawsNothing) {
    for (int type = 0; type < FillEngine::kFillTypeCount; ++type) {
        SCOPED_TRACE(type);
        FillEngine engine;
        PixelBuffer target(4, 4, 0x123456);
        engine.FillArea(PixelRect{2, 2, 2, 4}, target, type, 0x0000FF, 0x00FF00, 0xFF0000);
        // Here right and bottom lie before left and top, where the rectangle above merely has no
        // width.
        engine.FillArea(PixelRect{3, 3, 1, 1}, target, type, 0x0000FF, 0x00FF00, 0xFF0000);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) EXPECT_EQ(target.At(x, y), 0x123456u);
        }
    }
}

TEST(FillEngineTest, PaletteFillDrawsAtTheRectangleCorner) {
    FillEngine engine;
    PixelBuffer target(6, 6, 0x123456);
    SeedProgramRandomForTests(kSeed);
    engine.FillArea(PixelRect{2, 3, 5, 5}, target, 9, 0xFFFFFF, 0x808080, 0x000000);
    const CCeXDib& image = engine.Image();
    // The area is 3 x 2 and image rows count from the bottom, so its upper row on the target is
    // image row 1.
    EXPECT_EQ(target.At(2, 3), image.PaletteColour(image.IndexAt(0, 1)));
    EXPECT_EQ(target.At(4, 4), image.PaletteColour(image.IndexAt(2, 0)));
    EXPECT_EQ(target.At(1, 3), 0x123456u);
    EXPECT_EQ(target.At(5, 4), 0x123456u);
    EXPECT_EQ(target.At(2, 5), 0x123456u);
}

TEST(FillEngineTest, RandomSchemeFillUsesARandomRowOfTheTable) {
    SeedProgramRandomForTests(kSeed);
    // The row must be the first draw after seeding. Type 0 paints plain a, so a single pixel is
    // enough to compare.
    const std::uint32_t expectedRow = RandomBelow(kColourSchemeCount);
    FillEngine engine;
    PixelBuffer target(3, 3);
    SeedProgramRandomForTests(kSeed);
    engine.RandomSchemeFill(target, 0, PixelRect{0, 0, 3, 3});
    EXPECT_EQ(target.At(1, 1), ColourSchemeTable()[expectedRow].a);
}

TEST(ColourSchemeTest, TableHoldsTheFortyTwoRows) {
    const auto& table = ColourSchemeTable();
    EXPECT_EQ(table[0].b, 0xDFF2F2u);
    EXPECT_EQ(table[41].c, 0x6CDAFEu);
    EXPECT_EQ(table[15].a, 0x00CAFFu);
    EXPECT_EQ(table[15].b, table[15].a);
    EXPECT_EQ(table[15].c, table[15].a);
}

}  // namespace
