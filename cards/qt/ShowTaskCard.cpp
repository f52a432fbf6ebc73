/*
 * Builds, lists, fills and places one reminder card. The registry takes ownership from the
 * unique_ptr once Create has succeeded, and the steps after that work on the listed card.
 */
#include "cards/qt/ShowTaskCard.h"

#include <memory>

#include "cards/SnoozeTask.h"
#include "cards/qt/CNoteWnd.h"
#include "cards/qt/CNoteWndMap.h"
#include "cards/qt/CardPlacement.h"
#include "controls/RandomColour.h"
#include "scheduling/CDateTime.h"
#include "scheduling/CZTask.h"

namespace {
constexpr int kTaskCardPoints = 12;
}

CNoteWnd* ShowTaskCard(CNoteWndMap& registry, const CZTask& task, SnoozeSink snooze) {
    // Keys wrap around like the unsigned 32-bit value they are.
    const auto key = static_cast<std::uint32_t>(SecondsSince1900(task.DTSet));
    auto card = std::make_unique<CNoteWnd>(&registry);
    // On failure the unique_ptr still owns the card and destroys it.
    if (!card->Create(RandomColour(), key)) return nullptr;
    CNoteWnd* shown = card.release();
    registry.Add(shown);

    if (task.AutoClose > 0) {
        // Seconds become milliseconds: 5 gives 5000.
        shown->StartAutoClose(task.AutoClose * 1000);
    } else {
        shown->StopAutoClose();
    }
    const QRect area = CardArea(registry.Owner());
    shown->SetContent(QString::fromStdString(CDateTime::Now().ToText("%c")),
                      QString::fromStdString(task.CardText), RandomColour(), kTaskCardPoints, area);
    if (snooze) {
        // The text and AutoClose are copied because the callback can run long after this function
        // has returned, when the task reference may no longer be valid.
        shown->SetSnooze([snooze = std::move(snooze), text = task.CardText,
                          autoClose = task.AutoClose](int seconds) {
            snooze(MakeSnoozeTask(text, autoClose, seconds, CDateTime::Now()));
        });
    }

    if (!area.isEmpty()) {
        // Placed after SetContent, so the width and height read here are those of the filled card.
        shown->setGeometry(RandomPlacement(shown->width(), shown->height(), area));
        shown->update();
    }
    return shown;
}
