/*
 * Connects the fill engine to Qt: RenderFill computes a fill in a pixel buffer and converts it to
 * an image, which FillArea draws at the rectangle's corner.
 */
#include "controls/qt/CPPDrawManager.h"

#include "controls/ColourScheme.h"
#include "controls/PixelBuffer.h"
#include "controls/qt/PixelBufferImage.h"

void CPPDrawManager::FillArea(const QRect& rect, QPainter& painter, int fillType, ColourRef a,
                              ColourRef b, ColourRef c) {
    if (rect.isEmpty()) return;
    painter.drawImage(rect.topLeft(), RenderFill(rect.size(), fillType, a, b, c));
}

// The row is picked anew on each call, so repeated paints of the same area can change colours.
void CPPDrawManager::RandomSchemeFill(QPainter& painter, int fillType, const QRect& rect) {
    const ColourScheme& scheme = RandomColourScheme();
    FillArea(rect, painter, fillType, scheme.a, scheme.b, scheme.c);
}

QImage CPPDrawManager::RenderFill(const QSize& size, int fillType, ColourRef a, ColourRef b,
                                  ColourRef c) {
    if (size.isEmpty()) return {};
    PixelBuffer buffer(size.width(), size.height());
    // The buffer holds only the fill, so the engine's rectangle starts at 0, 0 wherever the target
    // lies.
    m_engine.FillArea(PixelRect{0, 0, size.width(), size.height()}, buffer, fillType, a, b, c);
    return ToImage(buffer);
}

QColor CPPDrawManager::ToQColor(ColourRef colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// Alpha is dropped, as the colour word has no place for it.
ColourRef CPPDrawManager::FromQColor(const QColor& colour) {
    return MakeColourRef(static_cast<std::uint8_t>(colour.red()),
                         static_cast<std::uint8_t>(colour.green()),
                         static_cast<std::uint8_t>(colour.blue()));
}
