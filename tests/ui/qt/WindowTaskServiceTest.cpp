// The running program's service as other programs reach it: the window's own calls behind it,
// and the bus's view of a task and of AddTask's fields.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMetaType>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "controls/qt/CLabel.h"
#include "runtime/CTaskStore.h"
#include "runtime/CollectingTaskSink.h"
#include "runtime/TaskBus.h"
#include "ui/CTockwellDlg.h"
#include "ui/CZTaskItemListCtrl.h"
#include "ui/DialogPrompts.h"
#include "ui/TockwellBusService.h"
#include "ui/WindowTaskService.h"

namespace {

using Failure = ITaskService::Reply::Failure;

// Answers every question with no or cancel, so nothing that asks can go ahead. It keeps the
// messages because several tests check that a problem reached the caller through the reply and not
// the user through a prompt.
class SilentPrompts : public DialogPrompts {
public:
    bool AskYesNo(const QString&, const QString&) override { return false; }
    void Inform(const QString&, const QString& text) override { told.push_back(text); }
    int AskPauseSeconds() override { return -1; }
    std::vector<QString> told;
};

// The first run is an hour away, so an added task stays listed and armed for the length of a test.
// An empty text gives a card that AddTask refuses.
NewTaskFields HourlyCard(const std::string& text) {
    NewTaskFields fields;
    fields.span = 3600;
    fields.times = 5;
    fields.hasCard = true;
    fields.cardText = text;
    return fields;
}

class WindowTaskServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/tockwell-service-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        // The false leaves the global hot key unclaimed, so a copy running elsewhere does not
        // matter.
        m_window = std::make_unique<CTockwellDlg>(
            CTockwellDlg::Options{m_dir + "/ZTT.mdb", false, &m_prompts});
        m_service = std::make_unique<WindowTaskService>(*m_window);
    }
    void TearDown() override {
        // The service works on the window it was given by reference, so it goes first, and the
        // folder with the store file goes last.
        m_service.reset();
        m_window.reset();
        std::filesystem::remove_all(m_dir);
    }
    // Ends the service and the window before reading the file, so it has to be the last step of a
    // test: both pointers are null afterwards.
    std::vector<std::int64_t> StoredIds() {
        m_service.reset();
        m_window.reset();
        CTaskStore store(m_dir + "/ZTT.mdb");
        CollectingTaskSink sink;
        EXPECT_TRUE(store.Load(sink));
        std::vector<std::int64_t> ids;
        for (const auto& task : sink.tasks) ids.push_back(task->StoreId);
        return ids;
    }

    std::string m_dir;
    SilentPrompts m_prompts;
    std::unique_ptr<CTockwellDlg> m_window;
    std::unique_ptr<WindowTaskService> m_service;
};

}  // namespace

TEST_F(WindowTaskServiceTest, AddedTasksShowInTheWindowAreStoredListedAndRemovedById) {
    EXPECT_EQ(m_service->StorePath(), m_dir + "/ZTT.mdb");
    CZTask first;
    CZTask second;
    // The second argument receives the task as it stands after storing and arming, with its
    // StoreId filled in.
    ASSERT_TRUE(m_service->AddTask(HourlyCard("站起来"), first).ok());
    ASSERT_TRUE(m_service->AddTask(HourlyCard("喝水"), second).ok());
    // Ids come from the store and start at 1 in a new file.
    EXPECT_EQ(first.StoreId, 1);
    EXPECT_EQ(second.StoreId, 2);
    EXPECT_EQ(first.Armed, 1);
    EXPECT_EQ(m_window->TaskList()->RowCount(), 2);
    EXPECT_EQ(m_window->StatusLine()->text(), "任务数:【2】  过期任务: 【0】");

    std::vector<CZTask> tasks;
    ASSERT_TRUE(m_service->ListTasks(tasks).ok());
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].CardText, "站起来");
    EXPECT_EQ(tasks[1].StoreId, 2);

    // The argument is a store id and not a row: id 1 is the task in row 0 here.
    ASSERT_TRUE(m_service->RemoveTask(1).ok());
    EXPECT_EQ(m_window->TaskList()->RowCount(), 1);
    EXPECT_EQ(m_window->StatusLine()->text(), "任务数:【1】  过期任务: 【0】");
    // Id 1 has just been removed, and 0 and 99 were not given out; all three get the same failure.
    for (const std::int64_t missing : {1, 0, 99}) {
        const ITaskService::Reply reply = m_service->RemoveTask(missing);
        EXPECT_EQ(reply.failure, Failure::NoSuchTask) << missing;
    }
    // The remaining task keeps id 2, so ids held by other programs stay valid when another task is
    // removed.
    EXPECT_EQ(StoredIds(), std::vector<std::int64_t>{2});
}

TEST_F(WindowTaskServiceTest, ATaskThatExpiresAsItIsArmedIsNoStoreFailure) {
    // Its end comes before its first run: the window moves it to the board at once.
    NewTaskFields fields = HourlyCard("站起来");
    fields.hasEnd = true;
    // The end is 600 seconds away but the first run 3600, so arming finds no run before the end
    // and the task expires at once.
    fields.end = CDateTime::Now() + CDateTimeSpan::FromSeconds(600);
    CZTask added;
    // The add succeeded even though the task has already left the list when the call returns.
    EXPECT_TRUE(m_service->AddTask(fields, added).ok());
    QCoreApplication::processEvents();  // a store problem would be told from the event loop
    EXPECT_EQ(m_window->TaskList()->RowCount(), 0);
    EXPECT_TRUE(m_prompts.told.empty());
    // An expired task is taken out of the file too, so an empty result is right here and not a
    // sign of a failed write.
    EXPECT_TRUE(StoredIds().empty());
}

TEST_F(WindowTaskServiceTest, ATaskTheDialogWouldRefuseIsRefusedWithItsText) {
    // hasCard is set but the text is empty, which is what gets refused.
    NewTaskFields fields = HourlyCard("");
    CZTask added;
    const ITaskService::Reply reply = m_service->AddTask(fields, added);
    EXPECT_EQ(reply.failure, Failure::InvalidTask);
    // The reply carries the wording for the user, and the window itself says nothing: the caller
    // may be another program.
    EXPECT_EQ(reply.text, "请填写要提示的信息");
    EXPECT_EQ(m_window->TaskList()->RowCount(), 0);
    EXPECT_TRUE(m_prompts.told.empty());
}

TEST_F(WindowTaskServiceTest, TheWindowIsShownHiddenAndToggled) {
    using Request = ITaskService::WindowRequest;
    m_service->ChangeWindow(Request::Show);
    EXPECT_TRUE(m_window->isVisible());
    // Toggle goes by the window's present state, so two in a row lead from shown to hidden and
    // back.
    m_service->ChangeWindow(Request::Toggle);
    EXPECT_FALSE(m_window->isVisible());
    m_service->ChangeWindow(Request::Toggle);
    EXPECT_TRUE(m_window->isVisible());
    m_service->ChangeWindow(Request::Hide);
    EXPECT_FALSE(m_window->isVisible());
}

TEST(TockwellBus, ATaskTravelsInTheLayoutBothEndsShare) {
    // QtDBus has no signature for a custom type until it is registered, so this must come before
    // the comparison.
    qDBusRegisterMetaType<BusTask>();
    // The signature follows from the order and types in which BusTask is streamed; a member added
    // on one side only would show here.
    EXPECT_EQ(QDBusMetaType::typeToSignature(QMetaType::fromType<BusTask>()),
              QByteArray::fromStdString(TaskBus::TaskSignature()));
}

TEST(TockwellBus, AddTaskFieldsAreCheckedForNameTypeRangeAndTime) {
    NewTaskFields fields;
    QString error;
    // Only some fields are given, as a caller may do; the rest keep the values of a fresh
    // NewTaskFields.
    ASSERT_TRUE(FieldsFromBus({{"relative", false},
                               {"hourText", QStringLiteral("8,20")},
                               {"minutes", 30},
                               {"hasEnd", true},
                               {"end", QStringLiteral("2030-01-02 03:04:05")},
                               {"hasCommand", true},
                               {"command", QStringLiteral("xdg-open 周报.docx")}},
                              fields, error))
        << error.toStdString();
    EXPECT_FALSE(fields.relative);
    EXPECT_EQ(fields.hourText, "8,20");
    EXPECT_EQ(fields.minutes, 30);
    // The text is read field by field as YYYY-MM-DD HH:MM:SS, so 2030-01-02 is the second of
    // January.
    EXPECT_EQ(fields.end, CDateTime::FromParts(2030, 1, 2, 3, 4, 5));
    EXPECT_EQ(fields.command, "xdg-open 周报.docx");
    EXPECT_EQ(fields.span, NewTaskFields{}.span);  // left out: the dialog's default

    // Each row breaks one rule. The span given as text fails on its type although it reads as a
    // number, while a span of 1 has the right type but is too small. Minutes of 60 are refused
    // where 30 passed above, and an empty time counts as malformed, not as left out.
    const struct {
        QVariantMap values;
        const char* error;
    } refused[] = {
        {{{"spam", 1}}, "unknown field spam"},
        {{{"span", QStringLiteral("60")}}, "field span must have D-Bus type i"},
        {{{"span", 1}}, "field span is out of range"},
        {{{"minutes", 60}}, "field minutes is out of range"},
        {{{"begin", QStringLiteral("tomorrow")}}, "field begin must be a time YYYY-MM-DD HH:MM:SS"},
        {{{"begin", QString()}}, "field begin must be a time YYYY-MM-DD HH:MM:SS"},
    };
    for (const auto& c : refused) {
        // Declared inside the loop so that a message cannot carry over from the case before.
        QString why;
        // What a refused call leaves in the fields is not checked, so callers should go by the
        // return value and the message.
        NewTaskFields ignored;
        EXPECT_FALSE(FieldsFromBus(c.values, ignored, why)) << c.error;
        EXPECT_EQ(why.toStdString(), c.error);
    }
}
