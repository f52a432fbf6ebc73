// A program that shows a card every minute for weeks must keep nothing of the cards it closed:
// after hundreds of cards shown and closed in each of the ways a card goes, no widget, window or
// registry entry of theirs is left.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <deque>

#include "CardTestSupport.h"
#include "cards/qt/CNoteWnd.h"
#include "cards/qt/CNoteWndMap.h"
#include "cards/qt/ShowTaskCard.h"
#include "cards/qt/ShowTipCard.h"
#include "scheduling/CDateTime.h"
#include "scheduling/CZTask.h"

namespace {

constexpr int kCards = 300;
// A task every 2 seconds with a 5-second auto-close keeps three cards open.
constexpr int kOpenAtOnce = 3;

// What the application holds of its widgets and windows, to compare before and after.
struct LiveObjects {
    qsizetype widgets = QApplication::allWidgets().size();
    qsizetype windows = QGuiApplication::allWindows().size();
};

enum class Closing { AutoClose, AutoCloseAfterTheMouseLeft, ShiftClick, CloseCall };

const char* Name(Closing closing) {
    switch (closing) {
        case Closing::AutoClose:
            return "auto-close";
        case Closing::AutoCloseAfterTheMouseLeft:
            return "auto-close pending until the mouse left";
        case Closing::ShiftClick:
            return "shift-click";
        case Closing::CloseCall:
            return "close()";
    }
    return "";
}

// The bottom-right pixel of the screen, which a card placed at random never covers.
QPoint OffEveryCard() {
    return QGuiApplication::primaryScreen()->availableGeometry().bottomRight();
}

void CloseCard(CNoteWnd* card, Closing closing) {
    switch (closing) {
        case Closing::AutoClose:
            card->OnAutoCloseTimer();
            break;
        case Closing::AutoCloseAfterTheMouseLeft: {
            MoveCursorTo(card->geometry().center());
            card->OnAutoCloseTimer();
            MoveCursorTo(OffEveryCard());
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(card, &leave);
            break;
        }
        case Closing::ShiftClick:
            PressLeft(card, QPoint(60, 30), Qt::ShiftModifier);
            break;
        case Closing::CloseCall:
            card->close();
            break;
    }
}

class CardLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        MoveCursorTo(OffEveryCard());
        SettleCards();
    }
    void TearDown() override {
        CNoteWndMap::SetForMainWindow(nullptr);
        SettleCards();
    }
};

TEST_F(CardLifetimeTest, TaskCardsLeaveNothingBehindHoweverTheyClose) {
    CZTask task;
    task.DTSet = CDateTime::FromParts(2026, 3, 14, 9, 26, 53);
    task.CardText = "喝水 drink water: a reminder card with a line long enough to wrap once";
    task.AutoClose = 5;
    const auto key = static_cast<std::uint32_t>(SecondsSince1900(task.DTSet));
    for (const Closing closing : {Closing::AutoClose, Closing::AutoCloseAfterTheMouseLeft,
                                  Closing::ShiftClick, Closing::CloseCall}) {
        SCOPED_TRACE(Name(closing));
        const LiveObjects before;
        CNoteWndMap registry;
        std::deque<QPointer<CNoteWnd>> open;
        for (int shown = 0; shown < kCards; ++shown) {
            CNoteWnd* card = ShowTaskCard(registry, task);
            ASSERT_NE(card, nullptr);
            open.emplace_back(card);
            if (open.size() > kOpenAtOnce) {
                CloseCard(open.front(), closing);
                SettleCards();
                ASSERT_TRUE(open.front().isNull()) << "card " << shown - kOpenAtOnce;
                open.pop_front();
            }
        }
        EXPECT_EQ(registry.CardCount(), static_cast<std::size_t>(kOpenAtOnce));
        for (const QPointer<CNoteWnd>& card : open) CloseCard(card, closing);
        SettleCards();
        EXPECT_EQ(registry.CardCount(), 0u);
        EXPECT_EQ(registry.CardsOf(key), nullptr) << "the task's key is dropped with its cards";
        const LiveObjects after;
        EXPECT_EQ(after.widgets, before.widgets);
        EXPECT_EQ(after.windows, before.windows);
    }
}

// What a closed card may leave is not always a widget: Qt's caches hold what they are given under
// keys of their own, and a card that hands them pictures or fonts of its own adds entries that
// outlive it. The heap in use tells; a card window left behind would cost over 100 kB.
TEST_F(CardLifetimeTest, ClosedTaskCardsLeaveNoHeapBehind) {
    CZTask task;
    task.DTSet = CDateTime::FromParts(2026, 3, 14, 9, 26, 53);
    task.CardText = "喝水";
    task.AutoClose = 5;
    CNoteWndMap registry;
    const auto showAndClose = [&](int cards) {
        for (int shown = 0; shown < cards; ++shown) {
            CNoteWnd* card = ShowTaskCard(registry, task);
            ASSERT_NE(card, nullptr);
            SettleCards();  // shown and painted
            card->OnAutoCloseTimer();
            SettleCards();
        }
    };
    showAndClose(100);  // fills the caches every card shares: fonts, the icon strip, styles
    const std::size_t before = mallinfo2().uordblks;
    showAndClose(kCards);
    const double bytesPerCard =
        (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before)) / kCards;
    EXPECT_EQ(registry.CardCount(), 0u);
    EXPECT_LT(bytesPerCard, 512.0);
}

TEST_F(CardLifetimeTest, TipCardsLeaveNothingBehindWithAndWithoutTheMainWindowsRegistry) {
    for (const bool mainWindow : {true, false}) {
        SCOPED_TRACE(mainWindow ? "main window registry" : "no registry");
        const LiveObjects before;
        CNoteWndMap registry;
        CNoteWndMap::SetForMainWindow(mainWindow ? &registry : nullptr);
        // Tips stand in the bottom-right corner.
        MoveCursorTo(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        for (int shown = 0; shown < kCards; ++shown) {
            QPointer<CNoteWnd> tip(
                ShowTipCard(QStringLiteral("无法执行命令:\nx\ny"), QStringLiteral("CMD ERROR")));
            ASSERT_FALSE(tip.isNull());
            tip->OnAutoCloseTimer();
            SettleCards();
            ASSERT_TRUE(tip.isNull()) << "tip " << shown;
        }
        EXPECT_EQ(registry.CardCount(), 0u);
        CNoteWndMap::SetForMainWindow(nullptr);
        const LiveObjects after;
        EXPECT_EQ(after.widgets, before.widgets);
        EXPECT_EQ(after.windows, before.windows);
    }
}

}  // namespace
