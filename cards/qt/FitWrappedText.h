#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QSize>
#include <QString>

// The text to show word-wrapped in a box of the given size: the text itself when all its lines
// fit, else the lines that fit, each ending in a line break, the last of them in an ellipsis
// ("…"). `cut` tells which. Measured on the device drawn on (null: the screen).
QString FitWrappedText(const QString& text, const QFont& font, const QSize& box, bool* cut,
                       QPaintDevice* device = nullptr);
