#pragma once

#include <QFont>
#include <QFrame>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>

#include "calendar/CCalendarGrid.h"
#include "calendar/DateKey.h"
#include "calendar/qt/CDateHeader.h"

struct CZTask;

// The month calendar: a grid of six weeks by seven days, Sunday first, under a navigation row
// and a band of weekday names. Each day shows its number and under it its festival or solar
// term in a colour of their own, or else its lunar day; days with tasks and today are coloured. All
// geometry and the cells live in CCalendarGrid; this window turns mouse events into calls and
// paints what the grid says.
//
// Whenever the shown month changes (the header chose another), the calendar first emits
// ZCalendarDateChanged to its owner, which refills MarkedDays for that month during the call;
// then it builds and paints the new month with those marks. The owner may also refill
// MarkedDays for the shown month at any time and call update(): the next paint shows the new
// marks. Everything runs on the window thread.
class CCalendar : public QFrame {
    Q_OBJECT

public:
    // A day's key and the user value given with the callback.
    using DayCallback = std::function<void(DateKey key, void* user)>;
    using MarkedDayMap = std::multimap<DateKey, CZTask*>;
    static constexpr int kControlId = 111;

    CCalendar();
    ~CCalendar() override;

    // Makes the calendar a hidden child of the parent at the rectangle, with its header, and
    // starts the chain that shows the current month. Fails without a parent or when the
    // calendar was made already.
    bool CreateCalendar(const QRect& rect, QWidget* parent);

    virtual void SetGridColour(ColourRef colour);
    virtual void SetGridLines(bool on);
    // Festivals and solar terms in place of lunar day texts; at first the CalendarFestivals
    // setting (on unless it says false).
    virtual void SetFestivals(bool on);
    bool Festivals() const { return m_festivals; }
    // A sunken one-pixel edge outside the border: shadow above and left, light below and right.
    void SetStaticEdge(bool on);
    // Called on a left-button press over a day.
    void SetDayClickCallback(DayCallback callback, void* user);
    // Called on a double click over a day; its first press has already called the click.
    void SetDayDblClickCallback(DayCallback callback, void* user);

    // The days of the shown month that have tasks; the calendar only asks whether a key is in.
    MarkedDayMap& MarkedDays() { return m_markedDays; }
    int ShownYear() const { return m_grid.ShownYear(); }
    int ShownMonth() const { return m_grid.ShownMonth(); }
    const CCalendarGrid& Grid() const { return m_grid; }
    CDateHeader* Header() const { return m_header; }
    // Where client coordinates start inside the border.
    QPoint ClientOrigin() const { return contentsRect().topLeft(); }

signals:
    // Stands for the registered message "ZCalendarDateChanged", sent on to the owner: the
    // first day of the month about to be shown. Emitted synchronously, before the switch.
    void ZCalendarDateChanged(DateKey firstOfMonth);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void BuildMonth(DateKey key);
    void PaintCalendar(QPainter& painter);
    void PaintWeekdays(QPainter& painter);
    void PaintDayCell(QPainter& painter, int row, int column,
                      const CCalendarGrid::DayCellPlaces& places, const QFont& numberFont,
                      const QFont& lunarFont);
    std::optional<DateKey> DayAt(const QMouseEvent& event) const;

    CCalendarGrid m_grid;
    QPointer<CDateHeader> m_header;
    QFont m_weekdayFont;
    QFont m_dayFont;
    ColourRef m_gridColour = 0;
    bool m_gridLines = false;
    bool m_festivals = true;
    bool m_staticEdge = false;
    DayCallback m_dayClick;
    void* m_dayClickUser = nullptr;
    DayCallback m_dayDblClick;
    void* m_dayDblClickUser = nullptr;
    MarkedDayMap m_markedDays;
};
