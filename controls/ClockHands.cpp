/*
 * Draws the hands of an analogue clock as anti-aliased lines on a face of 60 positions. Draw turns
 * the time into positions, At turns a position and a radius into a pixel, and DrawFan combines
 * several lines into a thicker hand. The lines blend with what the buffer already holds, so the
 * face has to be there first.
 */
#include "controls/ClockHands.h"

#include <algorithm>
#include <cmath>

#include "controls/BlendLine.h"

namespace {

constexpr double kPi = 3.1415926535;

// True within 30 degrees of horizontal, where a fan has to spread vertically to look thick.
bool LiesAcross(int position) {
    return (position >= 10 && position <= 20) || (position >= 40 && position <= 50);
}

}  // namespace

ClockHands::ClockHands(int faceWidth, int faceHeight, double scale)
    : m_centreX(faceWidth * 0.5 * scale),
      m_centreY(faceHeight * 0.5 * scale),
      m_scale(scale),
      m_fanReach(std::max(2, static_cast<int>(std::lround(2 * scale)))),
      m_secondWidth(std::max(2, static_cast<int>(std::lround(2 * scale)))) {}

// Position 0 points up at 90 degrees and positions run clockwise: 15 gives 0, and 30 gives -90,
// wrapped to 270.
int ClockHands::Degrees(int position) {
    const int degrees = 90 - 6 * position;
    return degrees < 0 ? degrees + 360 : degrees;
}

int ClockHands::HourPosition(int hour, int minute) {
    const int halfDay = hour > 12 ? hour - 12 : hour;
    // The hand moves one position per 12 minutes: 13:30 gives 5 + 2 = 7. At 12:30 it is 62, which
    // Degrees maps to the same angle as 2.
    return halfDay * 5 + minute / 12;
}

ClockHands::Point ClockHands::At(int position, int radius) const {
    // Single precision on purpose: the truncation below lands where it always has.
    const auto angle = static_cast<float>(Degrees(position) * kPi / 180);
    const auto cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
    const auto sine = static_cast<float>(std::sin(static_cast<double>(angle)));
    const auto reach = static_cast<float>(radius * m_scale);
    return Point{static_cast<int>(m_centreX + reach * cosine),
                 static_cast<int>(m_centreY - reach * sine)};
}

void ClockHands::DrawFan(PixelBuffer& buffer, int position, int tip, int fan,
                         ColourRef colour) const {
    const Point t = At(position, tip);
    const Point hub = At(position, kHub);
    const Point f = At(position, fan);
    BlendLine(buffer, t.x, t.y, hub.x, hub.y, colour);
    const bool across = LiesAcross(position);
    for (int offset = -m_fanReach; offset <= m_fanReach; ++offset) {
        if (offset == 0) continue;
        const int hubX = across ? hub.x : hub.x + offset;
        const int hubY = across ? hub.y + offset : hub.y;
        BlendLine(buffer, f.x, f.y, hubX, hubY, colour);
    }
}

void ClockHands::Draw(PixelBuffer& buffer, int hour, int minute, int second, const Colours& colours,
                      bool showSeconds) const {
    // Drawn in this order so the hour hand lies over the minute hand and the second hand over
    // both.
    DrawFan(buffer, minute, kMinuteTip, kMinuteFan, colours.minute);
    DrawFan(buffer, HourPosition(hour, minute), kHourTip, kHourFan, colours.hour);
    if (!showSeconds) return;
    const Point t = At(second, kSecondTip);
    const Point hub = At(second, kHub);
    for (int shift = 0; shift < m_secondWidth; ++shift) {
        BlendLine(buffer, t.x + shift, t.y, hub.x + shift, hub.y, colours.second);
    }
}
