/*
 * Opens note cards as real windows and checks their geometry, painting, opacity, folding, pinning,
 * dragging and the ways they close. Cards from OpenCard are on the heap and listed in the
 * fixture's registry, so closing one unlists and destroys it; cases that look at one card's state
 * alone use a stack card without a registry. Events are sent straight to the card and the
 * auto-close handler is called directly, so no case waits for a timer. Deletion is checked through
 * a QPointer after SettleCards.
 */
#include "cards/qt/CNoteWnd.h"

#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <memory>

#include "CardTestSupport.h"
#include "RatioScreens.h"
#include "cards/qt/CNoteWndMap.h"
#include "cards/qt/SetWindowAlpha.h"

namespace {

constexpr ColourRef kTitleColour = 0x3060C0;  // red 0xC0, green 0x60, blue 0x30

class CNoteWndTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so cards that were closed are settled while
    // the registry still exists.
    void TearDown() override { SettleCards(); }

    // A created card listed in the registry, with a short text.
    CNoteWnd* OpenCard(std::uint32_t key = 7, const QString& text = QStringLiteral("喝水")) {
        // Owned here until Create has succeeded and the card is listed, so a failure leaks
        // nothing. After release() the caller holds a plain pointer that becomes invalid when the
        // card closes.
        auto card = std::make_unique<CNoteWnd>(&registry);
        if (!card->Create(kTitleColour, key)) return nullptr;
        card->SetContent(QStringLiteral("标题"), text, 0x00FF00, 12);
        registry.Add(card.get());
        return card.release();
    }

    static QPushButton* Button(CNoteWnd* card, const char* name) {
        return card->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Sends vertical wheel events at (50, 30), below the title bar. The pixel delta is left empty,
    // so the card has just the angle delta to go by.
    static void Wheel(CNoteWnd* card, int distance, int notices) {
        for (int i = 0; i < notices; ++i) {
            QWheelEvent wheel(QPointF(50, 30), QPointF(card->mapToGlobal(QPoint(50, 30))), QPoint(),
                              QPoint(0, distance), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(card, &wheel);
        }
    }

    CNoteWndMap registry;
};

TEST_F(CNoteWndTest, CreateBuildsTheSmallCardWithItsChildren) {
    CNoteWnd card(nullptr);
    ASSERT_TRUE(card.Create(kTitleColour, 42));
    EXPECT_TRUE(card.isVisible());
    EXPECT_TRUE(card.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ((card.windowFlags() & Qt::WindowType_Mask), Qt::Tool);
    EXPECT_EQ(card.geometry(), QRect(0, 0, 100, 40));
    EXPECT_EQ(card.Opacity(), 200);
    // Qt takes the opacity as a fraction, the card keeps it as 0 to 255; the start value of 200 is
    // about 0.78.
    EXPECT_DOUBLE_EQ(card.windowOpacity(), 200 / 255.0);
    EXPECT_EQ(card.Key(), 42u);
    EXPECT_FALSE(card.IsPinned());
    EXPECT_FALSE(card.IsFolded());
    EXPECT_FALSE(card.IsClosePending());

    QPushButton* pin = Button(&card, "ID_CARD_PIN");
    QPushButton* fold = Button(&card, "ID_CARD_FOLD");
    ASSERT_NE(pin, nullptr);
    ASSERT_NE(fold, nullptr);
    EXPECT_EQ(pin->geometry(), QRect(1, 1, 20, 20));
    // The pin button covers x 1 to 20, so one free pixel separates it from the fold button at 22.
    EXPECT_EQ(fold->geometry(), QRect(22, 1, 20, 20));
    EXPECT_TRUE(pin->text().isEmpty());
    // The strip index stands for the state: 0 pinned, 1 not pinned, 2 folded, 3 unfolded. The pin
    // and fold cases below check the switches.
    EXPECT_TRUE(ShowsStripIcon(pin->icon(), 1));
    EXPECT_TRUE(ShowsStripIcon(fold->icon(), 3));
    EXPECT_NE(card.findChild<QWidget*>(QStringLiteral("ID_CARD_TEXT")), nullptr);
    EXPECT_FALSE(card.Create(kTitleColour, 42)) << "a card is created once";
}

// The text wraps at 246, which with 4 pixels of border gives the greatest width of 250. A text 100
// wide would give 104 and is raised to 200. The height is the text's plus 50, of which the label
// gets all but 24, so a text 15 high makes a card of 65 with a label of 41.
TEST_F(CNoteWndTest, ContentSizesTheCardToItsTextWithAMinimumWidth) {
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"short", QStringLiteral("hi")},
        {"wrapped", QString(QStringLiteral("many words to wrap ")).repeated(12)},
        {"chinese", QString(QStringLiteral("明天上午九点开会，记得带上报告。")).repeated(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNoteWnd card(nullptr);
        ASSERT_TRUE(card.Create(kTitleColour, 1));
        card.SetContent(QStringLiteral("t"), c.text, 0, 12);
        const QWidget* label = card.findChild<QWidget*>(QStringLiteral("ID_CARD_TEXT"));
        // Measured in the label's own font, so that the whole text fits the label.
        const QRect text = QFontMetrics(label->font())
                               .boundingRect(QRect(0, 0, 246, 100), Qt::TextWordWrap, c.text);
        EXPECT_EQ(card.width(), std::max(200, text.width() + 4));
        EXPECT_GE(card.width(), 200);
        EXPECT_LE(card.width(), 250);
        EXPECT_EQ(card.height(), text.height() + 50);
        EXPECT_EQ(card.pos(), QPoint(0, 0));
        EXPECT_EQ(card.FullSize(), card.size());
        EXPECT_GE(label->height(), text.height());
        EXPECT_EQ(label->geometry(), QRect(2, 22, card.width() - 4, card.height() - 24));
    }
}

TEST_F(CNoteWndTest, ALongTextScrollsInACardOfHalfTheWidthAndTwoThirdsOfTheHeight) {
    // Half of 1280 is 640. Two thirds of 770 is 513.3, so the height is cut to 513. Passing the
    // area in keeps these numbers independent of the test screen.
    const QRect area(0, 0, 1280, 770);
    CNoteWnd* card = OpenCard();
    ASSERT_NE(card, nullptr);
    const QString text = QString(QStringLiteral("一段很长的提醒文字 long words ")).repeated(5000);
    card->SetContent(QStringLiteral("t"), text, 0x00FF00, 12, area);
    EXPECT_LE(card->width(), 640);
    EXPECT_EQ(card->height(), 513);
    EXPECT_EQ(card->FullSize(), card->size());
    QPlainTextEdit* view = card->LongTextView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), QRect(2, 22, card->width() - 4, card->height() - 24));
    EXPECT_EQ(view->toPlainText(), text);
    QScrollBar* bar = view->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_TRUE(bar->isVisible()) << "the card does not show that there is more";

    // The wheel over the text scrolls it, also at its top, and leaves the opacity alone; over
    // the title bar it still changes the opacity.
    const auto wheel = [card](QPoint at, int distance) {
        QWheelEvent event(QPointF(at), QPointF(card->mapToGlobal(at)), QPoint(),
                          QPoint(0, distance), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(card, &event);
    };
    // The view is already at its top, so this notice cannot scroll anything. It must still not
    // fall through to the opacity.
    wheel(QPoint(50, 100), 120);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(card->Opacity(), CNoteWnd::kStartOpacity);
    wheel(QPoint(50, 100), -120);
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(card->Opacity(), CNoteWnd::kStartOpacity);
    // y 10 lies in the title bar, above the text view that starts at 22.
    wheel(QPoint(100, 10), 120);
    EXPECT_EQ(card->Opacity(), CNoteWnd::kStartOpacity + 5);

    // The same card given a short text again shows it in the label.
    card->SetContent(QStringLiteral("t"), QStringLiteral("hi"), 0, 12, area);
    EXPECT_EQ(card->LongTextView(), nullptr);
    EXPECT_TRUE(card->findChild<QWidget*>(QStringLiteral("ID_CARD_TEXT"))->isVisible());
}

TEST_F(CNoteWndTest, EscapeClosesTheCardThatHasTheFocus) {
    CNoteWnd* card = OpenCard();
    ASSERT_NE(card, nullptr);
    QPointer<CNoteWnd> watch(card);
    // An ordinary key must leave the card open; the assertion after it also guards the use of card
    // for the next key.
    QTest::keyClick(card, Qt::Key_Space);
    SettleCards();
    ASSERT_FALSE(watch.isNull());
    QTest::keyClick(card, Qt::Key_Escape);
    SettleCards();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(registry.CardCount(), 0u);
}

// Adds the ratio as a parameter for the paint case alone, so the other cases run just once.
class CNoteWndPaintTest : public CNoteWndTest, public ::testing::WithParamInterface<qreal> {};

TEST_P(CNoteWndPaintTest, FrameTitleBarAndLabelMeetWithoutGapsAtEveryRatio) {
    CNoteWnd card(nullptr);
    ASSERT_TRUE(card.Create(kTitleColour, 1));
    card.SetContent(QStringLiteral("x"), QStringLiteral("y"), 0x00FF00, 12);
    MoveToRatio(card, GetParam());
    // The move to the other screen has to be processed before the card is grabbed, or the picture
    // could still have the old ratio.
    QCoreApplication::processEvents();
    ASSERT_EQ(card.screen(), TestScreen(GetParam()));
    const QImage image = card.grab().toImage();
    const QRgb frame = 0x1A76B7;
    // kTitleColour 0x3060C0 with its bytes in red, green, blue order.
    const QRgb title = 0xC06030;
    const QRgb label = 0x000000;
    const int w = card.width();
    const int h = card.height();
    EXPECT_EQ(ShownPixel(image, {0, 0}), frame);
    // The fold button ends at x 41, so x 44 shows the bare title bar.
    EXPECT_EQ(ShownPixel(image, {44, 2}), title);
    EXPECT_EQ(ShownPixel(image, {w / 2, 30}), label);
    // From inside out, each part reaches the frame and the frame is the outermost colour.
    using Colours = std::vector<QRgb>;
    // Starts 10 pixels in from the right, far from the buttons. A gap between two parts would show
    // as an additional colour in the list.
    EXPECT_EQ(ColoursAlong(image, {w - 10, 10}, {w - 1, 10}), (Colours{title, frame}));
    EXPECT_EQ(ColoursAlong(image, {w - 10, 10}, {w - 10, 0}), (Colours{title, frame}));
    // The frame colour comes up twice, since a line of it also separates the title bar from the
    // label.
    EXPECT_EQ(ColoursAlong(image, {w - 10, 10}, {w - 10, h - 1}),
              (Colours{title, frame, label, frame}));
    EXPECT_EQ(ColoursAlong(image, {w - 10, 40}, {w - 1, 40}), (Colours{label, frame}));
    EXPECT_EQ(ColoursAlong(image, {10, h - 5}, {0, h - 5}), (Colours{label, frame}));
}

INSTANTIATE_TEST_SUITE_P(Ratios, CNoteWndPaintTest, ::testing::ValuesIn(kTestRatios), RatioName);

// Folding keeps the width and the position and cuts the height to 22, the row where the label
// begins. The second round shows that the saved full height is not overwritten by the folded one.
TEST_F(CNoteWndTest, FoldShowsOnlyTheTitleBarAndUnfoldRestoresTheExactHeight) {
    CNoteWnd* card = OpenCard(7, QString(QStringLiteral("three lines of text ")).repeated(10));
    ASSERT_NE(card, nullptr);
    card->move(120, 80);
    const QSize full = card->size();
    QPushButton* fold = Button(card, "ID_CARD_FOLD");
    for (int round = 0; round < 2; ++round) {
        fold->click();
        EXPECT_TRUE(card->IsFolded());
        EXPECT_EQ(card->size(), QSize(full.width(), 22));
        EXPECT_EQ(card->pos(), QPoint(120, 80));
        EXPECT_TRUE(ShowsStripIcon(fold->icon(), 2));
        fold->click();
        EXPECT_FALSE(card->IsFolded());
        EXPECT_EQ(card->size(), full);
        EXPECT_EQ(card->pos(), QPoint(120, 80));
        EXPECT_TRUE(ShowsStripIcon(fold->icon(), 3));
    }
}

// In Qt, changing the flags of a visible window hides it, so the card must show itself again and
// keep its place. The position is moved off the origin first, since a reset to (0, 0) would
// otherwise go unnoticed.
TEST_F(CNoteWndTest, PinPutsTheCardOnTopWithoutMovingOrHidingIt) {
    CNoteWnd* card = OpenCard();
    ASSERT_NE(card, nullptr);
    card->move(300, 200);
    const QRect before = card->geometry();
    QPushButton* pin = Button(card, "ID_CARD_PIN");
    pin->click();
    EXPECT_TRUE(card->IsPinned());
    EXPECT_TRUE(card->windowFlags() & Qt::WindowStaysOnTopHint);
    // The native window's flags are checked as well, because the widget's flags alone do not show
    // that the change reached it.
    EXPECT_TRUE(card->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(ShowsStripIcon(pin->icon(), 0));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->geometry(), before);
    pin->click();
    EXPECT_FALSE(card->IsPinned());
    EXPECT_FALSE(card->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(ShowsStripIcon(pin->icon(), 1));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->geometry(), before);
}

// Each notice counts as one step of 5, whatever its distance; only the sign matters. From 200, 11
// steps up give exactly 255 and 30 steps down exactly 50, and the longer runs show that the value
// then stays there. A distance of 0, as in a sideways scroll, is no step.
TEST_F(CNoteWndTest, WheelStepsOpacityByFiveWithinFiftyTo255) {
    struct Case {
        const char* name;
        int distance;
        int notices;
        int opacity;
    };
    const Case cases[] = {
        {"one step up", 120, 1, 205},
        {"a small touchpad step counts as a whole step", 8, 1, 205},
        {"one step down", -120, 1, 195},
        {"up to the top", 120, 11, 255},
        {"never above 255", 120, 40, 255},
        {"down to 50", -120, 30, 50},
        {"never below 50", -120, 100, 50},
        {"sideways scroll changes nothing", 0, 3, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new card for every row, so each count starts from 200.
        CNoteWnd card(nullptr);
        ASSERT_TRUE(card.Create(kTitleColour, 1));
        Wheel(&card, c.distance, c.notices);
        EXPECT_EQ(card.Opacity(), c.opacity);
        EXPECT_DOUBLE_EQ(card.windowOpacity(), c.opacity / 255.0);
    }
}

TEST_F(CNoteWndTest, SetWindowAlphaTakesValuesAbove255As255AndIgnoresAMissingWindow) {
    QWidget window;
    SetWindowAlpha(300, &window);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
    // 51 / 255 is exactly 0.2.
    SetWindowAlpha(51, &window);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 0.2);
    // There is nothing to compare here; the call just has to return.
    SetWindowAlpha(100, nullptr);
}

TEST_F(CNoteWndTest, ShiftClickClosesAtOnceEvenWhenPinned) {
    CNoteWnd* card = OpenCard();
    ASSERT_NE(card, nullptr);
    card->OnPin();
    QPointer<CNoteWnd> watch(card);
    // The point lies below the title bar, so neither button takes the press.
    PressLeft(card, QPoint(60, 30), Qt::ShiftModifier);
    // The card is hidden and unlisted as soon as the press returns. The object itself may live
    // until SettleCards, which is why the watch is checked after it.
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(registry.CardCount(), 0u);
    SettleCards();
    EXPECT_TRUE(watch.isNull());
}

TEST_F(CNoteWndTest, PressAndDragMovesTheCardWhenNoWindowManagerTakesTheMove) {
    CNoteWnd* card = OpenCard();
    ASSERT_NE(card, nullptr);
    card->move(100, 100);
    PressLeft(card, QPoint(60, 30));
    // Taken before the move, since mapToGlobal depends on where the card is.
    const QPoint to = card->mapToGlobal(QPoint(60, 30)) + QPoint(40, 25);
    // The local point stays where the press was while the global one is 40 and 25 further. The
    // card must follow the global position to get from (100, 100) to (140, 125).
    QMouseEvent drag(QEvent::MouseMove, QPointF(60, 30), QPointF(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(card, &drag);
    EXPECT_EQ(card->pos(), QPoint(140, 125));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(registry.CardCount(), 1u);
}

// When the time is up under a resting mouse, the card is marked as pending and stays open. It then
// closes on a leave event, provided that the cursor really is outside.
TEST_F(CNoteWndTest, AutoCloseWaitsWhileTheMouseRestsOnTheCard) {
    CNoteWnd* card = OpenCard();
    ASSERT_NE(card, nullptr);
    card->move(200, 200);
    QPointer<CNoteWnd> watch(card);
    card->StartAutoClose(3000);
    MoveCursorTo(card->geometry().center());
    // Calls the handler directly instead of waiting for the 3000 milliseconds.
    card->OnAutoCloseTimer();
    SettleCards();
    ASSERT_FALSE(watch.isNull());
    EXPECT_TRUE(card->IsClosePending());
    EXPECT_EQ(card->AutoClosePeriod(), 3000) << "the timer keeps running while pending";

    // A leave notice while the cursor is still inside (onto a child) keeps it open.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(card, &leave);
    SettleCards();
    ASSERT_FALSE(watch.isNull());

    // The cursor has to be moved before the event is sent, because the event carries no position
    // and the card goes by where the cursor is.
    MoveCursorTo(card->geometry().bottomRight() + QPoint(30, 30));
    QCoreApplication::sendEvent(card, &leave);
    SettleCards();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(registry.CardCount(), 0u);
}

TEST_F(CNoteWndTest, AutoCloseClosesAtOnceWhenTheMouseIsElsewhere) {
    CNoteWnd* card = OpenCard();
    ASSERT_NE(card, nullptr);
    card->move(200, 200);
    QPointer<CNoteWnd> watch(card);
    // The card starts at (200, 200), so this point is well outside it.
    MoveCursorTo(QPoint(5, 5));
    card->OnAutoCloseTimer();
    SettleCards();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(registry.CardCount(), 0u);
}

TEST_F(CNoteWndTest, LeavingWithoutClosePendingKeepsTheCard) {
    CNoteWnd* card = OpenCard();
    ASSERT_NE(card, nullptr);
    QPointer<CNoteWnd> watch(card);
    MoveCursorTo(card->geometry().bottomRight() + QPoint(30, 30));
    // The cursor is outside, but the time has not run out, so nothing is pending and the leave
    // event must not close the card.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(card, &leave);
    SettleCards();
    EXPECT_FALSE(watch.isNull());
    // No timer was started here; stopping must be harmless and leave the period at 0.
    card->StopAutoClose();
    EXPECT_EQ(card->AutoClosePeriod(), 0);
}

}  // namespace
