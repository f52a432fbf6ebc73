#pragma once

#include <QIcon>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "controls/ColourRef.h"

class CLabel;
class CNoteWndMap;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// A small frameless, semi-transparent card on the desktop: a title bar with a pin and a fold
// button, and a text label below. The user drags it with a press anywhere, pins it above other
// windows, folds it to its title bar, changes its opacity with the wheel and closes it with a
// Shift-click, or with Esc once a click gave it the focus; an auto-close timer closes it once the
// mouse is not over it. A card never grows past half the width and two thirds of the height of
// its screen's free area: a longer text scrolls inside it. A task card can be put off from its
// context menu (稍后提醒).
class CNoteWnd : public QWidget {
    Q_OBJECT

public:
    // The registry lists the card once it is added there, and destroys it when it closes; a
    // card without registry just hides on close.
    explicit CNoteWnd(CNoteWndMap* registry);

    // Builds the window (100 x 40 at the screen origin, opacity 200, buttons, label) and shows
    // it; false when it cannot be built, and then nothing is shown.
    bool Create(ColourRef titleColour, std::uint32_t key);
    // Sets the title and the label and sizes the card to its text: the text word-wrapped in
    // 250 pixels in the label's font, at least 200 wide, plus 50 in height; but never wider than
    // half the area or higher than two thirds of it (an empty area: the free area of the card's
    // screen). A text that does not fit then scrolls in a view in the label's place.
    void SetContent(const QString& title, const QString& text, ColourRef textColour, int points,
                    const QRect& area = QRect());

    // Called with the delay in seconds that the user chose from the card's 稍后提醒 menu, once
    // the card has closed itself.
    using SnoozeHandler = std::function<void(int seconds)>;
    // Gives the card its context menu with 稍后提醒 and the delays; a card without one (a tip
    // card) has no context menu.
    void SetSnooze(SnoozeHandler handler);
    QMenu* ContextMenu() const { return m_menu; }
    // Closes the card and hands the delay to the snooze handler.
    void Snooze(int seconds);
    // The view that scrolls a text too long for the card; null while the text fits.
    QPlainTextEdit* LongTextView() const { return m_longText; }

    // The auto-close timer: fires every period until the card closes.
    void StartAutoClose(int periodMs);
    // Stops the auto-close timer and clears close pending.
    void StopAutoClose();
    // One firing of the auto-close timer: with the mouse over the card the close waits for
    // the mouse to leave (close pending); otherwise the card asks to be closed.
    void OnAutoCloseTimer();

    // Pin button: topmost band on or off, and the focus to the card.
    void OnPin();
    // Puts the card in the topmost band or back, and shows the matching icon; the focus stays
    // where it is.
    void SetPinned(bool pinned);
    // Fold button: the title bar only, or back to the full size.
    void OnFold();

    std::uint32_t Key() const { return m_key; }
    bool IsPinned() const { return m_pinned; }
    bool IsFolded() const { return m_folded; }
    bool IsClosePending() const { return m_closePending; }
    int Opacity() const { return m_opacity; }
    QSize FullSize() const { return m_fullSize; }
    QString Title() const { return m_title; }
    // Period of the running auto-close timer; 0 when none runs.
    int AutoClosePeriod() const;

    static constexpr int kStartOpacity = 200;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool LoadIcons();
    QPushButton* MakeButton(const char* name, const QRect& place, const QIcon& icon);
    void LayoutLabel();
    void ShowLongText(const QString& text, ColourRef textColour);
    void GiveFocus();
    void PostClose();
    // A close that waited for the mouse happens once the mouse has left and no menu is open.
    void CloseIfPendingAndLeft();
    bool CursorOverCard() const;
    bool MenuOpen() const;

    CNoteWndMap* m_registry;
    QPushButton* m_pinButton = nullptr;
    QPushButton* m_foldButton = nullptr;
    CLabel* m_label = nullptr;
    QPlainTextEdit* m_longText = nullptr;
    QMenu* m_menu = nullptr;
    SnoozeHandler m_snooze;
    std::array<QIcon, 4> m_icons;
    QTimer m_autoClose;
    bool m_pinned = false;
    bool m_folded = false;
    bool m_closePending = false;
    QSize m_fullSize{100, 40};
    int m_opacity = kStartOpacity;
    std::uint32_t m_key = 0;
    ColourRef m_titleColour = 0;
    QString m_title;
    // Set while the card follows the mouse by itself because no window manager took the move.
    bool m_manualMove = false;
    QPoint m_pressOffset;
};
