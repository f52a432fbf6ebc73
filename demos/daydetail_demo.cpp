// Shows the day execution detail for a day with a few tasks, one of them running every two
// seconds, so the popup can be looked at alone. The buttons show it again for yesterday, today
// and tomorrow (it hides itself once the pointer has left it); the line edit keeps the keyboard
// while the popup is up. Tasks run as they would in the program, but start no command.
// usage: daydetail_demo [YYYY-MM-DD]   (the day shown first; tomorrow without one)
#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <memory>

#include "calendar/qt/CExecDetailDlg.h"
#include "controls/qt/FontSetup.h"
#include "platform/NullLauncher.h"
#include "platform/SyncDelivery.h"
#include "platform/qt/WindowThreadPost.h"
#include "runtime/CZTaskManager.h"
#include "runtime/QuietTaskWindow.h"
#include "scheduling/NextRun.h"
#include "scheduling/TaskFlags.h"

namespace {

std::unique_ptr<CZTask> MakeTask(std::int32_t flags) {
    auto task = std::make_unique<CZTask>();
    const QDate today = QDate::currentDate();
    // Created at one second past midnight: a relative task's runs fall on odd seconds.
    task->DTSet = CDateTime::FromParts(today.year(), today.month(), today.day(), 0, 0, 1);
    task->Flags = flags;
    return task;
}

void AddTasks(CZTaskManager& manager) {
    auto water = MakeTask(TF_RELATIVE | TF_CARD);
    water->Span = 2;
    water->Times = 10000000;
    water->CardText = "喝水";
    auto report = MakeTask(TF_ABSOLUTE | TF_COMMAND);
    report->ExpDT = "H={9,17}";
    report->Minutes = 30;
    report->CMD = "/usr/bin/libreoffice \"/home/user/周报 2026.odt\"";
    auto meeting = MakeTask(TF_ABSOLUTE | TF_CARD);
    meeting->ExpDT = "H={8,14}";
    meeting->Minutes = 50;
    meeting->CardText = "下午三点到三楼会议室开项目进度会，请带上笔记本电脑和上周的测试报告";
    auto backup = MakeTask(TF_RELATIVE | TF_COMMAND | TF_CARD);
    backup->Span = 3 * 3600;
    backup->Times = 1000;
    backup->CMD = "rsync -a /home/user/Documents /media/backup";
    backup->CardText = "Backup of the documents folder to the external disk";
    for (auto* task : {&water, &report, &meeting, &backup}) {
        ValidateTask(**task);
        manager.AddTask(std::move(*task), false);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QDate first = QDate::currentDate().addDays(1);
    if (argc > 1) first = QDate::fromString(QString::fromLocal8Bit(argv[1]), Qt::ISODate);
    if (!first.isValid()) {
        std::fprintf(stderr, "usage: daydetail_demo [YYYY-MM-DD]\n");
        return 2;
    }

    QTemporaryDir folder;
    QuietTaskWindow quiet;
    SyncDelivery delivery(WindowThreadPost(&app));
    CZTaskManager manager(folder.filePath(QStringLiteral("ZTT.mdb")).toStdString(),
                          std::make_unique<NullLauncher>());
    manager.Init(&quiet, &delivery);
    AddTasks(manager);

    QWidget owner;
    owner.setWindowTitle(QStringLiteral("执行情况"));
    auto* layout = new QVBoxLayout(&owner);
    auto* edit = new QLineEdit(&owner);
    edit->setPlaceholderText(QStringLiteral("The keyboard stays here"));
    layout->addWidget(edit);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    CExecDetailDlg detail(manager, &owner);
    const auto showDay = [&detail](QDate date) {
        detail.ShowDay(MakeDateKey(date.year(), date.month(), date.day()));
    };
    const struct {
        const char* label;
        int days;
    } choices[] = {{"昨天", -1}, {"今天", 0}, {"明天", 1}};
    for (const auto& choice : choices) {
        auto* button = new QPushButton(QString::fromUtf8(choice.label), &owner);
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QPushButton::clicked, [showDay, days = choice.days] {
            showDay(QDate::currentDate().addDays(days));
        });
        buttons->addWidget(button);
    }
    owner.move(20, 20);
    owner.show();
    edit->setFocus();
    showDay(first);

    const int result = app.exec();
    delivery.BeginShutdown();
    return result;
}
