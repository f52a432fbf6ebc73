/*
 * Keeps raw card pointers in one vector per key and frees them by two routes: at once in the
 * destructor, through the event loop in Remove. A file-level pointer names the registry used for
 * tip cards; it owns nothing.
 */
#include "cards/qt/CNoteWndMap.h"

#include <algorithm>

#include "cards/qt/CNoteWnd.h"

namespace {
CNoteWndMap* g_mainWindowRegistry = nullptr;
}

CNoteWndMap::~CNoteWndMap() {
    for (auto& [key, cards] : m_cards) {
        for (CNoteWnd* card : cards) delete card;
    }
    // Cleared only by the registry it names, so destroying another one leaves it alone.
    if (g_mainWindowRegistry == this) g_mainWindowRegistry = nullptr;
}

void CNoteWndMap::Add(CNoteWnd* card) {
    m_cards[card->Key()].push_back(card);
}

bool CNoteWndMap::Remove(CNoteWnd* card) {
    const auto list = m_cards.find(card->Key());
    if (list == m_cards.end()) return false;
    std::vector<CNoteWnd*>& cards = list->second;
    const auto found = std::find(cards.begin(), cards.end(), card);
    if (found == cards.end()) return false;
    // Once unlisted, the card is out of the destructor's reach and is not deleted twice.
    cards.erase(found);
    // An emptied list goes too, so CardsOf gives nullptr, not an empty vector.
    if (cards.empty()) m_cards.erase(list);
    card->hide();
    card->deleteLater();
    return true;
}

const std::vector<CNoteWnd*>* CNoteWndMap::CardsOf(std::uint32_t key) const {
    const auto list = m_cards.find(key);
    return list == m_cards.end() ? nullptr : &list->second;
}

std::size_t CNoteWndMap::CardCount() const {
    std::size_t count = 0;
    for (const auto& [key, cards] : m_cards) count += cards.size();
    return count;
}

CNoteWndMap* CNoteWndMap::ForMainWindow() {
    return g_mainWindowRegistry;
}

void CNoteWndMap::SetForMainWindow(CNoteWndMap* registry) {
    g_mainWindowRegistry = registry;
}
