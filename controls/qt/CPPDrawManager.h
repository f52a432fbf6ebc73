#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "controls/ColourRef.h"
#include "controls/FillEngine.h"

// Fills a rectangle of a painter in one of the sixteen fill types (0 plain A, 1..6 banded
// gradients, 7..15 palette images with random grain) from colours A, B and C, given as
// 0x00BBGGRR words. The fill is computed off-screen and drawn as one image.
class CPPDrawManager {
public:
    void FillArea(const QRect& rect, QPainter& painter, int fillType, ColourRef a, ColourRef b,
                  ColourRef c);

    // Fills with the A, B and C of a random row of the colour-scheme table.
    void RandomSchemeFill(QPainter& painter, int fillType, const QRect& rect);

    // The fill of the rectangle as an image of the rectangle's size.
    QImage RenderFill(const QSize& size, int fillType, ColourRef a, ColourRef b, ColourRef c);

    static QColor ToQColor(ColourRef colour);
    static ColourRef FromQColor(const QColor& colour);

private:
    FillEngine m_engine;
};
