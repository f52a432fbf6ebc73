#include "cards/qt/FitWrappedText.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

QString FitWrappedText(const QString& text, const QFont& font, const QSize& box, bool* cut,
                       QPaintDevice* device) {
    *cut = false;
    // Laid out as drawText lays out a word-wrapped text, so that the lines kept are the lines
    // that show. Line breaks count as the line separators drawText takes them for.
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);

    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    // drawText puts the font's leading between lines.
    const qreal leading = metrics.leading();
    qreal height = -leading;
    QStringList lines;   // the lines that fit, as laid out
    int lastStart = -1;  // the start of the last line that fits
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        height += leading;
        if (height + line.height() > box.height()) {
            *cut = true;
            break;
        }
        height += line.height();
        lastStart = line.textStart();
        lines << shown.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (!*cut) return text;
    if (lines.isEmpty()) return QString();

    // The last line that fits takes the rest of the text, cut to the box's width. Every line
    // ends in a break of its own, so the result keeps these lines wherever it is shown.
    QString rest = shown.mid(lastStart);
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    lines.back() = metrics.elidedText(rest + QChar(0x2026), Qt::ElideRight, box.width());
    for (QString& kept : lines) {
        kept.remove(QChar::LineSeparator);
        kept.remove(QLatin1Char('\r'));
    }
    return lines.join(QLatin1Char('\n'));
}
