/*
 * Computes where card windows go, from the free area of a screen to a position inside it.
 */
#include "cards/qt/CardPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/ProgramRandom.h"

QRect RandomPlacement(int width, int height, const QRect& screen) {
    // An equal size returns here too, so RandomBelow is not asked for a number below 0 or less.
    if (width >= screen.width() || height >= screen.height()) return screen;
    const int x = screen.left() + static_cast<int>(RandomBelow(screen.width() - width));
    const int y = screen.top() + static_cast<int>(RandomBelow(screen.height() - height));
    return QRect(x, y, width, height);
}

QRect CardArea(const QWidget* mainWindow) {
    const QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize CardSizeLimit(const QRect& area) {
    return QSize(area.width() / 2, area.height() * 2 / 3);
}

void MoveToBottomRight(QWidget* window, const QRect& area) {
    if (window == nullptr || area.isEmpty()) return;
    // QRect::right() is left + width - 1, hence the + 1: an area 1000 wide from 0 and a window 300
    // wide give x = 700.
    window->move(area.right() + 1 - window->width(), area.bottom() + 1 - window->height());
}
