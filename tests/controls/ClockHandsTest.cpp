#include "controls/ClockHands.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFaceWidth = 88;
constexpr int kFaceHeight = 105;
constexpr ColourRef kDial = 0xFFFFFF;

// Distinct colours, so each pixel tells which hand drew it.
ClockHands::Colours TestColours() {
    ClockHands::Colours colours;
    colours.minute = 0x00C000;
    colours.hour = 0xC00000;
    return colours;
}

PixelBuffer DrawAt(int hour, int minute, int second, bool showSeconds, double scale = 1.0) {
    PixelBuffer buffer(static_cast<int>(kFaceWidth * scale + 1),
                       static_cast<int>(kFaceHeight * scale + 1), kDial);
    ClockHands(kFaceWidth, kFaceHeight, scale)
        .Draw(buffer, hour, minute, second, TestColours(), showSeconds);
    return buffer;
}

TEST(ClockHandsTest, PositionsAndAngles) {
    struct Case {
        int position;
        int degrees;
    };
    for (const Case c : {Case{0, 90}, Case{15, 0}, Case{16, 354}, Case{30, 270}, Case{45, 180},
                         Case{59, 96}, Case{62, 78}}) {
        EXPECT_EQ(ClockHands::Degrees(c.position), c.degrees) << c.position;
    }
    struct Hour {
        int hour, minute, position;
    };
    for (const Hour h : {Hour{0, 0, 0}, Hour{3, 0, 15}, Hour{12, 30, 62}, Hour{0, 30, 2},
                         Hour{13, 11, 5}, Hour{13, 12, 6}, Hour{23, 59, 59}}) {
        EXPECT_EQ(ClockHands::HourPosition(h.hour, h.minute), h.position)
            << h.hour << ":" << h.minute;
    }
}

TEST(ClockHandsTest, PointsOnTheFace) {
    const ClockHands hands(kFaceWidth, kFaceHeight);
    using Point = ClockHands::Point;
    // Twelve o'clock lands one column left of the centre line (44): cos 90° in single
    // precision is a hair below zero and the coordinate is truncated.
    EXPECT_EQ(hands.At(0, 39), (Point{43, 13}));
    EXPECT_EQ(hands.At(0, 5), (Point{43, 47}));
    EXPECT_EQ(hands.At(15, 28), (Point{72, 52}));
    EXPECT_EQ(hands.At(30, 39), (Point{44, 91}));
    // 12:30 puts the hour hand at 62 = 78°, just past twelve, as 0:30 does.
    EXPECT_EQ(hands.At(62, 28), (Point{49, 25}));
    EXPECT_EQ(hands.At(62, 28), hands.At(2, 28));
}

TEST(ClockHandsTest, AtThreeTheMinuteHandPointsUpAndTheHourHandRight) {
    const PixelBuffer face = DrawAt(3, 0, 0, false);
    const ClockHands::Colours colours = TestColours();
    // Straight lines with no blended pixel on them, from tip to hub.
    for (int y = 13; y <= 47; ++y) EXPECT_EQ(face.At(43, y), colours.minute) << y;
    for (int x = 49; x <= 72; ++x) EXPECT_EQ(face.At(x, 52), colours.hour) << x;
    EXPECT_EQ(face.At(43, 12), kDial);
    EXPECT_EQ(face.At(73, 52), kDial);
    // The fans widen toward the hub: two pixels either side of the hand's line there.
    for (int x = 41; x <= 45; ++x) EXPECT_NE(face.At(x, 47), kDial) << x;
    for (int y = 50; y <= 54; ++y) EXPECT_NE(face.At(49, y), kDial) << y;
    EXPECT_EQ(face.At(40, 47), kDial);
    EXPECT_EQ(face.At(49, 56), kDial);
}

TEST(ClockHandsTest, TheSecondHandIsTwoPixelsWideAndDrawnLast) {
    const ClockHands::Colours colours = TestColours();
    // At 3:00:00 it lies on the minute hand, from radius 35 (row 17) to the hub.
    const PixelBuffer face = DrawAt(3, 0, 0, true);
    for (int y = 17; y <= 47; ++y) {
        EXPECT_EQ(face.At(43, y), colours.second) << y;
        EXPECT_EQ(face.At(44, y), colours.second) << y;
    }
    EXPECT_EQ(face.At(43, 16), colours.minute);
    const PixelBuffer without = DrawAt(3, 0, 0, false);
    for (int y = 0; y < without.Height(); ++y) {
        for (int x = 0; x < without.Width(); ++x) ASSERT_NE(without.At(x, y), colours.second);
    }
}

TEST(ClockHandsTest, HalfPastTwelveAndHalfPastMidnightLookTheSame) {
    const PixelBuffer noon = DrawAt(12, 30, 0, true);
    const PixelBuffer midnight = DrawAt(0, 30, 0, true);
    for (int y = 0; y < noon.Height(); ++y) {
        for (int x = 0; x < noon.Width(); ++x) ASSERT_EQ(noon.At(x, y), midnight.At(x, y));
    }
    EXPECT_EQ(noon.At(49, 25), TestColours().hour);  // the hour hand's tip
}

// On a screen at 150 % the hands are drawn in its own pixels: lengths scaled, fans three
// pixels to each side, the second hand three pixels wide.
TEST(ClockHandsTest, ScaledHandsKeepTheirShape) {
    const ClockHands::Colours colours = TestColours();
    const PixelBuffer face = DrawAt(3, 0, 0, true, 1.5);
    for (int y = 20; y <= 25; ++y) EXPECT_EQ(face.At(65, y), colours.minute) << y;
    EXPECT_EQ(face.At(65, 19), kDial);
    for (int y = 26; y <= 71; ++y) {
        for (int x = 65; x <= 67; ++x) EXPECT_EQ(face.At(x, y), colours.second) << x << "," << y;
    }
    for (int x = 73; x <= 108; ++x) EXPECT_EQ(face.At(x, 78), colours.hour) << x;
    for (int y = 75; y <= 81; ++y) EXPECT_NE(face.At(73, y), kDial) << y;
    EXPECT_EQ(face.At(73, 83), kDial);
}

}  // namespace
