#pragma once

#include <QPoint>

class QWidget;

// Moves the window, keeping its size, so that the centre of its frame (the integer halves of
// left + right and top + bottom, right and bottom exclusive) lies on the screen point. It is not
// kept inside the screen: near an edge part of it may lie off the screen.
void CenterOnPoint(QWidget& window, QPoint point);
