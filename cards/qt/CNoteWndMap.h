#pragma once

#include <cstdint>
#include <map>
#include <vector>

class CNoteWnd;
class QWidget;

// The open card windows, by key (a task's cards share its key), each list in the order the
// cards were added. The map owns the cards it lists.
class CNoteWndMap {
public:
    // The owner is the window the cards belong to; they open on its screen.
    explicit CNoteWndMap(const QWidget* owner = nullptr) : m_owner(owner) {}
    // Destroys every card still listed.
    ~CNoteWndMap();
    CNoteWndMap(const CNoteWndMap&) = delete;
    CNoteWndMap& operator=(const CNoteWndMap&) = delete;

    // Takes ownership of the card and lists it under its key.
    void Add(CNoteWnd* card);
    // Takes the card out of its key's list and destroys it (deferred, so that a card may
    // remove itself from inside one of its own handlers); false, and nothing done, when the
    // card is not listed.
    bool Remove(CNoteWnd* card);

    const std::vector<CNoteWnd*>* CardsOf(std::uint32_t key) const;
    std::size_t CardCount() const;
    const QWidget* Owner() const { return m_owner; }

    // The registry of the application's main window, which tip cards are listed in; none
    // until the main window names one.
    static CNoteWndMap* ForMainWindow();
    static void SetForMainWindow(CNoteWndMap* registry);

private:
    const QWidget* m_owner;
    std::map<std::uint32_t, std::vector<CNoteWnd*>> m_cards;
};
