#pragma once

#include <QSize>

class QWidget;

// Where the main window's controls go when it is resized. Each control keeps the distances it
// had at start-up: from the client edges for the panels of the upper area and the status line,
// and from the list's bottom for the bottom strip. So the panels stretch both ways, the status
// line and the three labels stretch sideways, and the clock on the left and the web panel on
// the right of the bottom strip keep their widths. Window thread only.
class MainWindowLayout {
public:
    struct Controls {
        QWidget* taskList;
        QWidget* cardBoard;
        QWidget* calendar;
        QWidget* statusLine;
        QWidget* clock;
        QWidget* listLabel;
        QWidget* stateLabel;
        QWidget* calendarLabel;
        QWidget* webPanel;
    };

    explicit MainWindowLayout(const Controls& controls) : m_controls(controls) {}

    // Takes the distances from where the controls are now, in a client area of that size.
    void Record(QSize client);
    // Places every control for a client area of that size, in the order of the rows below.
    void Apply(QSize client) const;

private:
    // Distances of a control's edges from the client's edges.
    struct Edges {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    static Edges EdgesOf(const QWidget& widget, QSize client);

    Controls m_controls;
    Edges m_list, m_board, m_calendar, m_status, m_clock, m_web;
    Edges m_label[3];
    int m_statusGap = 0;     // list top - status line bottom
    int m_labelGap[3] = {};  // label top - list bottom
    int m_clockGap = 0;      // clock top - list bottom
    int m_clockToLabel = 0;  // calendar label left - clock right
    int m_webGap = 0;        // web panel top - list bottom
    int m_labelToWeb = 0;    // web panel left - calendar label right
};
