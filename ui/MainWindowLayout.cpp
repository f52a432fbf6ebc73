#include "ui/MainWindowLayout.h"

#include <QWidget>

namespace {

int Right(const QRect& r) {
    return r.x() + r.width();
}

int Bottom(const QRect& r) {
    return r.y() + r.height();
}

}  // namespace

MainWindowLayout::Edges MainWindowLayout::EdgesOf(const QWidget& widget, QSize client) {
    const QRect r = widget.geometry();
    return {r.x(), r.y(), client.width() - Right(r), client.height() - Bottom(r)};
}

void MainWindowLayout::Record(QSize client) {
    const Controls& c = m_controls;
    QWidget* const labels[3] = {c.listLabel, c.stateLabel, c.calendarLabel};
    m_list = EdgesOf(*c.taskList, client);
    m_board = EdgesOf(*c.cardBoard, client);
    m_calendar = EdgesOf(*c.calendar, client);
    m_status = EdgesOf(*c.statusLine, client);
    const QRect list = c.taskList->geometry();
    m_statusGap = list.top() - Bottom(c.statusLine->geometry());
    for (int i = 0; i < 3; ++i) {
        m_label[i] = EdgesOf(*labels[i], client);
        m_labelGap[i] = labels[i]->geometry().top() - Bottom(list);
    }
    m_clock = EdgesOf(*c.clock, client);
    m_clockGap = c.clock->geometry().top() - Bottom(list);
    m_clockToLabel = c.calendarLabel->geometry().left() - Right(c.clock->geometry());
    m_web = EdgesOf(*c.webPanel, client);
    m_webGap = c.webPanel->geometry().top() - Bottom(list);
    m_labelToWeb = c.webPanel->geometry().left() - Right(c.calendarLabel->geometry());
}

void MainWindowLayout::Apply(QSize client) const {
    const Controls& c = m_controls;
    const int W = client.width();
    const int H = client.height();
    const auto stretched = [&](const Edges& e) {
        return QRect(e.left, e.top, W - e.right - e.left, H - e.bottom - e.top);
    };
    // Rows 1 to 3: the panels of the upper area, one of which shows at a time.
    c.taskList->setGeometry(stretched(m_list));
    c.cardBoard->setGeometry(stretched(m_board));
    c.calendar->setGeometry(stretched(m_calendar));
    const QRect list = c.taskList->geometry();
    const int listBottom = Bottom(list);
    // Row 4: the status line across the top, down to the list.
    c.statusLine->setGeometry(m_status.left, m_status.top, W - m_status.right - m_status.left,
                              list.top() - m_statusGap - m_status.top);
    // Row 5: the clock, as wide as the calendar label's left edge (which never moves) allows.
    const int clockTop = listBottom + m_clockGap;
    c.clock->setGeometry(m_clock.left, clockTop,
                         c.calendarLabel->geometry().left() - m_clockToLabel - m_clock.left,
                         H - clockTop - m_clock.bottom);
    // Rows 6 to 8: the labels stacked in the middle of the bottom strip, stretched sideways.
    QWidget* const labels[3] = {c.listLabel, c.stateLabel, c.calendarLabel};
    for (int i = 0; i < 3; ++i) {
        const int top = listBottom + m_labelGap[i];
        labels[i]->setGeometry(m_label[i].left, top, W - m_label[i].right - m_label[i].left,
                               H - top - m_label[i].bottom);
    }
    // Row 9: the web panel from the calendar label's new right edge to the client's right.
    const int webLeft = Right(c.calendarLabel->geometry()) + m_labelToWeb;
    const int webTop = listBottom + m_webGap;
    c.webPanel->setGeometry(webLeft, webTop, W - webLeft - m_web.right, H - webTop - m_web.bottom);
}
