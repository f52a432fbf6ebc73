#include "controls/qt/DialogUnits.h"

#include <QFontMetrics>

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average over the Latin letters, as the desktop that the templates came from measures.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    m_baseY = metrics.height();
}

// Rounded to the nearest pixel, as the templates' platform maps dialog rectangles.
int DialogUnits::X(int dlu) const {
    return (dlu * m_baseX + 2) / 4;
}

int DialogUnits::Y(int dlu) const {
    return (dlu * m_baseY + 4) / 8;
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
    return QRect(X(x), Y(y), X(width), Y(height));
}

QFont DialogFont(int points) {
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPointSize(points);
    return font;
}
