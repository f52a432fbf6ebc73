/*
 * Checks the painting helper that fills rectangles with plain colours, gradients and palette
 * images. Each test paints into a small image or renders one, then reads single pixels at corners
 * and just outside the filled area. Random fills are compared with a second draw made from the
 * same seed. Painters live in inner scopes, so they have finished before the pixels are read.
 */
#include "controls/qt/CPPDrawManager.h"

#include <gtest/gtest.h>

#include "controls/ColourScheme.h"
#include "platform/ProgramRandom.h"

namespace {

// The alpha byte is FF because pixel() on an RGB32 image returns opaque values.
constexpr QRgb kBackground = 0xFF123456;

QImage Canvas() {
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(kBackground);
    return canvas;
}

TEST(CPPDrawManagerTest, PlainFillCoversExactlyTheRectangleInRealColours) {
    QImage canvas = Canvas();
    {
        QPainter painter(&canvas);
        CPPDrawManager manager;
        // Colours go in with red in the lowest byte, so 0x00332211 is red 0x11, green 0x22, blue
        // 0x33. The rectangle covers columns 5 to 14 and rows 5 to 12.
        manager.FillArea(QRect(5, 5, 10, 8), painter, 0, 0x00332211, 0, 0);
    }
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(0x11, 0x22, 0x33));
    EXPECT_EQ(canvas.pixel(14, 12), qRgb(0x11, 0x22, 0x33));
    EXPECT_EQ(canvas.pixel(4, 5), kBackground);
    EXPECT_EQ(canvas.pixel(15, 12), kBackground);
    EXPECT_EQ(canvas.pixel(14, 13), kBackground);
}

TEST(CPPDrawManagerTest, DownwardGradientRunsFromATowardC) {
    QImage canvas(4, 64, QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        CPPDrawManager manager;
        manager.FillArea(QRect(0, 0, 4, 64), painter, 2, 0x000000, 0x808080, 0xFFFFFF);
    }
    EXPECT_EQ(canvas.pixel(2, 0), qRgb(0, 0, 0));
    // The last row stops just short of C: 128 + 31 * 127 / 32 is about 251, or 0xFB.
    EXPECT_EQ(canvas.pixel(2, 63), qRgb(0xFB, 0xFB, 0xFB));
}

TEST(CPPDrawManagerTest, PaletteFillShowsTheImageTopRowFirst) {
    CPPDrawManager manager;
    SeedProgramRandomForTests(3);
    const QImage image = manager.RenderFill(QSize(4, 10), 9, 0x0000FF, 0x00FF00, 0xFF0000);

    FillEngine engine;
    // The same seed again, so both renderings use the same random numbers.
    SeedProgramRandomForTests(3);
    ASSERT_TRUE(engine.PaletteFill(4, 10, 9, 0x0000FF, 0x00FF00, 0xFF0000));
    const CCeXDib& dib = engine.Image();
    for (int y : {0, 9}) {
        for (int x : {0, 3}) {
            // The engine's image counts rows from the bottom, so row y here is its row 9 - y.
            EXPECT_EQ(CPPDrawManager::FromQColor(image.pixelColor(x, y)),
                      dib.PaletteColour(dib.IndexAt(x, 9 - y)));
        }
    }
    // Type 9 shades from A (red) at the top toward C (blue) at the bottom.
    EXPECT_GT(image.pixelColor(0, 0).red(), image.pixelColor(0, 0).blue());
    EXPECT_LT(image.pixelColor(0, 9).red(), image.pixelColor(0, 9).blue());
}

TEST(CPPDrawManagerTest, RandomSchemeFillPaintsARowOfTheTable) {
    SeedProgramRandomForTests(5);
    // Predicts the row by making the same draw from the same seed. This holds only while the fill
    // draws its row before any other random number.
    const ColourScheme& expected = ColourSchemeTable()[RandomBelow(kColourSchemeCount)];
    QImage canvas = Canvas();
    {
        QPainter painter(&canvas);
        CPPDrawManager manager;
        SeedProgramRandomForTests(5);
        manager.RandomSchemeFill(painter, 0, QRect(0, 0, 3, 3));
    }
    EXPECT_EQ(CPPDrawManager::FromQColor(canvas.pixelColor(1, 1)), expected.a);
    EXPECT_EQ(canvas.pixel(3, 3), kBackground);
}

TEST(CPPDrawManagerTest, EmptyRectangleLeavesThePainterAlone) {
    QImage canvas = Canvas();
    {
        QPainter painter(&canvas);
        CPPDrawManager manager;
        // The width is zero, so no pixel may change, not even at the rectangle's corner.
        manager.FillArea(QRect(5, 5, 0, 4), painter, 9, 0x0000FF, 0x00FF00, 0xFF0000);
    }
    EXPECT_EQ(canvas.pixel(5, 5), kBackground);
}

}  // namespace
