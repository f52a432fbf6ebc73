#pragma once

#include <QListWidget>

// The drop-down list of the twelve month names under the calendar's title. It lives as a child
// of the calendar, hidden until the title is pressed; the header that owns it picks the month.
class CMonthBox : public QListWidget {
    Q_OBJECT

public:
    static constexpr int kMonthCount = 12;

    explicit CMonthBox(QWidget* parent);

    // Switches the C library to the user's locale (so every later "%A" and "%B" is in the
    // user's language), fills the twelve month names, and sizes the list to show them all.
    void FillMonths();
    int TextHeight() const { return m_textHeight; }
    int TextWidth() const { return m_textWidth; }
    // Selects the item at this height of the list's viewport, or nothing above or below the
    // items.
    void SelectItemAt(int y);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_textHeight = 0;
    int m_textWidth = 0;
};
