// Memory left behind by cards, 2,000 of each kind shown and closed: reminder cards through the
// program's own path, each closed by its auto-close timer while three stay open (a task every 2
// seconds with a 5-second auto-close), tip cards, and cards of the board deleted from their menu.
// The first hundred warm the caches; the counters are the growth per card after them, of the heap
// in use (malloc) and of the anonymous memory (the kernel's view, which also holds what the window
// system and the libraries map). A program that keeps nothing of its closed cards stays well under
// 0.5 KiB per card (under 0.1 here); a card window left behind shows as over 100 KiB.
// Runs offscreen by default; QT_QPA_PLATFORM=xcb with a DISPLAY measures against a real X server.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>

#include "cards/qt/CCardBoard.h"
#include "cards/qt/CNoteWnd.h"
#include "cards/qt/CNoteWndMap.h"
#include "cards/qt/ShowTaskCard.h"
#include "cards/qt/ShowTipCard.h"
#include "scheduling/CDateTime.h"
#include "scheduling/CZTask.h"

namespace {

constexpr int kWarmUpCards = 100;
constexpr int kCards = 2000;
constexpr int kOpenAtOnce = 3;

double AnonymousKiB() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        std::istringstream fields(line);
        std::string name;
        double kib = 0;
        if (fields >> name >> kib && name == "Anonymous:") return kib;
    }
    return 0;
}

double HeapInUseKiB() {
    return static_cast<double>(mallinfo2().uordblks) / 1024.0;
}

void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Shows and closes kCards cards through `showAndClose` (called with the card's number), measures
// after the warm-up and at the end, and reports the growth per card.
template <typename ShowAndClose>
void Soak(benchmark::State& state, ShowAndClose showAndClose) {
    double heap0 = 0;
    double anon0 = 0;
    for (auto _ : state) {
        for (int shown = 0; shown < kCards; ++shown) {
            if (shown == kWarmUpCards) {
                malloc_trim(0);
                heap0 = HeapInUseKiB();
                anon0 = AnonymousKiB();
            }
            showAndClose(shown);
            Settle();
        }
    }
    malloc_trim(0);
    const double measured = kCards - kWarmUpCards;
    state.counters["heap_KiB_per_card"] = (HeapInUseKiB() - heap0) / measured;
    state.counters["anon_KiB_per_card"] = (AnonymousKiB() - anon0) / measured;
}

// A card under the pointer waits for it to leave before it closes: the pointer rests in a corner
// that no card of the kind covers.
void RestPointerAt(QPoint (QRect::*corner)() const) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCursor::setPos((screen.*corner)());
}

void BM_TaskCardsShownAndAutoClosed(benchmark::State& state) {
    CZTask task;
    task.DTSet = CDateTime::FromParts(2026, 3, 14, 9, 26, 53);
    task.CardText = "喝水 drink water: a reminder card with a line long enough to wrap once";
    task.AutoClose = 5;
    CNoteWndMap registry;
    std::deque<CNoteWnd*> open;
    // A card placed at random never covers the bottom-right pixel.
    RestPointerAt(&QRect::bottomRight);
    Soak(state, [&](int) {
        open.push_back(ShowTaskCard(registry, task));
        if (open.size() > kOpenAtOnce) {
            open.front()->OnAutoCloseTimer();
            open.pop_front();
        }
    });
    for (CNoteWnd* card : open) card->OnAutoCloseTimer();
    Settle();
    state.counters["cards_left"] = static_cast<double>(registry.CardCount());
}
BENCHMARK(BM_TaskCardsShownAndAutoClosed)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TipCardsShownAndAutoClosed(benchmark::State& state) {
    CNoteWndMap registry;
    CNoteWndMap::SetForMainWindow(&registry);
    // Tips stand in the bottom-right corner.
    RestPointerAt(&QRect::topLeft);
    Soak(state, [](int) {
        ShowTipCard(QStringLiteral("无法执行命令:\nx\ny"), QStringLiteral("CMD ERROR"))
            ->OnAutoCloseTimer();
    });
    CNoteWndMap::SetForMainWindow(nullptr);
    state.counters["cards_left"] = static_cast<double>(registry.CardCount());
}
BENCHMARK(BM_TipCardsShownAndAutoClosed)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BoardCardsAddedAndDeleted(benchmark::State& state) {
    CCardBoard board;
    board.resize(600, 400);
    board.show();
    Settle();
    QMenu* menu = board.findChild<QMenu*>();
    // The offscreen platform complains of every menu it cannot grab the keyboard for.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Soak(state, [&](int shown) {
        board.AddCard(QStringLiteral("2026年12月15日 %1").arg(shown),
                      QStringLiteral("过期任务：交周报 %1").arg(shown));
        // The one card's title band, in the board's own coordinates.
        const CardRect rect = board.Cards().front()->rect;
        const QPoint title = QPoint(rect.left + 5, rect.top + 5) + board.contentsRect().topLeft();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(title),
                          QPointF(board.mapToGlobal(title)), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&board, &press);
        menu->actions().front()->trigger();
        menu->hide();
    });
    qInstallMessageHandler(previous);
    state.counters["cards_left"] = board.GetCardCount();
}
BENCHMARK(BM_BoardCardsAddedAndDeleted)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
