/*
 * Covers how task cards and tip cards are created, registered, placed and closed. Task cards are
 * listed in the registry they are given, under a key made from the task's creation time, and land
 * at random inside the screen; tips use one fixed key and the bottom-right corner, and work with
 * or without a main window registry. The placement functions are also tested alone, on plain
 * rectangles. Deletion of a closed card is deferred, so tests settle events before checking that
 * it is gone.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QScreen>

#include "CardTestSupport.h"
#include "RatioScreens.h"
#include "cards/qt/CNoteWnd.h"
#include "cards/qt/CNoteWndMap.h"
#include "cards/qt/CardPlacement.h"
#include "cards/qt/ShowTaskCard.h"
#include "cards/qt/ShowTipCard.h"
#include "platform/Clock.h"
#include "platform/ProgramRandom.h"
#include "scheduling/CDateTime.h"
#include "scheduling/CZTask.h"

// Resource macros declare their functions where they are used, so they must stay out of any
// namespace.
static void DropCardResources() {
    // Unregisters the compiled-in resources, so paths below them no longer load until they are
    // registered again.
    Q_CLEANUP_RESOURCE(cards);
}
static void RestoreCardResources() {
    Q_INIT_RESOURCE(cards);
}

namespace {

CZTask CardTask(std::uint16_t autoClose) {
    CZTask task;
    task.DTSet = CDateTime::FromParts(2026, 3, 14, 9, 26, 53);
    task.CardText = "交周报";
    task.AutoClose = autoClose;
    return task;
}

QRect PrimaryScreen() {
    return QGuiApplication::primaryScreen()->geometry();
}

class ShowCardTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The registry pointer is shared by the whole process, so it is reset before the fixture's
        // registry is destroyed; otherwise the next test would start with it.
        CNoteWndMap::SetForMainWindow(nullptr);
        SettleCards();
    }

    CNoteWndMap registry;
};

TEST_F(ShowCardTest, TaskCardIsKeyedByCreationTitledWithNowAndPlacedOnScreen) {
    // The title is the time of showing, not the task's creation time, so the clock is fixed before
    // the card is made.
    const ManualClock clock(1'800'000'000);
    const ScopedClock useClock(clock);
    const CZTask task = CardTask(0);
    CNoteWnd* card = ShowTaskCard(registry, task);
    ASSERT_NE(card, nullptr);
    // The key is the creation time in seconds since 1900, cut to 32 bits, the same way the
    // registry lists the card.
    const auto key = static_cast<std::uint32_t>(SecondsSince1900(task.DTSet));
    ASSERT_NE(registry.CardsOf(key), nullptr);
    EXPECT_EQ(*registry.CardsOf(key), std::vector<CNoteWnd*>{card});
    EXPECT_EQ(card->Title(),
              QString::fromStdString(CDateTime::FromTimeT(1'800'000'000).ToText("%c")));
    EXPECT_EQ(card->AutoClosePeriod(), 0) << "AutoClose 0: the card never closes by itself";
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(card->IsPinned());
    EXPECT_EQ(card->size(), card->FullSize());
    EXPECT_TRUE(PrimaryScreen().contains(card->geometry()));
}

TEST_F(ShowCardTest, TaskCardClosesItselfAfterAutoCloseSeconds) {
    CNoteWnd* card = ShowTaskCard(registry, CardTask(3));
    ASSERT_NE(card, nullptr);
    // The task counts in seconds and the card in milliseconds, so 3 becomes 3000.
    EXPECT_EQ(card->AutoClosePeriod(), 3000);
}

TEST_F(ShowCardTest, TwoRunsOfOneTaskGiveTwoCardsUnderOneKey) {
    const CZTask task = CardTask(0);
    CNoteWnd* first = ShowTaskCard(registry, task);
    CNoteWnd* second = ShowTaskCard(registry, task);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Key(), second->Key());
    // Cards under one key are kept in the order they were shown.
    EXPECT_EQ(*registry.CardsOf(first->Key()), (std::vector<CNoteWnd*>{first, second}));
    QPointer<CNoteWnd> watchSecond(second);
    PressLeft(second, QPoint(60, 30), Qt::ShiftModifier);
    SettleCards();
    EXPECT_TRUE(watchSecond.isNull());
    // Closing one card takes out that card alone; the key stays because the first card is still
    // open, so the lookup may be dereferenced.
    EXPECT_EQ(*registry.CardsOf(first->Key()), std::vector<CNoteWnd*>{first});
}

TEST_F(ShowCardTest, TipCardIsPinnedAtTheBottomRightForFourSeconds) {
    CNoteWndMap::SetForMainWindow(&registry);
    CNoteWnd* tip = ShowTipCard(QStringLiteral("开始时间不能晚于结束时间"), QStringLiteral("错误"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Key(), 0x1111u);
    ASSERT_NE(registry.CardsOf(0x1111), nullptr);
    EXPECT_EQ(registry.CardsOf(0x1111)->size(), 1u);
    EXPECT_EQ(tip->Title(), QStringLiteral("错误"));
    EXPECT_TRUE(tip->IsPinned());
    EXPECT_TRUE(tip->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(tip->AutoClosePeriod(), 4000);
    // bottomRight() is the last pixel inside a rectangle, so equal values mean the card touches
    // both edges without crossing them. This compares with the full screen, so it needs a primary
    // screen without reserved panel space.
    EXPECT_EQ(tip->geometry().bottomRight(), PrimaryScreen().bottomRight());
}

TEST_F(ShowCardTest, CardsOpenInTheFreeAreaOfTheMainWindowsScreen) {
    // Declared before the registry that refers to it, so the window is destroyed after that
    // registry.
    QWidget mainWindow;
    MoveToRatio(mainWindow, 1.5);
    mainWindow.show();
    const QRect area = TestScreen(1.5)->availableGeometry();
    ASSERT_EQ(CardArea(&mainWindow), area);
    EXPECT_EQ(CardArea(nullptr), QGuiApplication::primaryScreen()->availableGeometry());

    CNoteWndMap owned(&mainWindow);
    CNoteWndMap::SetForMainWindow(&owned);
    CNoteWnd* tip = ShowTipCard(QStringLiteral("请填写要提示的信息"), QStringLiteral("ERROR"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->geometry().bottomRight(), area.bottomRight());
    // Each position is drawn at random, so one card inside the area would prove little; twenty are
    // tried.
    for (int i = 0; i < 20; ++i) {
        CNoteWnd* card = ShowTaskCard(owned, CardTask(0));
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(area.contains(card->geometry()));
    }
    // The local registry goes out of scope before TearDown runs, so the shared pointer is cleared
    // here.
    CNoteWndMap::SetForMainWindow(nullptr);
}

TEST(MoveToBottomRightTest, EndsAtTheAreasCornerAboveAPanel) {
    QWidget window;
    window.resize(200, 80);
    const QRect aboveBottomPanel(0, 0, 1024, 740);
    MoveToBottomRight(&window, aboveBottomPanel);
    // The left edge is 1024 - 200 = 824 and the top is 740 - 80 = 660, measured from the area and
    // not from the full screen height.
    EXPECT_EQ(window.geometry(), QRect(824, 660, 200, 80));
    MoveToBottomRight(&window, QRect());  // no screen: left where it is
    EXPECT_EQ(window.geometry(), QRect(824, 660, 200, 80));
}

TEST_F(ShowCardTest, TipCardWithoutMainWindowFreesItselfOnClose) {
    // No main window registry is set here, so nothing but the card itself can see to its deletion.
    CNoteWnd* tip = ShowTipCard(QStringLiteral("text"), QStringLiteral("title"));
    ASSERT_NE(tip, nullptr);
    QPointer<CNoteWnd> watch(tip);
    tip->close();
    SettleCards();
    EXPECT_TRUE(watch.isNull());
}

TEST_F(ShowCardTest, ACardThatCannotBeBuiltShowsNothingAndListsNothing) {
    const int windowsBefore = QApplication::topLevelWidgets().size();
    DropCardResources();  // the icon strip is gone
    CNoteWnd* card = ShowTaskCard(registry, CardTask(3));
    CNoteWndMap::SetForMainWindow(&registry);
    CNoteWnd* tip = ShowTipCard(QStringLiteral("text"), QStringLiteral("title"));
    // Restored before any check, so the other tests in this process find the icons again whatever
    // the outcome here.
    RestoreCardResources();
    EXPECT_EQ(card, nullptr);
    EXPECT_EQ(tip, nullptr);
    EXPECT_EQ(registry.CardCount(), 0u);
    SettleCards();
    // A half-built card would show up as an extra top-level widget, even though it was never
    // listed.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
}

// The left edge is drawn below screen width minus card width. A 200-wide card on a 1024-wide
// screen starts at 823 at most and ends at pixel 1022, one short of the last. At equal width or
// height no position is left to draw, and the result is the whole screen rectangle.
TEST(RandomPlacementTest, FitsInsideTheScreenOrCoversItWhenTooLarge) {
    struct Case {
        const char* name;
        int width;
        int height;
        QRect screen;
        bool fits;
    };
    const Case cases[] = {
        {"small card", 200, 80, QRect(0, 0, 1024, 768), true},
        {"screen with an offset origin", 200, 80, QRect(1920, 100, 800, 600), true},
        {"one pixel smaller than the screen", 799, 599, QRect(0, 0, 800, 600), true},
        {"as wide as the screen", 800, 80, QRect(0, 0, 800, 600), false},
        {"as high as the screen", 200, 600, QRect(0, 0, 800, 600), false},
        {"larger than the screen", 900, 700, QRect(0, 0, 800, 600), false},
    };
    // A fixed seed makes the draws repeat from run to run, so a failure can be reproduced.
    SeedProgramRandomForTests(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int draw = 0; draw < 50; ++draw) {
            const QRect placed = RandomPlacement(c.width, c.height, c.screen);
            if (!c.fits) {
                EXPECT_EQ(placed, c.screen);
                continue;
            }
            EXPECT_EQ(placed.size(), QSize(c.width, c.height));
            EXPECT_TRUE(c.screen.contains(placed));
            // The right and bottom edges keep one pixel of screen free, as x < width - w.
            EXPECT_LT(placed.right(), c.screen.right());
            EXPECT_LT(placed.bottom(), c.screen.bottom());
        }
    }
}

TEST(RandomPlacementTest, ReachesBothEndsOfTheRange) {
    SeedProgramRandomForTests(11);
    // Leaves a tiny range: 203 - 200 = 3 gives left edges 0 to 2, and 84 - 80 = 4 gives top edges
    // 0 to 3. In 400 draws both ends of each should turn up, which catches a range that is one too
    // short as well as one too long.
    const QRect screen(0, 0, 203, 84);
    bool sawLeft = false;
    bool sawRight = false;
    bool sawTop = false;
    bool sawBottom = false;
    for (int draw = 0; draw < 400; ++draw) {
        const QRect placed = RandomPlacement(200, 80, screen);
        sawLeft |= placed.left() == 0;
        sawRight |= placed.left() == 2;
        sawTop |= placed.top() == 0;
        sawBottom |= placed.top() == 3;
        EXPECT_LE(placed.left(), 2);
        EXPECT_LE(placed.top(), 3);
    }
    EXPECT_TRUE(sawLeft && sawRight && sawTop && sawBottom);
}

}  // namespace
