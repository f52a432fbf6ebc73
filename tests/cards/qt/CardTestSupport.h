#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

// Runs the queued close requests and the deferred deletions of closed cards.
inline void SettleCards() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void MoveCursorTo(const QPoint& global) {
    QCursor::setPos(QGuiApplication::primaryScreen(), global);
}

// True when the icon shows picture `index` of the card icon strip, with the strip's
// background colour turned transparent.
inline bool ShowsStripIcon(const QIcon& icon, int index) {
    const QImage strip = QImage(":/cards/CardIcons.png").convertToFormat(QImage::Format_RGB32);
    const QImage shown =
        icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    if (shown.size() != QSize(16, 16)) return false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb expected = strip.pixel(index * 16 + x, y);
            const QRgb actual = shown.pixel(x, y);
            if ((expected & 0xFFFFFF) == 0xF5F5F5) {
                if (qAlpha(actual) != 0) return false;
            } else if (qAlpha(actual) != 255 || (actual & 0xFFFFFF) != (expected & 0xFFFFFF)) {
                return false;
            }
        }
    }
    return true;
}

// A left-button press on a widget at a point of its own, with the given modifiers.
inline void PressLeft(QWidget* widget, const QPoint& local, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(widget->mapToGlobal(local)),
                      Qt::LeftButton, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(widget, &press);
}
