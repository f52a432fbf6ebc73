/*
 * Exercises the reminder-later menu of a task card from the right click to the new task. A card
 * shown with a callback gets a context menu with one submenu of delays; choosing a delay closes
 * the card and hands a fresh one-shot task to the callback, which the fixture collects for
 * inspection. Cards without a callback must have no menu, and an open menu must postpone the
 * auto-close. Closing is queued, so the tests settle events before looking at the results.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>

#include "CardTestSupport.h"
#include "cards/SnoozeTask.h"
#include "cards/qt/CNoteWnd.h"
#include "cards/qt/CNoteWndMap.h"
#include "cards/qt/ShowTaskCard.h"
#include "cards/qt/ShowTipCard.h"
#include "platform/Clock.h"
#include "scheduling/CDateTime.h"
#include "scheduling/CZTask.h"
#include "scheduling/TaskFlags.h"

namespace {

class CardSnoozeTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The main window pointer is cleared first, then closed cards are deleted while the
        // fixture's registry still exists.
        CNoteWndMap::SetForMainWindow(nullptr);
        SettleCards();
    }

    CNoteWnd* ShowCard() {
        CZTask task;
        task.DTSet = CDateTime::FromParts(2026, 3, 14, 9, 26, 53);
        task.CardText = "交周报";
        task.AutoClose = 20;
        // Passing this callback is what gives the card its menu. It takes ownership of each new
        // task and keeps it in the fixture.
        return ShowTaskCard(registry, task, [this](std::unique_ptr<CZTask> snoozed) {
            made.push_back(std::move(snoozed));
        });
    }

    // Returns the submenu only when the card's menu has exactly one entry; a missing menu or extra
    // entries give null, which the caller asserts against.
    static QMenu* LaterMenu(CNoteWnd* card) {
        QMenu* menu = card->ContextMenu();
        if (menu == nullptr || menu->actions().size() != 1) return nullptr;
        return menu->actions().front()->menu();
    }

    // The event is sent straight to the card, so the real cursor stays where it is. Position is
    // given both in card and in global coordinates.
    static void RightClick(CNoteWnd* card) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(60, 30),
                                card->mapToGlobal(QPoint(60, 30)));
        QCoreApplication::sendEvent(card, &event);
    }

    CNoteWndMap registry;
    std::vector<std::unique_ptr<CZTask>> made;
};

TEST_F(CardSnoozeTest, EachDelayClosesTheCardAndMakesItsTaskNow) {
    // With the clock held still, the creation time of the snoozed task can be compared exactly
    // with Now() at the end of the loop.
    const ManualClock clock(1'800'000'000);
    const ScopedClock useClock(clock);
    for (const SnoozeChoice& choice : kSnoozeChoices) {
        SCOPED_TRACE(choice.text);
        made.clear();
        CNoteWnd* card = ShowCard();
        ASSERT_NE(card, nullptr);
        QPointer<CNoteWnd> watch(card);
        QMenu* later = LaterMenu(card);
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(card->ContextMenu()->actions().front()->text(), "稍后提醒");
        QStringList texts;
        for (const QAction* action : later->actions()) texts << action->text();
        EXPECT_EQ(texts, QStringList({"5 分钟", "10 分钟", "30 分钟", "1 小时", "明天此时"}));

        // The loop variable must stay a reference: its address minus the start of the array gives
        // the index of the matching menu entry.
        const auto index = &choice - kSnoozeChoices.data();
        later->actions()[static_cast<int>(index)]->trigger();
        SettleCards();
        EXPECT_TRUE(watch.isNull()) << "the snoozed card is still open";
        EXPECT_EQ(registry.CardCount(), 0u);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->Span, choice.seconds);
        EXPECT_EQ(made[0]->Times, 1);
        EXPECT_EQ(made[0]->Flags, TF_RELATIVE | TF_CARD);
        EXPECT_EQ(made[0]->CardText, "交周报");
        EXPECT_EQ(made[0]->AutoClose, 20);
        EXPECT_EQ(made[0]->DTSet, CDateTime::Now());
    }
}

TEST_F(CardSnoozeTest, TipCardsAndCardsWithoutASinkHaveNoMenu) {
    CNoteWndMap::SetForMainWindow(&registry);
    CNoteWnd* tip = ShowTipCard(QStringLiteral("输入错误"), QStringLiteral("ERROR"));
    ASSERT_NE(tip, nullptr);
    CZTask task;
    task.CardText = "plain";
    CNoteWnd* plain = ShowTaskCard(registry, task);
    ASSERT_NE(plain, nullptr);
    for (CNoteWnd* card : {tip, plain}) {
        EXPECT_EQ(card->ContextMenu(), nullptr);
        // A null menu alone would not show that the right click is harmless, so the event is sent
        // too and no popup may appear.
        RightClick(card);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

TEST_F(CardSnoozeTest, AnOpenMenuHoldsTheAutoCloseUntilItCloses) {
    CNoteWnd* card = ShowCard();
    ASSERT_NE(card, nullptr);
    QPointer<CNoteWnd> watch(card);
    RightClick(card);
    ASSERT_TRUE(card->ContextMenu()->isVisible());
    EXPECT_EQ(card->ContextMenu()->activeAction(), nullptr) << "an entry was chosen in advance";
    // The cursor is taken off the card so that only the open menu, not a hovering mouse, can hold
    // the close back.
    MoveCursorTo(card->geometry().bottomRight() + QPoint(300, 300));

    card->OnAutoCloseTimer();
    SettleCards();
    ASSERT_FALSE(watch.isNull()) << "the card closed under its open menu";
    EXPECT_TRUE(card->IsClosePending());

    card->ContextMenu()->hide();
    // Hiding the menu may post the close while the first pass is running; the second pass handles
    // what that one left queued.
    SettleCards();
    SettleCards();
    EXPECT_TRUE(watch.isNull()) << "the card stayed after its menu closed";
    EXPECT_TRUE(made.empty());
}

}  // namespace
