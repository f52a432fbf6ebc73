#pragma once

#include "controls/ColourRef.h"
#include "controls/PixelBuffer.h"

// The hands of the analog clock, drawn with BlendLine over a face of W × H pixels whose centre
// is (W × 0.5, H × 0.5). A hand at position p of the 60-step dial points at 90 - 6p degrees
// (counter-clockwise from three o'clock).
//
// The hour and minute hands are fans: a line from the tip to the hub, and four lines from a
// point short of the tip to the hub moved two and one pixels to either side, across the hand
// (vertically for a hand lying near three or nine o'clock, horizontally otherwise). The second
// hand is two lines side by side.
//
// The face's pixels are device pixels at scale 1. At a higher pixel density (scale 1.5 for a
// screen at 150 %) the same hands are drawn in the screen's own pixels: every length is scaled
// and the fans and the second hand get proportionally more lines, so the hands keep their
// shape and stay sharp instead of being enlarged from the small picture.
class ClockHands {
public:
    struct Colours {
        ColourRef second = 0x5A50FE;
        ColourRef minute = 0xFFD26B;
        ColourRef hour = 0xFFD26B;
    };
    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };

    static constexpr int kMinuteTip = 39;
    static constexpr int kMinuteFan = 35;
    static constexpr int kHourTip = 28;
    static constexpr int kHourFan = 24;
    static constexpr int kSecondTip = 35;
    static constexpr int kHub = 5;

    ClockHands(int faceWidth, int faceHeight, double scale = 1.0);

    // Degrees of position p: 90 - 6p, brought into 0..359 when negative.
    static int Degrees(int position);
    // The hour hand's position: the hour of the half day (13..23 as 1..11; 0 and 12 stay, so
    // 12:30 gives 62, which still points just past twelve) times five, plus minute / 12.
    static int HourPosition(int hour, int minute);
    // The point at face radius `radius` on the line of position p.
    Point At(int position, int radius) const;

    // Draws all hands for a time of day, blending with what the buffer holds.
    void Draw(PixelBuffer& buffer, int hour, int minute, int second, const Colours& colours,
              bool showSeconds) const;

private:
    void DrawFan(PixelBuffer& buffer, int position, int tip, int fan, ColourRef colour) const;

    double m_centreX;
    double m_centreY;
    double m_scale;
    // The largest fan offset and the second hand's width, in buffer pixels.
    int m_fanReach;
    int m_secondWidth;
};
