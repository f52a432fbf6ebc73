#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRgb>

class QPainter;

// The four pictures of the card window's buttons. They are drawn in a 16 x 16 box without
// antialiasing, so every pixel is either background or a solid part of a picture; the strip of
// resource pictures (res/CardIcons.png) is this drawing at scale 1 on the mask colour.
inline constexpr int kCardIconSize = 16;
inline constexpr int kCardIconCount = 4;
inline constexpr QRgb kCardIconMask = 0xF5F5F5;

// Draws picture `index` in the 16 x 16 box at the painter's origin, in the painter's scale.
void DrawCardIcon(QPainter& painter, int index);

// The four pictures side by side on the mask colour, as the resource strip holds them.
QImage DrawCardIconStrip();

// An icon that shows the strip's own 16 x 16 picture at ratio 1 and draws the picture afresh at
// the device size at any other ratio, so it stays sharp where scaling the picture would blur it.
QIcon MakeCardIcon(const QPixmap& picture, int index);
