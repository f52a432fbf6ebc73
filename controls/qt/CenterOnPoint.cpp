/*
 * Centres a window by shifting its position by the offset from its frame's centre to the point.
 */
#include "controls/qt/CenterOnPoint.h"

#include <QWidget>

void CenterOnPoint(QWidget& window, QPoint point) {
    const QRect frame = window.frameGeometry();
    // left + width is the exclusive right edge; QRect::right() is one less.
    const int centreX = (frame.left() + frame.left() + frame.width()) / 2;
    const int centreY = (frame.top() + frame.top() + frame.height()) / 2;
    window.move(window.pos() + QPoint(point.x() - centreX, point.y() - centreY));
}
