#pragma once

#include <QPointer>

#include "calendar/DateKey.h"
#include "calendar/qt/CMonthBox.h"
#include "controls/qt/CHeaderCtrlCl.h"

// The calendar's navigation row: "<" and ">" step the year, the title (month, year and lunar
// year name) drops the month list at the press point and a release picks the month, and the
// go-to-today item returns to the current month. The header keeps its own shown month: it is
// where the month is chosen, and it tells the calendar of each choice.
class CDateHeader : public CHeaderCtrlCl {
    Q_OBJECT

public:
    enum Item { kPrevYear = 0, kTitle = 1, kToday = 2, kNextYear = 3 };
    static constexpr int kHeight = 20;

    // The parent is the calendar: the month list becomes its child too.
    explicit CDateHeader(QWidget* parent);

    // Makes the month list and the four items for a header of this width, shows today's
    // month and tells the calendar of it.
    void InitHeader(int width);
    // Title for the shown month; then the calendar is told of the month (posted, so a click
    // is finished first).
    void RefreshTitle();
    // Shows another month through the same path as the items.
    void ShowMonth(int year, int month);

    int ShownYear() const { return m_year; }
    int ShownMonth() const { return m_month; }
    bool IsDropped() const { return m_dropped; }
    CMonthBox* MonthBox() const { return m_monthBox; }
    QString ItemText(int item) const { return m_textList.value(item); }

signals:
    // Stands for the registered message "ZCalendarDateChanged": the first day of the month now
    // chosen. The calendar receives it queued, as a posted message.
    void ZCalendarDateChanged(DateKey firstOfMonth);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PressAt(const QPoint& pos);
    void DropMonthBox(const QPoint& pos);
    void GoToToday();

    int m_year = 0;
    int m_month = 0;
    bool m_dropped = false;
    QPointer<CMonthBox> m_monthBox;
};
