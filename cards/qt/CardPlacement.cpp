#include "cards/qt/CardPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/ProgramRandom.h"

QRect RandomPlacement(int width, int height, const QRect& screen) {
    if (width >= screen.width() || height >= screen.height()) return screen;
    const int x = screen.left() + static_cast<int>(RandomBelow(screen.width() - width));
    const int y = screen.top() + static_cast<int>(RandomBelow(screen.height() - height));
    return QRect(x, y, width, height);
}

void MoveToBottomRight(QWidget* window) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (window == nullptr || primary == nullptr) return;
    const QRect screen = primary->geometry();
    window->move(screen.right() + 1 - window->width(), screen.bottom() + 1 - window->height());
}
