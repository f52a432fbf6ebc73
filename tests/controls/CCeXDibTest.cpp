/*
 * Checks an 8-bit palette bitmap held in memory: its header, padded rows, palette, tint and
 * drawing to a pixel buffer. Tests that touch pixels or the palette call CreateImage first.
 * IndexAt counts rows from the bottom while PixelBuffer counts from the top, and the expected
 * positions depend on that flip.
 */
#include "controls/CCeXDib.h"

#include <gtest/gtest.h>

namespace {

// Goes from the highest byte down, so the byte at the offset ends up lowest: 05 00 00 00 reads as
// 5. The result holds at most four bytes.
std::uint32_t ReadLittleEndian(const std::array<std::uint8_t, CCeXDib::kHeaderSize>& header,
                               int offset, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | header[offset + i];
    return value;
}

TEST(CCeXDibTest, HeaderAndRowsFollowTheBitmapLayout) {
    CCeXDib dib;
    ASSERT_TRUE(dib.CreateImage(5, 3));
    const auto& header = dib.Header();
    EXPECT_EQ(ReadLittleEndian(header, 0, 4), 40u);
    EXPECT_EQ(ReadLittleEndian(header, 4, 4), 5u);
    EXPECT_EQ(ReadLittleEndian(header, 8, 4), 3u);
    EXPECT_EQ(ReadLittleEndian(header, 12, 2), 1u);
    EXPECT_EQ(ReadLittleEndian(header, 14, 2), 8u);
    EXPECT_EQ(ReadLittleEndian(header, 16, 4), 0u);
    EXPECT_EQ(ReadLittleEndian(header, 20, 4), 24u);  // stride 8 x 3 rows
    for (int offset = 24; offset < CCeXDib::kHeaderSize; ++offset) EXPECT_EQ(header[offset], 0);
    EXPECT_EQ(dib.Stride(), 8);
    EXPECT_EQ(dib.PixelBytes().size(), 24u);
    EXPECT_EQ(dib.PaletteBytes().size(), 1024u);

    dib.IndexAt(1, 2) = 7;  // column 1 of the top row
    // Row 2 is the top one of three and comes last in memory, because rows are stored bottom up, 8
    // bytes apart.
    EXPECT_EQ(dib.PixelBytes()[2 * 8 + 1], 7);
}

TEST(CCeXDibTest, StrideRoundsUpToFourBytes) {
    EXPECT_EQ(CCeXDib::StrideFor(1), 4);
    EXPECT_EQ(CCeXDib::StrideFor(4), 4);
    EXPECT_EQ(CCeXDib::StrideFor(99), 100);
}

TEST(CCeXDibTest, RefusesAnEmptySizeAndDropsTheOldImage) {
    CCeXDib dib;
    ASSERT_TRUE(dib.CreateImage(4, 4));
    EXPECT_FALSE(dib.CreateImage(0, 4));
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_FALSE(dib.CreateImage(4, -1));
    // A refused size clears the header too; its first byte was 40 while the image existed.
    EXPECT_EQ(dib.Header()[0], 0);
}

TEST(CCeXDibTest, PaletteStoresBlueGreenRedQuads) {
    CCeXDib dib;
    ASSERT_TRUE(dib.CreateImage(1, 1));
    dib.SetPaletteColour(3, 0x00332211);
    const auto& bytes = dib.PaletteBytes();
    // Entry 3 starts at byte 3 * 4 = 12. A ColourRef has red in its low byte, so the quad reverses
    // that order.
    EXPECT_EQ(bytes[12], 0x33);
    EXPECT_EQ(bytes[13], 0x22);
    EXPECT_EQ(bytes[14], 0x11);
    EXPECT_EQ(bytes[15], 0);
    EXPECT_EQ(dib.PaletteColour(3), 0x00332211u);
}

TEST(CCeXDibTest, TintMovesEveryEntryOneTwentiethTowardTheColour) {
    CCeXDib dib;
    ASSERT_TRUE(dib.CreateImage(1, 1));
    dib.SetPaletteColour(0, 0x00000000);
    // Red 0, green 100, blue 255. Green becomes (255 + 1900) / 20 = 107, truncated.
    dib.SetPaletteColour(1, 0x00FF6400);
    dib.TintPalette(0x00FFFFFF);
    // (255 + 19 * v) / 20 for v = 0, 100, 255.
    EXPECT_EQ(dib.PaletteColour(0), MakeColourRef(12, 12, 12));
    EXPECT_EQ(dib.PaletteColour(1), MakeColourRef(12, 107, 255));
}

TEST(CCeXDibTest, DrawImagePutsTheBottomRowLastAndClipsToTheTarget) {
    CCeXDib dib;
    ASSERT_TRUE(dib.CreateImage(3, 2));
    dib.SetPaletteColour(1, 0x0000FF);
    dib.SetPaletteColour(2, 0x00FF00);
    dib.IndexAt(0, 0) = 1;  // bottom left
    dib.IndexAt(2, 1) = 2;  // top right

    PixelBuffer target(6, 6, 0x123456);
    dib.DrawImage(target, 2, 1);
    EXPECT_EQ(target.At(2, 2), 0x0000FFu);
    EXPECT_EQ(target.At(4, 1), 0x00FF00u);
    // Pixels that were not set hold index 0, which is drawn as its palette colour, black here, and
    // not skipped.
    EXPECT_EQ(target.At(3, 1), 0u);
    EXPECT_EQ(target.At(1, 1), 0x123456u);
    EXPECT_EQ(target.At(5, 1), 0x123456u);

    PixelBuffer corner(2, 2, 0x123456);
    dib.DrawImage(corner, 0, -1);  // the top row falls above the target
    EXPECT_EQ(corner.At(0, 0), 0x0000FFu);
    EXPECT_EQ(corner.At(1, 0), 0u);
    EXPECT_EQ(corner.At(0, 1), 0x123456u);
}

}  // namespace
