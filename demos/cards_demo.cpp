// Opens a task card and a tip card on the desktop, to look at them by eye.
// usage: cards_demo [--fold] [--pin]   (--fold folds the task card, --pin pins it)
#include <QApplication>
#include <QStringList>

#include "cards/qt/CNoteWnd.h"
#include "cards/qt/CNoteWndMap.h"
#include "cards/qt/ShowTaskCard.h"
#include "cards/qt/ShowTipCard.h"
#include "controls/qt/FontSetup.h"
#include "scheduling/CDateTime.h"
#include "scheduling/CZTask.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const QStringList arguments = QApplication::arguments();

    CNoteWndMap registry;
    CNoteWndMap::SetForMainWindow(&registry);

    CZTask task;
    task.DTSet = CDateTime::Now();
    task.CardText =
        "下午三点给王经理回电话，确认下周的会议安排。Call back about next week's meeting.";
    task.AutoClose = 0;
    if (CNoteWnd* card = ShowTaskCard(registry, task)) {
        if (arguments.contains(QStringLiteral("--pin"))) card->OnPin();
        if (arguments.contains(QStringLiteral("--fold"))) card->OnFold();
    }
    ShowTipCard(QStringLiteral("结束时间必须晚于开始时间"), QStringLiteral("输入错误"));

    // Cards are tool windows, which do not keep the application running by themselves.
    QApplication::setQuitOnLastWindowClosed(false);
    return QApplication::exec();
}
