/*
 * Drives a card board through synthetic mouse, key, menu and tooltip events, then checks card
 * rectangles, stacking stamps and the pixels that the board shows. The fixture seeds the random
 * placement, puts the board on a screen of the ratio under test and measures the height of an
 * empty card, on which most expected rectangles rest. Helpers take client coordinates and add the
 * offset of the contents rectangle before they send an event or read a pixel. Cards get a known
 * position by being dragged there, so many cases depend on dragging being enabled and working.
 */
#include "cards/qt/CCardBoard.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <vector>

#include "RatioScreens.h"
#include "cards/qt/CardPlacement.h"
#include "cards/qt/FitWrappedText.h"
#include "controls/qt/ExecWindowModal.h"
#include "platform/ProgramRandom.h"

namespace {

// These colours have a zero alpha byte, so a pixel read straight from an image is masked with
// 0xFFFFFF before it is compared with them.
constexpr QRgb kBackground = 0xFFFFFF;
constexpr QRgb kTitleFill = 0xF0FFF0;  // 0xF0FFF0 as 0x00BBGGRR is also R 240, G 255, B 240
constexpr QRgb kBodyFill = 0xF5F5F5;
constexpr QRgb kFrame = 0xCB4BC6;  // 0xC64BCB as 0x00BBGGRR
constexpr QRgb kGreen = 0x00C000;  // the same as a QRgb and as 0x00BBGGRR

// Every case runs on a screen of each test ratio.
class CCardBoardTest : public ::testing::TestWithParam<qreal> {
protected:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 400;

    // The seed makes random placement repeatable. The card height is computed as the board is
    // expected to do it: the wrapped text measured at a width of 194, six less than the card's
    // 200, plus 50. It comes from the font at run time, so the cases do not depend on which font
    // is installed.
    void SetUp() override {
        SeedProgramRandomForTests(7);
        m_board.SetDragEnabled(true);
        m_board.resize(kWidth + 2, kHeight + 2);  // client area inside the one-pixel edge
        MoveToRatio(m_board, GetParam());
        m_board.show();
        kCardHeight =
            QFontMetrics(m_board.CardFont())
                .boundingRect(QRect(0, 0, 194, 0), Qt::AlignTop | Qt::TextWordWrap, QString())
                .height() +
            50;
    }

    // A card with an empty text (200 by kCardHeight pixels) whose top-left corner lands at (x, y):
    // it is added to a board too small for random placement, then dragged by its title band.
    const CardItem* AddCardAt(const QString& title, int x, int y) {
        // 150 is less than the card width of 200, so the new card lands at the origin. The board
        // must be back at full size before the drag, or the target could lie outside it.
        m_board.resize(150, 150);
        m_board.AddCard(title, QString());
        m_board.resize(kWidth + 2, kHeight + 2);
        // The card is gripped 5 pixels in from its corner, and the same 5 are added to the target,
        // so the corner itself ends at (x, y). The new card must be the front one at (5, 5), or
        // another card would be dragged.
        Drag({5, 5}, {x + 5, y + 5});
        return m_board.HitTest(x + 5, y + 5).card;
    }

    // For a move, button is Qt::NoButton and held tells what is down; for a release, held no
    // longer contains the released button. The event is delivered synchronously, so callers can
    // check the result on the next line.
    void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint client) {
        const QPointF local = client + m_board.contentsRect().topLeft();
        QMouseEvent event(type, local, m_board.mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(&m_board, &event);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, button, button, at);
    }
    void MoveHeld(QPoint to) { Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to); }
    void Release(QPoint at) { Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at); }
    // Goes through the midpoint, so the board gets two moves with the button held before the
    // release. With equal end points it amounts to a click.
    void Drag(QPoint from, QPoint to) {
        Press(from);
        MoveHeld((from + to) / 2);
        MoveHeld(to);
        Release(to);
    }

    // The colour shown at a client pixel.
    QRgb Pixel(int x, int y) {
        return ShownPixel(m_board.grab().toImage(),
                          QPoint(x, y) + m_board.contentsRect().topLeft());
    }

    // Client pixels of a row that show some black, wherever in their device pixels.
    int BlackPixelsInRow(int y, int fromX, int toX) {
        // One grab serves the whole row, so the pixels counted belong to the same picture.
        const QImage shown = m_board.grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        const QPoint origin = m_board.contentsRect().topLeft();
        const auto black = [&](int x) {
            const QPoint at = QPoint(x, y) + origin;
            // Covers each device pixel that the client pixel touches, even in part. At a ratio of
            // 1.5, widget row 1 spans 1.5 to 3.0, so device rows 1 and 2 are searched. A thin line
            // is then found wherever rounding puts it, and the client pixel still counts once.
            for (int dy = qFloor(at.y() * ratio); dy < qCeil((at.y() + 1) * ratio); ++dy) {
                for (int dx = qFloor(at.x() * ratio); dx < qCeil((at.x() + 1) * ratio); ++dx) {
                    if ((shown.pixel(dx, dy) & 0xFFFFFF) == 0) return true;
                }
            }
            return false;
        };
        int count = 0;
        for (int x = fromX; x < toX; ++x) count += black(x);
        return count;
    }

    bool ContextMenuAccepted(QPoint client) {
        const QPoint local = client + m_board.contentsRect().topLeft();
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, m_board.mapToGlobal(local));
        // Qt events start out accepted. Clearing the flag first means that it is set afterwards
        // only if a handler accepted the event.
        event.ignore();
        QApplication::sendEvent(&m_board, &event);
        return event.isAccepted();
    }

    QMenu* Menu() { return m_board.findChild<QMenu*>(); }

    CCardBoard m_board;
    int kCardHeight = 0;  // an empty text still measures one line
};

TEST_P(CCardBoardTest, NewCardsLieInsideTheBoardSizedToTheirWrappedText) {
    // An empty text, a text of one character and one that needs several lines at a width of 194.
    const QString texts[] = {
        QString(), QStringLiteral("短"),
        QStringLiteral("一个过期任务的说明文字，长得足以在两百像素里折成好几行。"
                       "The task ran out of runs and will not come back.")};
    for (const QString& text : texts) {
        m_board.AddCard(QStringLiteral("标题"), text);
    }
    const QFontMetrics metrics(m_board.CardFont());
    for (const CardItem* card : m_board.Cards()) {
        const QString text = QString::fromStdString(card->text);
        SCOPED_TRACE(text.toStdString());
        const QRect measured = metrics.boundingRect(
            QRect(0, 0, 194, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        // The upper bounds are 400 for left and 200 for top. The top keeps a distance of 200 from
        // the bottom edge whatever the card's own height is.
        EXPECT_LE(card->rect.left, kWidth - 200);
        EXPECT_LE(card->rect.top, kHeight - 200);
        EXPECT_EQ(card->rect.right - card->rect.left, 200);
        EXPECT_EQ(card->rect.bottom - card->rect.top, std::max(measured.height() + 50, 50));
    }
    EXPECT_EQ(m_board.GetCardCount(), 3);
}

TEST_P(CCardBoardTest, ALongTextIsCutWithAnEllipsisInACardWithinTheLimitAndShownInItsTooltip) {
    const QString line = QStringLiteral("过期任务的说明 and some words ");
    // A text of a few card heights shows whole in the tooltip; one of many screens is cut there
    // too, to the room a card may take.
    const QString longer = line.repeated(60);
    const QString huge = line.repeated(3000);
    // The limit comes from the screen the board is on, so it can differ between the ratios under
    // test.
    const QSize limit = CardSizeLimit(m_board.screen()->availableGeometry());
    for (const QString& text : {QStringLiteral("短"), longer, huge}) {
        SCOPED_TRACE(text.size());
        // With a new board for each text, Cards().front() can only be the card just added.
        CCardBoard board;  // the card alone on a board
        board.resize(kWidth + 2, kHeight + 2);
        MoveToRatio(board, GetParam());
        board.show();
        board.AddCard(QStringLiteral("t"), text);
        const CardItem* card = board.Cards().front();
        EXPECT_LE(card->rect.right - card->rect.left, limit.width());
        EXPECT_LE(card->rect.bottom - card->rect.top, limit.height());
        const bool isShort = text.size() == 1;
        // An empty result means that the card shows its whole text. A cut card gives back the full
        // text, not the shortened one, and this holds for the huge text too.
        EXPECT_EQ(board.CutCardText(*card), isShort ? QString() : text);

        // 30 pixels below the card's top is under the title band, so the point lies in the body.
        const QPoint local =
            QPoint(card->rect.left + 20, card->rect.top + 30) + board.contentsRect().topLeft();
        QHelpEvent help(QEvent::ToolTip, local, board.mapToGlobal(local));
        QApplication::sendEvent(&board, &help);
        // A tooltip request over a card whose text is not cut must be left unaccepted.
        EXPECT_EQ(help.isAccepted(), !isShort);
        if (text == longer) {
            EXPECT_EQ(QToolTip::text(), text);
        } else if (text == huge) {
            EXPECT_TRUE(QToolTip::text().startsWith(line.left(10)));
            EXPECT_TRUE(QToolTip::text().endsWith(QChar(0x2026)));
            // The line has 23 characters, so the huge text has 69000 and its tooltip must stay
            // below 6900. The longer text has 1380 and is shown whole.
            EXPECT_LT(QToolTip::text().size(), huge.size() / 10);
        }
    }

    // What is drawn fits the box and ends with the ellipsis.
    const QSize box(194, 300);
    bool cut = false;
    const QString shown = FitWrappedText(huge, m_board.CardFont(), box, &cut);
    EXPECT_TRUE(cut);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(m_board.CardFont())
                  .boundingRect(QRect(QPoint(0, 0), box), Qt::TextWordWrap, shown)
                  .height(),
              box.height());
    // cut is still true from the call before, so the check below also proves that a fitting text
    // resets the flag instead of leaving it alone.
    EXPECT_EQ(FitWrappedText(QStringLiteral("短"), m_board.CardFont(), box, &cut), "短");
    EXPECT_FALSE(cut);
}

TEST_P(CCardBoardTest, ABoardSmallerThanACardPutsEveryCardAtTheOriginAndLongWordsWidenIt) {
    // Both sides are smaller than a card, which leaves no room for a random position.
    m_board.resize(120, 80);
    m_board.AddCard(QStringLiteral("a"), QStringLiteral("x"));
    // Without a space there is nowhere to wrap, so the card has to grow beyond its usual width of
    // 200.
    m_board.AddCard(QStringLiteral("b"), QString(60, QChar('W')));  // one word wider than 200
    const auto cards = m_board.Cards();
    ASSERT_EQ(cards.size(), 2u);
    for (const CardItem* card : cards) {
        EXPECT_EQ(card->rect.left, 0);
        EXPECT_EQ(card->rect.top, 0);
    }
    // Told apart by title, so the case does not depend on the order in which Cards() lists them.
    const CardItem* wide = cards[0]->title == "b" ? cards[0] : cards[1];
    EXPECT_GT(wide->rect.right, 200);
}

// Checks the edges pixel by pixel. The title band covers the first 19 rows: with a top of 100, row
// 118 is still title and row 119 is body. Right and bottom are exclusive, so a front card from 150
// to 350 is hit at x 349 and missed at x 350. At (200, 125) both cards overlap, and the front
// one's title wins over the back one's body.
TEST_P(CCardBoardTest, HitTestFindsTheFrontCardAndItsBand) {
    const CardItem* back = AddCardAt(QStringLiteral("back"), 100, 100);
    const CardItem* front = AddCardAt(QStringLiteral("front"), 150, 110);
    const struct {
        int x, y;
        const CardItem* card;
        CardHitCode code;
    } cases[] = {
        {100, 100, back, HIT_TITLE},
        {149, 118, back, HIT_TITLE},
        {120, 119, back, HIT_BODY},
        {120, 99 + kCardHeight, back, HIT_BODY},
        {120, 100 + kCardHeight, nullptr, HIT_NONE},
        {99, 110, nullptr, HIT_NONE},
        {200, 125, front, HIT_TITLE},
        {200, 128, front, HIT_TITLE},
        {200, 129, front, HIT_BODY},
        {349, 109 + kCardHeight, front, HIT_BODY},
        {350, 109 + kCardHeight, nullptr, HIT_NONE},
    };
    for (const auto& c : cases) {
        const CardHit hit = m_board.HitTest(c.x, c.y);
        EXPECT_EQ(hit.card, c.card) << c.x << "," << c.y;
        EXPECT_EQ(hit.code, c.code) << c.x << "," << c.y;
    }
}

// The stamp tells which card is in front: a higher one is nearer the viewer. Every press on a card
// here, on title or body, must raise its stamp above the other's, whether or not the card moves.
TEST_P(CCardBoardTest, DraggingTheTitleBandMovesTheCardAndTheBodyNeverDrags) {
    const CardItem* card = AddCardAt(QStringLiteral("a"), 100, 100);
    const CardItem* other = AddCardAt(QStringLiteral("b"), 400, 300);

    // The pointer moves by 60 and 40, so the corner goes from (100, 100) to (160, 140).
    Drag({150, 105}, {210, 145});
    EXPECT_EQ(card->rect, (CardRect{160, 140, 360, 140 + kCardHeight}));
    EXPECT_EQ(m_board.HitTest(120, 110).card, nullptr);
    EXPECT_EQ(m_board.HitTest(170, 145).card, card);
    EXPECT_GT(card->stamp, other->stamp);

    Drag({450, 330}, {300, 100});  // pressed on the other card's body
    EXPECT_EQ(other->rect, (CardRect{400, 300, 600, 300 + kCardHeight}));
    EXPECT_GT(other->stamp, card->stamp);

    Drag({170, 145}, {170, 145});  // title pressed and released in place
    EXPECT_EQ(card->rect, (CardRect{160, 140, 360, 140 + kCardHeight}));
    EXPECT_GT(card->stamp, other->stamp);

    // The pointer moves by -170 and -40. Left would become 160 - 170 = -10 and is held at 0, while
    // top becomes 140 - 40 = 100.
    Drag({170, 145}, {0, 105});  // 10 pixels past the left edge: clamped, size kept
    EXPECT_EQ(card->rect, (CardRect{0, 100, 200, 100 + kCardHeight}));
}

// A drag shows an outline and moves the card on release. After a cancel the release still arrives,
// and it must not drop the card at the outline's place.
TEST_P(CCardBoardTest, EscapeOrTheRightButtonCancelsADragWhileItShowsAnOutline) {
    const CardItem* card = AddCardAt(QStringLiteral("a"), 100, 100);

    Press({110, 105});
    MoveHeld({310, 255});
    // The pointer has moved by 200 and 150, so the outline's top edge lies in row 250 from x 300
    // to 500. The outline is dotted, so a part of those 200 pixels is enough.
    EXPECT_GT(BlackPixelsInRow(250, 300, 500), 30) << "dotted outline along the new top edge";
    QTest::keyClick(&m_board, Qt::Key_Escape);
    Release({310, 255});
    EXPECT_EQ(card->rect, (CardRect{100, 100, 300, 100 + kCardHeight}));
    EXPECT_EQ(BlackPixelsInRow(250, 300, 500), 0) << "outline gone";

    Press({110, 105});
    MoveHeld({310, 255});
    // During a drag the right button cancels and must not also open the title menu.
    Press({310, 255}, Qt::RightButton);
    Release({310, 255});
    EXPECT_EQ(card->rect, (CardRect{100, 100, 300, 100 + kCardHeight}));
    EXPECT_FALSE(Menu()->isVisible());

    // Done last, because AddCardAt needs dragging to place its card.
    m_board.SetDragEnabled(false);
    Drag({110, 105}, {310, 255});
    EXPECT_EQ(card->rect, (CardRect{100, 100, 300, 100 + kCardHeight}));
}

// Each interruption leaves a drag without its release. The first two must remove the outline at
// once; in the last the board learns nothing until the next press, which has to start afresh.
TEST_P(CCardBoardTest, ADragEndsWhenTheBoardLosesTheMouse) {
    const struct {
        const char* name;
        std::function<void()> interrupt;
        bool endsAtOnce;  // otherwise at the next press
    } cases[] = {
        {"the board is hidden and shown again",
         [&] {
             m_board.hide();
             m_board.show();
         },
         true},
        {"a prompt blocks the board's window",
         [&] {
             QDialog prompt(&m_board);
             // Fires as soon as an event loop runs, so the prompt dismisses itself and no user is
             // needed.
             QTimer::singleShot(0, &prompt, &QDialog::reject);
             ExecWindowModal(prompt);
         },
         true},
        {"the release went elsewhere", [] {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round adds a card on top of those from earlier rounds at the same spot. The hit
        // test inside AddCardAt returns the front one, which is the new card.
        const CardItem* card = AddCardAt(QStringLiteral("a"), 100, 100);
        Press({110, 105});
        MoveHeld({310, 255});
        c.interrupt();
        if (c.endsAtOnce) {
            EXPECT_EQ(BlackPixelsInRow(250, 300, 500), 0) << "outline gone";
        }
        // The next drag is a drag of its own, not the end of the lost one.
        Drag({150, 105}, {170, 125});
        // Only the new drag's 20 and 20 count. Had the lost drag been completed, its 200 and 150
        // would show up here.
        EXPECT_EQ(card->rect, (CardRect{120, 120, 320, 120 + kCardHeight}));
        // Takes the card back to (100, 100), the place where each round starts.
        Drag({170, 125}, {150, 105});
    }
}

// Follows a deletion from the right press to the repaint. The menu must open only over a title
// band, and CardDeleting must come while the card can still be read and is still counted: 2 cards
// during the signal, 1 after it.
TEST_P(CCardBoardTest, DeletingFromTheTitleMenuTellsTheParentWhileTheCardStillCounts) {
    AddCardAt(QStringLiteral("keep"), 300, 200);
    const CardItem* doomed = AddCardAt(QStringLiteral("2026年12月15日 任务"), 100, 100);

    Press({150, 130}, Qt::RightButton);  // body
    EXPECT_FALSE(Menu()->isVisible());
    Press({50, 50}, Qt::RightButton);  // empty board
    EXPECT_FALSE(Menu()->isVisible());

    Press({150, 105}, Qt::RightButton);
    ASSERT_TRUE(Menu()->isVisible());
    EXPECT_TRUE(ContextMenuAccepted({150, 105})) << "the parent must not add its own menu";
    EXPECT_FALSE(ContextMenuAccepted({50, 50}));
    ASSERT_EQ(Menu()->actions().size(), 1);
    QAction* deleteCard = Menu()->actions().front();
    EXPECT_EQ(deleteCard->text(), QStringLiteral("删除卡片::2026年12月15日 任务"));

    int countDuringSignal = -1;
    std::string titleDuringSignal;
    // The title is copied inside the slot because the card must not be read once the deletion is
    // complete.
    QObject::connect(&m_board, &CCardBoard::CardDeleting, [&](const CardItem* card) {
        countDuringSignal = m_board.GetCardCount();
        titleDuringSignal = card->title;
        EXPECT_EQ(card, doomed);
    });
    deleteCard->trigger();
    // Triggering an action from code does not close its menu, so the test hides it.
    Menu()->hide();

    EXPECT_EQ(countDuringSignal, 2);
    EXPECT_EQ(titleDuringSignal, "2026年12月15日 任务");
    EXPECT_EQ(m_board.GetCardCount(), 1);
    EXPECT_EQ(m_board.HitTest(150, 105).card, nullptr);
    // This point was in the card's body, so background here proves that the area was repainted.
    EXPECT_EQ(Pixel(150, 130), kBackground);

    QSignalSpy spy(&m_board, &CCardBoard::CardDeleting);
    deleteCard->trigger();  // no menu card any more
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(m_board.GetCardCount(), 1);
}

TEST_P(CCardBoardTest, RepaintsKeepTheFrontToBackOrder) {
    // The lower card's title band lies across the upper card's body; at (150, 40) the pixel
    // shows the title fill when the lower card is in front and the body fill otherwise.
    const CardItem* upper = AddCardAt(QStringLiteral("A"), 0, 0);
    // The title band covers rows 30 to 48 from x 100 to 300, so it contains the probe pixel (150,
    // 40).
    const CardItem* lower = AddCardAt(QStringLiteral("B"), 100, 30);
    EXPECT_EQ(Pixel(150, 40), kTitleFill);

    Press({50, 35});  // the upper card's body, clear of the other card
    Release({50, 35});
    EXPECT_EQ(Pixel(150, 40), kBodyFill);

    // The area surrounds the probe pixel but covers only part of each card. A partial repaint must
    // draw the overlap in stamp order as well.
    m_board.RedrawArea({140, 35, 160, 45});
    EXPECT_EQ(Pixel(150, 40), kBodyFill);
    EXPECT_GT(upper->stamp, lower->stamp);

    m_board.resize(kWidth, kHeight);  // a new size repaints everything
    EXPECT_EQ(Pixel(150, 40), kBodyFill);
    EXPECT_GT(upper->stamp, lower->stamp);

    m_board.SetBackgroundColour(0xFEF3E4);
    EXPECT_EQ(Pixel(150, 40), kBodyFill);
    // Read as 0x00BBGGRR, 0xFEF3E4 is red 0xE4, green 0xF3 and blue 0xFE. The mask drops the
    // opaque alpha that qRgb adds.
    EXPECT_EQ(Pixel(400, 300), qRgb(0xE4, 0xF3, 0xFE) & 0xFFFFFF);
}

TEST_P(CCardBoardTest, AtAnySizeTheCanvasFillsTheBoardToItsLastDevicePixel) {
    // Sizes whose pixel size at a fractional ratio is no whole number; building their canvas
    // once recursed until the stack ran out.
    m_board.SetBackgroundColour(kGreen);
    // At a ratio of 1.25, for example, a width of 121 is 151.25 device pixels.
    for (const QSize size : {QSize(121, 81), QSize(203, 157), QSize(150, 150)}) {
        m_board.resize(size);
        const QImage shown = m_board.grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        const QRect client = m_board.contentsRect();
        // The device pixels that lie wholly inside the client area.
        const QRect inside(QPoint(qCeil(client.left() * ratio), qCeil(client.top() * ratio)),
                           QPoint(qFloor((client.right() + 1) * ratio) - 1,
                                  qFloor((client.bottom() + 1) * ratio) - 1));
        // Wrong pixels are counted and checked once for each size, so a failure prints one number
        // and not a line for every pixel.
        int wrong = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                wrong += (shown.pixel(x, y) & 0xFFFFFF) != kGreen;
            }
        }
        EXPECT_EQ(wrong, 0) << size.width() << "x" << size.height();
    }
}

TEST_P(CCardBoardTest, TheFrameIsTheOutermostColourOfACardAndOfItsTitleBand) {
    m_board.SetBackgroundColour(kGreen);
    // Where a one-pixel line falls between device pixels depends on the position.
    const QPoint corners[] = {{101, 101}, {340, 200}};
    for (const QPoint corner : corners) AddCardAt(QStringLiteral("a"), corner.x(), corner.y());
    const QImage shown = m_board.grab().toImage();
    using Colours = std::vector<QRgb>;
    for (const QPoint corner : corners) {
        SCOPED_TRACE(corner.x());
        const auto along = [&](QPoint from, QPoint to) {
            const QPoint origin = m_board.contentsRect().topLeft() + corner;
            return ColoursAlong(shown, from + origin, to + origin);
        };
        // Each walk starts inside the card and ends on the green background. A gap, or a blend of
        // two colours at an edge, would add an entry to the list and fail the comparison.
        EXPECT_EQ(along({50, 40}, {215, 40}), (Colours{kBodyFill, kFrame, kGreen}));
        EXPECT_EQ(along({50, 40}, {-10, 40}), (Colours{kBodyFill, kFrame, kGreen}));
        EXPECT_EQ(along({50, 10}, {50, -10}), (Colours{kTitleFill, kFrame, kGreen}));
        // Downwards the frame colour appears twice: as the line under the title band and as the
        // card's bottom edge.
        EXPECT_EQ(along({50, 10}, {50, kCardHeight + 10}),
                  (Colours{kTitleFill, kFrame, kBodyFill, kFrame, kGreen}));
    }
}

TEST_P(CCardBoardTest, MovedToAScreenOfAnotherRatioTheBoardLooksAsIfMadeThere) {
    // Seeding again before each set gives both boards the same random positions, without which
    // their pictures could not be compared.
    const auto addCards = [](CCardBoard& board) {
        SeedProgramRandomForTests(11);
        board.AddCard(QStringLiteral("第一张"), QStringLiteral("喝水 drink water"));
        board.AddCard(QStringLiteral("second"), QStringLiteral("一个稍长的说明文字，折成两行。"));
        board.AddCard(QStringLiteral("third"), QString());
    };
    // The cards are added once, at the first ratio. The board then moves from screen to screen
    // with them, so anything left over from an earlier ratio would show in a later comparison.
    addCards(m_board);
    for (const qreal ratio : kTestRatios) {
        if (ratio == GetParam()) continue;
        SCOPED_TRACE(ratio);
        MoveToRatio(m_board, ratio);
        // Lets pending events from the move be handled before the screen is checked and the board
        // is drawn.
        QCoreApplication::processEvents();
        ASSERT_EQ(m_board.screen(), TestScreen(ratio));

        CCardBoard fresh;
        // The size must be set before the cards are added, since their placement depends on it.
        fresh.resize(m_board.size());
        MoveToRatio(fresh, ratio);
        fresh.show();
        addCards(fresh);
        EXPECT_EQ(m_board.grab().toImage(), fresh.grab().toImage());
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, CCardBoardTest, ::testing::ValuesIn(kTestRatios), RatioName);

}  // namespace
