// Reminder cards stay usable while a modal prompt of the main window runs its loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "cards/qt/CNoteWnd.h"
#include "cards/qt/CNoteWndMap.h"
#include "cards/qt/CardTestSupport.h"
#include "cards/qt/ShowTaskCard.h"
#include "cards/qt/ShowTipCard.h"
#include "controls/qt/ExecWindowModal.h"
#include "scheduling/CZTask.h"
#include "ui/CNewTaskDlg.h"
#include "ui/DialogPrompts.h"

namespace {

class CardsDuringPromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_mainWindow.resize(400, 300);
        m_mainWindow.show();
        CNoteWndMap::SetForMainWindow(&m_registry);
    }
    void TearDown() override {
        CNoteWndMap::SetForMainWindow(nullptr);
        SettleCards();
    }

    // Runs `during` inside the modal loop that `ask` opens, then closes whatever modal dialog
    // is still up so that `ask` returns.
    static void WhileModal(const std::function<void()>& ask, const std::function<void()>& during) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = QApplication::activeModalWidget() != nullptr;
            during();
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                modal->reject();
            }
        });
        ask();
        EXPECT_TRUE(ran) << "the prompt opened no modal loop";
    }

    // Presses on the card as the window system would deliver it, so that modal blocking
    // applies; with Shift the press closes the card, without it the card follows the mouse.
    static void Press(CNoteWnd* card, Qt::KeyboardModifiers modifiers) {
        QTest::mousePress(card->windowHandle(), Qt::LeftButton, modifiers, QPoint(60, 30));
    }
    static void DragBy(CNoteWnd* card, QPoint by) {
        Press(card, {});
        QTest::mouseMove(card->windowHandle(), QPoint(60, 30) + by);
        // The card has moved under the mouse: the release is where the press was on the card.
        QTest::mouseRelease(card->windowHandle(), Qt::LeftButton, {}, QPoint(60, 30));
    }

    QWidget m_mainWindow;
    CNoteWndMap m_registry;
};

TEST_F(CardsDuringPromptsTest, CardsMoveAndCloseWhileAPromptIsOpen) {
    ModalPrompts prompts(&m_mainWindow);
    const struct {
        const char* name;
        std::function<void()> ask;
    } cases[] = {
        {"quit question", [&] { prompts.AskYesNo("QUIT", "Quit?"); }},
        {"message box", [&] { prompts.Inform("Tockwell", "text"); }},
        {"pause prompt", [&] { prompts.AskPauseSeconds(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZTask task;
        task.CardText = "开会";
        task.AutoClose = 0;  // stays until the user closes it
        QPointer<CNoteWnd> before = ShowTaskCard(m_registry, task);
        QPointer<CNoteWnd> during;
        ASSERT_TRUE(before);
        before->move(100, 100);
        WhileModal(c.ask, [&] {
            during = ShowTaskCard(m_registry, task);
            ASSERT_TRUE(during);
            during->move(300, 300);
            DragBy(during, QPoint(40, 20));
            EXPECT_EQ(during->pos(), QPoint(340, 320));
            Press(before, Qt::ShiftModifier);
            Press(during, Qt::ShiftModifier);
            SettleCards();
            EXPECT_TRUE(before.isNull());
            EXPECT_TRUE(during.isNull());
        });
        delete before;
        delete during;
    }
}

TEST_F(CardsDuringPromptsTest, TipCardAboutTheNewTaskDialogClosesWhileTheDialogIsOpen) {
    CNewTaskDlg dialog(&m_mainWindow);
    WhileModal([&] { ExecWindowModal(dialog); },
               [&] {
                   dialog.m_add->click();  // nothing to do: an "ERROR" tip card
                   const std::vector<CNoteWnd*>* tips = m_registry.CardsOf(kTipCardKey);
                   ASSERT_NE(tips, nullptr);
                   QPointer<CNoteWnd> tip = tips->front();
                   EXPECT_EQ(tip->Title(), "ERROR");
                   Press(tip, Qt::ShiftModifier);
                   SettleCards();
                   EXPECT_TRUE(tip.isNull());
               });
}

}  // namespace
