#include "calendar/qt/CMonthBox.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <clocale>

#include "calendar/LocalDate.h"
#include "scheduling/CDateTime.h"

namespace {

constexpr int kListWidth = 100;
constexpr int kItemSpacing = 2;
// Month names do not depend on the year; this one stands in when the clock has no date.
constexpr int kFallbackYear = 2009;

}  // namespace

CMonthBox::CMonthBox(QWidget* parent) : QListWidget(parent) {
    hide();
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setMouseTracking(true);
}

void CMonthBox::FillMonths() {
    std::setlocale(LC_ALL, "");
    const std::optional<SolarDate> today = LocalToday();
    const int year = today ? today->year : kFallbackYear;
    clear();
    for (int month = 1; month <= kMonthCount; ++month) {
        insertItem(month - 1,
                   QString::fromLocal8Bit(CDateTime::FromParts(year, month, 1).ToText("   %B")));
    }
    const QFontMetrics metrics(font());
    m_textHeight = metrics.height();
    m_textWidth = metrics.horizontalAdvance(item(0)->text());
    // Every row the same height, so all twelve show without a scroll bar.
    for (int row = 0; row < count(); ++row) {
        item(row)->setSizeHint(QSize(m_textWidth, m_textHeight + kItemSpacing));
    }
    // No month is chosen until the pointer goes over one; an unset current item would be put
    // on the first month when the list gets the focus.
    setCurrentIndex(QModelIndex());
    setGeometry(0, 0, kListWidth, (m_textHeight + kItemSpacing) * kMonthCount + 2 * frameWidth());
}

void CMonthBox::SelectItemAt(int y) {
    const QModelIndex index = indexAt(QPoint(0, y));
    if (index.isValid()) {
        setCurrentIndex(index);
    } else {
        setCurrentIndex(QModelIndex());
        clearSelection();
    }
}

void CMonthBox::mouseMoveEvent(QMouseEvent* event) {
    SelectItemAt(event->position().toPoint().y());
}
