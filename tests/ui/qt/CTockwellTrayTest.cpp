// The tray icon's menu and click, with a recording icon in place of the desktop's tray.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/CZTaskManager.h"
#include "ui/CTockwellDlg.h"
#include "ui/CTockwellTray.h"
#include "ui/DialogPrompts.h"
#include "ui/TrayIcon.h"

namespace {

// Stands in for the desktop's tray. It keeps the menu pointer and the click callback it was given,
// so a test can play the desktop by calling click(). The menu is borrowed, not owned.
class RecordingTrayIcon final : public TrayIcon {
public:
    void SetToolTip(const QString& text) override { toolTip = text; }
    void Show(const QIcon&, QMenu* shownMenu, std::function<void()> onClick) override {
        menu = shownMenu;
        click = std::move(onClick);
    }
    QString toolTip;
    QMenu* menu = nullptr;
    std::function<void()> click;
};

// Writes down each question as "caption|text" and answers No, so a test can trigger Quit and still
// have its window afterwards.
class QuestionPrompts : public DialogPrompts {
public:
    bool AskYesNo(const QString& caption, const QString& text) override {
        asked.push_back(caption + "|" + text);
        return false;
    }
    void Inform(const QString&, const QString&) override {}
    int AskPauseSeconds() override { return -1; }
    std::vector<QString> asked;
};

class TrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/tockwell-tray-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        // The window must exist before the tray, whose constructor takes a reference to it. The
        // options hold a pointer to m_prompts, a fixture member that outlives the window.
        m_window = std::make_unique<CTockwellDlg>(
            CTockwellDlg::Options{m_dir + "/ZTT.mdb", false, &m_prompts});
        auto icon = std::make_unique<RecordingTrayIcon>();
        // Taken before the move below empties the unique_ptr. The tray then owns the icon, so this
        // pointer is good only until m_tray is reset.
        m_icon = icon.get();
        m_tray =
            std::make_unique<CTockwellTray>(*m_window, std::move(icon), AutostartEntry(EntryPath()),
                                            QStringLiteral("/opt/tock well/bin/tockwell"));
    }
    // Runs in the reverse order of SetUp: the tray refers to the window, and the window has its
    // store path inside m_dir, so the directory is deleted last.
    void TearDown() override {
        m_tray.reset();
        m_window.reset();
        std::filesystem::remove_all(m_dir);
    }
    // SetUp creates only m_dir and not the autostart folder below it, so switching the entry on
    // has to work when that folder does not exist yet.
    std::string EntryPath() const { return m_dir + "/autostart/org.larkmoor.Tockwell.desktop"; }

    std::string m_dir;
    QuestionPrompts m_prompts;
    std::unique_ptr<CTockwellDlg> m_window;
    RecordingTrayIcon* m_icon = nullptr;
    std::unique_ptr<CTockwellTray> m_tray;
};

}  // namespace

TEST_F(TrayTest, TheMenuOffersTheWindowsCommandsAndTheStartWithTheSession) {
    ASSERT_EQ(m_icon->menu, m_tray->Menu());
    QStringList texts;
    for (const QAction* action : m_tray->Menu()->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    // Joining the texts checks their order too. The tests below rely on it when they pick actions
    // by position: 0 new task, 1 show/hide, 3 about, last quit.
    EXPECT_EQ(texts.join('|').toStdString(), "新建任务|显示/隐藏|开机启动|关于|-|退出");
    EXPECT_TRUE(m_tray->AutostartAction()->isCheckable());

    // Quit goes through the window's own question; No keeps everything running.
    m_tray->Menu()->actions().last()->trigger();
    ASSERT_EQ(m_prompts.asked.size(), 1u);
    EXPECT_EQ(m_prompts.asked[0].toStdString(), "Quit|Quit?");
}

// The window starts hidden, so the first click shows it, the second hides it, and the menu item
// shows it again through the same toggle.
TEST_F(TrayTest, AClickAndTheMenuItemShowAndHideTheWindow) {
    ASSERT_TRUE(m_icon->click);
    m_icon->click();
    EXPECT_TRUE(m_window->isVisible());
    m_icon->click();
    EXPECT_FALSE(m_window->isVisible());
    m_tray->Menu()->actions().at(1)->trigger();
    EXPECT_TRUE(m_window->isVisible());
}

TEST_F(TrayTest, TheToolTipCarriesTheTaskCounts) {
    EXPECT_EQ(m_icon->toolTip.toStdString(), "Tockwell\n总任务：0   过期任务：0");
    auto task = std::make_unique<CZTask>();
    task->DTSet = CDateTime::Now();
    task->Flags = TF_RELATIVE | TF_CARD;
    task->Span = 3600;
    task->Times = 3;
    task->CardText = "喝水";
    // No events are processed between this call and the check, so the tray must renew its tooltip
    // as part of adding the task. The wording changes along with the count.
    ASSERT_TRUE(m_window->TaskManager().AddTask(std::move(task), true));
    EXPECT_EQ(m_icon->toolTip.toStdString(), "Tockwell\n任务数:【1】  过期任务: 【0】");
}

TEST_F(TrayTest, TheAutostartItemWritesAndRemovesTheEntryAndFollowsItsFile) {
    QAction* autostart = m_tray->AutostartAction();
    EXPECT_FALSE(autostart->isChecked());
    autostart->trigger();
    EXPECT_TRUE(autostart->isChecked());
    ASSERT_TRUE(std::filesystem::exists(EntryPath()));
    // Asks a fresh AutostartEntry, so the answer comes from the file and not from anything the
    // tray's own entry remembers.
    EXPECT_TRUE(AutostartEntry(EntryPath()).IsOn());

    // Removed behind the tray's back (tockwellctl autostart off): the menu shows it when opened.
    std::filesystem::remove(EntryPath());
    emit m_tray->Menu()->aboutToShow();
    EXPECT_FALSE(autostart->isChecked());

    // From unchecked, the first trigger writes the entry and the second removes it again, which
    // leaves neither tick nor file.
    autostart->trigger();
    autostart->trigger();
    EXPECT_FALSE(autostart->isChecked());
    EXPECT_FALSE(std::filesystem::exists(EntryPath()));
}

TEST_F(TrayTest, WhileADialogOfOursIsOpenTheMenuBringsItForwardInsteadOfAnother) {
    m_window->show();
    const auto openDialogs = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(widget) && widget->isVisible() && widget->isModal()) ++count;
        }
        return count;
    };
    // Were a second loop opened, this would end it rather than let the test hang.
    QTimer::singleShot(5000, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isModal())
                dialog->reject();
        }
    });
    // Stays -1 if the callback below never ran or stopped at its assertion, which the final
    // comparison with 1 would show.
    int seen = -1;
    // The timer is only queued here. It fires inside the modal loop that the trigger after it
    // opens, which is how the test acts while a dialog is up.
    QTimer::singleShot(0, [&] {
        QWidget* first = QApplication::activeModalWidget();
        ASSERT_NE(first, nullptr);
        m_tray->Menu()->actions().at(0)->trigger();   // 新建任务 again
        m_tray->Menu()->actions().at(3)->trigger();   // 关于
        m_tray->Menu()->actions().last()->trigger();  // 退出
        seen = openDialogs();
        EXPECT_EQ(QApplication::activeModalWidget(), first);
        // Ends the modal loop, so that the outer trigger returns and the checks after it can run.
        static_cast<QDialog*>(first)->reject();
    });
    m_tray->Menu()->actions().at(0)->trigger();
    EXPECT_EQ(seen, 1);
    // The quit item was triggered too, yet its question was not asked while the dialog was open.
    EXPECT_TRUE(m_prompts.asked.empty());
}
