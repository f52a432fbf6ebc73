#pragma once

#include <QFont>
#include <QString>

// A font of the face whose line (ascent plus descent) is at most this many pixels high: the
// height the windows ask for is the whole line, while Qt's pixel size is the smaller em size.
// A height below 1 gives a font of 1 pixel.
QFont FontOfCellHeight(const QString& face, int cellHeight);
