/*
 * Builds a tip card, hands it to the main window's registry or to Qt, then fills, places and pins
 * it.
 */
#include "cards/qt/ShowTipCard.h"

#include <memory>

#include "cards/qt/CNoteWnd.h"
#include "cards/qt/CNoteWndMap.h"
#include "cards/qt/CardPlacement.h"
#include "controls/RandomColour.h"

namespace {
constexpr int kTipCardPoints = 10;
}

CNoteWnd* ShowTipCard(const QString& text, const QString& title) {
    CNoteWndMap* registry = CNoteWndMap::ForMainWindow();
    auto card = std::make_unique<CNoteWnd>(registry);
    if (!card->Create(RandomColour(), kTipCardKey)) return nullptr;
    CNoteWnd* shown = card.release();
    if (registry != nullptr) {
        registry->Add(shown);
    } else {
        // With no registry to own the card, Qt has to delete it on closing.
        shown->setAttribute(Qt::WA_DeleteOnClose);
    }
    shown->StartAutoClose(kTipCardMs);
    // A null owner makes CardArea use the primary screen.
    const QRect area = CardArea(registry ? registry->Owner() : nullptr);
    shown->SetContent(title, text, RandomColour(), kTipCardPoints, area);
    // Has to follow SetContent, since the corner position is worked out from the card's current
    // size.
    MoveToBottomRight(shown, area);
    // Pinned as the pin button would, but the focus stays in the dialog the tip is about.
    shown->SetPinned(true);
    return shown;
}
