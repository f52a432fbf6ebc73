/*
 * Measures the font once at the wanted pixel size and, if its line is too tall, shrinks it in
 * proportion.
 */
#include "controls/qt/CellHeightFont.h"

#include <QFontMetrics>
#include <algorithm>

QFont FontOfCellHeight(const QString& face, int cellHeight) {
    const int height = std::max(cellHeight, 1);
    QFont font(face);
    font.setWeight(QFont::Normal);
    font.setPixelSize(height);
    const int lineHeight = QFontMetrics(font).height();
    // With height 20 and a measured line of 25, this sets 20 * 20 / 25 = 16 pixels.
    if (lineHeight > height) font.setPixelSize(std::max(1, height * height / lineHeight));
    return font;
}
