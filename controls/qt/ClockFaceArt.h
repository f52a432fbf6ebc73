#pragma once

#include <QImage>
#include <QRgb>

// Our pictures for the analog clock, drawn from shapes (never from a font, so they come out the
// same wherever they are made). The resources res/ClockFace.png and res/ClockDateBox.png are
// these drawings at scale 1; the clock draws the face afresh at the screen's own pixel size
// when the ratio is not 1, so it stays sharp instead of being scaled.
//
// The face is a white rectangular dial with black Roman numerals and minute marks in a grey
// frame. Its rounded outer corners are kClockFaceTransparent, the colour the clock leaves out
// when it copies the face; the frame is drawn without antialiasing, so every pixel there is
// exactly that colour or part of the frame.
inline constexpr int kClockFaceWidth = 88;
inline constexpr int kClockFaceHeight = 105;
inline constexpr QRgb kClockFaceTransparent = 0xFF00FF;
inline constexpr int kClockDateBoxWidth = 18;
inline constexpr int kClockDateBoxHeight = 14;

// The face at a scale (device pixels per face pixel), on an image of the face's size times the
// scale, rounded up; what lies beyond the face is the transparent colour.
QImage DrawClockFace(qreal scale = 1);
// The date box: a small white box sunk into a grey frame.
QImage DrawClockDateBox();
