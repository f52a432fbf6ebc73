#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// A rectangle of width x height at a uniformly random place inside screen, drawn from the
// program-wide generator; a size that does not fit inside the screen gives the screen itself.
QRect RandomPlacement(int width, int height, const QRect& screen);

// Where cards go: the part of the screen that panels and docks leave free, on the screen that
// holds the main window (the primary screen without one). Empty without any screen.
QRect CardArea(const QWidget* mainWindow);

// The largest a card may grow in the area: half its width and two thirds of its height.
QSize CardSizeLimit(const QRect& area);

// Moves a window, keeping its size and stacking, so that it ends at the right and bottom edges
// of the area; an empty area leaves it where it is.
void MoveToBottomRight(QWidget* window, const QRect& area);
