#pragma once

#include <QRect>

class QWidget;

// A rectangle of width x height at a uniformly random place inside screen, drawn from the
// program-wide generator; a size that does not fit inside the screen gives the screen itself.
QRect RandomPlacement(int width, int height, const QRect& screen);

// Moves a window, keeping its size and stacking, so that it ends at the right and bottom edges
// of the primary screen.
void MoveToBottomRight(QWidget* window);
