/*
 * Runs a real CTockwellDlg over a store file in a scratch folder, with scripted answers in place
 * of its prompts. A test may write rows with StoreTasks before Open loads them, then acts through
 * the key and mouse helpers or the dialog itself. Tests that check the file destroy m_dialog first
 * and then call StoredCount, which reads the file through a store of its own. The window gets the
 * prompts by pointer, so a test can change the answers while it is open.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/CTaskStore.h"
#include "runtime/CZTaskManager.h"
#include "runtime/CollectingTaskSink.h"
#include "scheduling/CZTask.h"
#include "ui/CTockwellDlg.h"
#include "ui/CZTaskItemListCtrl.h"
#include "ui/DialogPrompts.h"
#include "webpanel/qt/BrowserLibrary.h"

// Answers the dialog's questions from a script and records what it was told.
class ScriptedPrompts : public DialogPrompts {
public:
    bool AskYesNo(const QString& caption, const QString& text) override {
        questions.push_back(caption + "|" + text);
        return yes;
    }
    void Inform(const QString&, const QString& text) override { told.push_back(text); }
    int AskPauseSeconds() override {
        ++pauseQuestions;
        // Runs before pauseAnswer is read, so the callback may still change the answer.
        if (duringPause) duringPause();
        return pauseAnswer;
    }

    bool yes = false;
    int pauseAnswer = -1;
    int pauseQuestions = 0;
    std::function<void()> duringPause;  // what happens while the pause prompt is open
    std::vector<QString> questions;
    std::vector<QString> told;
};

// Span is in seconds: 2 and 1 from a 2020 date give a single run long past, while 3600 and 5 from
// now leave the first run an hour away.
inline std::unique_ptr<CZTask> CardTask(const CDateTime& created, int span, int times) {
    auto task = std::make_unique<CZTask>();
    task->DTSet = created;
    task->Flags = TF_RELATIVE | TF_CARD;
    task->Span = span;
    task->Times = times;
    task->CardText = "看日程";
    return task;
}

// A main window on a store of its own in a scratch folder. Its web panel finds no browser
// library unless a test gives it one, so no test starts a browser engine by showing the window.
class TockwellDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this must be a writable array.
        char dir[] = "/tmp/tockwell-dlg-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
    }
    void TearDown() override {
        // The window works on the store file, so it goes before the folder does.
        m_dialog.reset();
        std::filesystem::remove_all(m_dir);
    }
    std::string StorePath() const { return m_dir + "/ZTT.mdb"; }

    // A failing ASSERT leaves only this helper; the calling test goes on.
    void StoreTasks(std::vector<std::unique_ptr<CZTask>> tasks) {
        CTaskStore store(StorePath());
        ASSERT_TRUE(store.CreateStore(StorePath()));
        for (const auto& task : tasks) ASSERT_TRUE(store.InsertTask(*task));
    }
    std::size_t StoredCount() {
        CTaskStore store(StorePath());
        CollectingTaskSink sink;
        EXPECT_TRUE(store.Load(sink));
        return sink.tasks.size();
    }

    CTockwellDlg& Open(BrowserLibrary* browser = nullptr) {
        if (browser == nullptr) {
            m_noBrowser = std::make_unique<BrowserLibrary>(m_dir + "/no-browser.so");
            browser = m_noBrowser.get();
        }
        // Reset m_dialog before opening a second time: the new window is built before the
        // assignment releases the old one. The false leaves the global hot key unclaimed.
        m_dialog = std::make_unique<CTockwellDlg>(
            CTockwellDlg::Options{StorePath(), false, &m_prompts, browser});
        return *m_dialog;
    }
    // Long-running tasks added as the new-task dialog would.
    void AddLiveTasks(int count) {
        const CDateTime now = CDateTime::Now();
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(m_dialog->TaskManager().AddTask(CardTask(now, 3600 + i, 5), true));
        }
    }
    void CtrlKey(Qt::Key key) { QTest::keyClick(m_dialog->TaskList(), key, Qt::ControlModifier); }
    void DoubleClick(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
        CZTaskItemListCtrl* list = m_dialog->TaskList();
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the list itself.
        const QRect cell = list->visualRect(list->model()->index(row, column));
        QTest::mouseDClick(list->viewport(), button, {}, cell.center());
    }
    QString NextRunCell(int row) {
        const QAbstractItemModel* model = m_dialog->TaskList()->model();
        return model->data(model->index(row, 1)).toString();
    }

    std::string m_dir;
    ScriptedPrompts m_prompts;
    std::unique_ptr<BrowserLibrary> m_noBrowser;
    std::unique_ptr<CTockwellDlg> m_dialog;
};
