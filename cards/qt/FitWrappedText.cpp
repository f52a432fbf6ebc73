#include "cards/qt/FitWrappedText.h"

#include <QFontMetrics>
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

    qreal height = 0;
    int lastStart = -1;  // the start of the last line that fits
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        if (height + line.height() > box.height()) {
            *cut = true;
            break;
        }
        height += line.height();
        lastStart = line.textStart();
    }
    layout.endLayout();
    if (!*cut) return text;
    if (lastStart < 0) return QString();

    // The last line that fits takes the rest of the text, cut to the box's width.
    QString rest = shown.mid(lastStart);
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    rest.replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QString last = (device ? QFontMetrics(font, device) : QFontMetrics(font))
                             .elidedText(rest + QChar(0x2026), Qt::ElideRight, box.width());
    QString kept = text.left(lastStart);
    if (!kept.isEmpty() && !kept.endsWith(QLatin1Char('\n'))) kept += QLatin1Char('\n');
    return kept + last;
}
