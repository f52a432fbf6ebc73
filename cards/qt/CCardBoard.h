#pragma once

#include <QFont>
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "cards/CCardGrid.h"

class QAction;
class QMenu;

enum CardHitCode { HIT_NONE = 0, HIT_TITLE = 2, HIT_BODY = 3 };

struct CardHit {
    CardItem* card = nullptr;
    CardHitCode code = HIT_NONE;
};

// The board of note cards for tasks that have expired. Cards are records, not widgets: the board
// paints them into its own canvas in the order they are touched, so the card painted last (the
// highest stacking stamp) is in front. A card can be brought to the front by a click, dragged by
// its title band and deleted from a menu on its title band. Coordinates are client pixels, inside
// the board's one-pixel edge.
class CCardBoard : public QFrame {
    Q_OBJECT

public:
    static constexpr int kTitleBandHeight = 20;

    explicit CCardBoard(QWidget* parent = nullptr);
    ~CCardBoard() override;

    void SetBackgroundColour(ColourRef colour);
    void SetDragEnabled(bool enabled);
    void SetSkipBackgroundFill(bool skip);

    // Places a new card at random inside the board, sized to its word-wrapped text.
    void AddCard(const QString& title, const QString& text);
    int GetCardCount() const;
    // The font the cards' titles and texts are drawn in.
    const QFont& CardFont() const { return m_cardFont; }
    // Every card, in the grid's order.
    std::vector<const CardItem*> Cards() const;

    CardHit HitTest(int x, int y) const;
    // The card's whole text when the card shows it cut, else empty: the card's tooltip.
    QString CutCardText(const CardItem& card) const;
    // Repaints the area (grown by 3 pixels) and the cards that meet it, keeping their order.
    void RedrawArea(CardRect area);

signals:
    // Stands for the registered message "KRV_UWM_ZCARDBOARD_DELETECARD". Emitted synchronously
    // just before the card is removed, so GetCardCount still counts it; the card is valid only
    // during the call.
    void CardDeleting(const CardItem* card);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The largest a new card may be on the board's screen.
    QSize SizeLimit() const;
    void PlaceCard(CardItem* card);
    // Paints a card into the canvas; the caller schedules the repaint on screen.
    void DrawCard(CardItem* card, std::int32_t stamp);
    // Fills the area of the canvas and paints the cards that meet it, whole, in their order;
    // returns what it painted, in client pixels.
    QRegion PaintArea(const CardRect& area);
    void BringToFront(CardItem* card);
    void DeleteMenuCard();
    void ShowCardMenu(CardItem* card, const QPoint& globalPos);

    void StartDrag(CardItem* card, const QPoint& clientPos);
    void FinishDrag(const QPoint& clientPos);
    void CancelDrag();
    void EndDrag();

    QPoint ClientPos(const QMouseEvent* event) const;
    QRect WidgetRect(const CardRect& rect) const;
    // Rebuilds the canvas when the client size or the pixel ratio changed; true when there is a
    // canvas to paint on. Only painting makes the first one: a board that has never been
    // painted (hidden behind the task list since start-up) holds no window-sized image.
    bool EnsureCanvas(bool painting = false);

    CCardGrid m_grid;
    std::vector<std::unique_ptr<CardItem>> m_cards;
    bool m_dragEnabled = false;
    ColourRef m_backgroundColour = 0xFFFFFF;
    bool m_skipBackgroundFill = false;
    CardItem* m_menuCard = nullptr;
    std::int32_t m_stampCounter = 1;
    QFont m_cardFont;
    QImage m_canvas;

    QMenu* m_cardMenu;
    QAction* m_deleteAction;

    CardItem* m_dragCard = nullptr;
    QPoint m_dragStart;
    CardRect m_dragOutline;
};
