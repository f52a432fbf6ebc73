#pragma once

#include <QFont>
#include <QRect>

// Converts dialog-template units to pixels through a font's base units, so dialogs built in
// code keep the proportions of their templates: x = dlu * average char width / 4,
// y = dlu * char height / 8.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int X(int dlu) const;
    int Y(int dlu) const;
    QRect Rect(int x, int y, int width, int height) const;

private:
    int m_baseX;
    int m_baseY;
};

// The dialogs' face "MS Shell Dlg" at a point size.
QFont DialogFont(int points);
