#include "controls/qt/CPPDrawManager.h"

void CPPDrawManager::FillArea(const QRect& rect, QPainter& painter, int, ColourRef a, ColourRef,
                              ColourRef) {
    painter.fillRect(rect, ToQColor(a));
}

void CPPDrawManager::RandomSchemeFill(QPainter& painter, int fillType, const QRect& rect) {
    FillArea(rect, painter, fillType, 0, 0, 0);
}

QImage CPPDrawManager::RenderFill(const QSize& size, int, ColourRef a, ColourRef, ColourRef) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQColor(a));
    return image;
}

QColor CPPDrawManager::ToQColor(ColourRef colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

ColourRef CPPDrawManager::FromQColor(const QColor& colour) {
    return MakeColourRef(static_cast<std::uint8_t>(colour.red()),
                         static_cast<std::uint8_t>(colour.green()),
                         static_cast<std::uint8_t>(colour.blue()));
}
