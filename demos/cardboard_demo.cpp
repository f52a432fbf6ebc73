// Shows the card board with a few expired-task cards: drag them by the title band, click to bring
// one to the front, right-click a title band to delete it.
#include <QApplication>
#include <QWidget>

#include "cards/qt/CCardBoard.h"
#include "controls/qt/FontSetup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    QWidget window;
    window.resize(720, 460);
    auto* board = new CCardBoard(&window);
    board->setGeometry(2, 2, 716, 456);
    board->SetBackgroundColour(0xFEF3E4);
    board->SetDragEnabled(true);

    const auto showCount = [&window](int count) {
        window.setWindowTitle(QStringLiteral("卡片: %1").arg(count));
    };
    QObject::connect(board, &CCardBoard::CardDeleting,
                     [board, showCount](const CardItem*) { showCount(board->GetCardCount() - 1); });

    board->AddCard(
        QStringLiteral("2026年12月14日 星期一 09时30分00秒"),
        QStringLiteral("打开: /home/user/周报.odt\n每 86400 秒一次，共 5 次，已执行完毕"));
    board->AddCard(QStringLiteral("2026年12月15日 星期二 08时00分00秒"),
                   QStringLiteral("提醒卡片: 给妈妈打电话"));
    board->AddCard(
        QStringLiteral("2026年12月10日 星期四 18时45分12秒"),
        QStringLiteral("打开: https://example.org/meeting\n条件: W==4&&H==18, 第 45 分钟，"
                       "结束时间已过"));
    board->AddCard(QStringLiteral("2026年12月01日 星期二 07时00分00秒"),
                   QStringLiteral("A card with a longer English text that wraps over several lines "
                                  "inside the two hundred pixels of a new card."));
    showCount(board->GetCardCount());

    window.show();
    return app.exec();
}
