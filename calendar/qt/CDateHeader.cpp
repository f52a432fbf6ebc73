/*
 * Turns presses on the four header sections into a shown year and month. Each choice is stored in
 * m_year and m_month and goes through RefreshTitle, which rebuilds the title and emits
 * ZCalendarDateChanged. A press on the title opens the month list instead, and m_dropped then lets
 * the header's own move and release events drive that list. InitHeader has to run first: without
 * the month list, RefreshTitle returns before it emits anything.
 */
#include "calendar/qt/CDateHeader.h"

#include <QMouseEvent>
#include <array>
#include <optional>

#include "calendar/DateHeaderRules.h"
#include "calendar/LocalDate.h"
#include "calendar/qt/CMonthBox.h"
#include "scheduling/CDateTime.h"

namespace {

// The list's top-left corner lies this far left of and above the press point, so the pointer
// is over its first item.
constexpr int kDropOffset = 3;
constexpr int kGradientRed = 147;
constexpr int kGradientGreen = 193;
constexpr int kGradientBlue = 240;

QString LocalText(const CDateTime& time, const char* format) {
    return QString::fromLocal8Bit(time.ToText(format));
}

}  // namespace

CDateHeader::CDateHeader(QWidget* parent) : CHeaderCtrlCl(parent) {
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsMovable(false);
    setHighlightSections(false);
}

void CDateHeader::InitHeader(int width) {
    setSectionsClickable(true);
    // The list is a child of the header's parent because a child of the header would be clipped to
    // the header's own area.
    m_monthBox = new CMonthBox(parentWidget());
    // FillMonths also sets the C locale, so it must come before the LocalText calls below for %B
    // to give the month in the user's language.
    m_monthBox->FillMonths();

    const CDateTime now = CDateTime::Now();
    const std::optional<SolarDate> today = LocalToday();
    m_year = today ? today->year : kFirstCalendarYear;
    m_month = today ? today->month : 1;

    const std::array<int, 4> widths = HeaderInitialWidths(width);
    const QString texts[] = {
        QStringLiteral("<"),
        LocalText(now, "%B %Y"),
        QStringLiteral("转到今天:%1").arg(LocalText(now, "%Y-%m-%d")),
        QStringLiteral(">"),
    };
    m_textList.clear();
    for (int item = kPrevYear; item <= kNextYear; ++item) {
        InsertItem(item, widths[item], texts[item]);
        m_textList.append(texts[item]);
    }

    m_alignment = QStringLiteral("1111");
    m_gradientStart = {kGradientRed, kGradientGreen, kGradientBlue};
    m_gradientStep = 1;
    RefreshTitle();
}

// Month 3 reads row 2 of the list. The signal goes out on each call that passes the guard, even
// when the month is unchanged.
void CDateHeader::RefreshTitle() {
    if (m_monthBox == nullptr || m_month < 1 || m_month > m_monthBox->count()) return;
    const QString entry = m_monthBox->item(m_month - 1)->text();
    m_textList[kTitle] = QString::fromStdString(MonthTitle(entry.toStdString(), m_year, m_month));
    viewport()->update();
    emit ZCalendarDateChanged(MakeDateKey(m_year, m_month, 1));
}

void CDateHeader::ShowMonth(int year, int month) {
    if (month < 1 || month > CMonthBox::kMonthCount) return;
    m_year = ClampCalendarYear(year);
    m_month = month;
    RefreshTitle();
}

void CDateHeader::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) PressAt(event->position().toPoint());
    event->accept();
}

// A quick second click on an arrow steps once more, as a user clicking through years expects.
void CDateHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void CDateHeader::PressAt(const QPoint& pos) {
    switch (logicalIndexAt(pos)) {
        case kPrevYear:
            m_year = StepCalendarYear(m_year, -1);
            m_dropped = false;
            RefreshTitle();
            break;
        case kTitle:
            DropMonthBox(pos);
            break;
        case kToday:
            GoToToday();
            break;
        case kNextYear:
            m_year = StepCalendarYear(m_year, 1);
            m_dropped = false;
            RefreshTitle();
            break;
        default:
            // The calendar ignores the month it already shows.
            m_dropped = false;
            RefreshTitle();
            break;
    }
}

void CDateHeader::DropMonthBox(const QPoint& pos) {
    if (m_monthBox == nullptr) return;
    m_monthBox->setFocus(Qt::MouseFocusReason);
    // The list and the header share a parent, so the point is converted to the parent's
    // coordinates: a press at (60, 10) in a header at (0, 0) puts the list at (57, 7).
    m_monthBox->move(mapToParent(pos) - QPoint(kDropOffset, kDropOffset));
    m_monthBox->show();
    m_monthBox->raise();
    m_dropped = true;
}

void CDateHeader::GoToToday() {
    m_dropped = false;
    const std::optional<SolarDate> today = LocalToday();
    // Unlike the arrows, this emits nothing when today's month is already shown or the clock gives
    // no date.
    if (!today || (today->year == m_year && today->month == m_month)) return;
    m_year = today->year;
    m_month = today->month;
    RefreshTitle();
}

void CDateHeader::mouseMoveEvent(QMouseEvent* event) {
    // The header holds the pointer from the press to the release: the list follows it.
    if (!m_dropped || m_monthBox == nullptr) return;
    // Header and list have different origins, so the point goes through screen coordinates. Only
    // the height counts, so the pointer may stray sideways and still select.
    const QPoint global = mapToGlobal(event->position().toPoint());
    m_monthBox->SelectItemAt(m_monthBox->viewport()->mapFromGlobal(global).y());
}

void CDateHeader::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!m_dropped || m_monthBox == nullptr) return;
    m_dropped = false;
    const int selected = m_monthBox->currentRow();
    m_monthBox->hide();
    // Row 4 means month 5. With no current row (-1), or the month already shown, the list just
    // closes.
    if (selected >= 0 && selected < CMonthBox::kMonthCount && selected + 1 != m_month) {
        m_month = selected + 1;
        RefreshTitle();
    }
}

void CDateHeader::resizeEvent(QResizeEvent* event) {
    CHeaderCtrlCl::resizeEvent(event);
    // A resize can arrive before InitHeader has inserted the sections, when resizeSection would
    // have none to act on.
    if (count() != kNextYear + 1) return;
    const std::array<int, 4> widths = HeaderItemWidths(width());
    for (int item = kPrevYear; item <= kNextYear; ++item) resizeSection(item, widths[item]);
}
