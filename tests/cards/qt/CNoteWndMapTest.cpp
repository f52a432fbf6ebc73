/*
 * Opens real note cards, lists them in a registry under numeric keys and checks what remains after
 * closing, removal and destruction. Closing a listed card takes it off the list and destroys it;
 * cards still listed die with the registry. QPointer watches turn null when a card is deleted, and
 * SettleCards is called before that is checked, because a close need not delete at once.
 */
#include "cards/qt/CNoteWndMap.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <memory>

#include "CardTestSupport.h"
#include "cards/qt/CNoteWnd.h"

namespace {

// The unique_ptr destroys the card if Create fails. Once the card is listed, release() gives up
// ownership, so the caller must not delete it.
CNoteWnd* AddCard(CNoteWndMap& registry, std::uint32_t key) {
    auto card = std::make_unique<CNoteWnd>(&registry);
    if (!card->Create(0x808080, key)) return nullptr;
    registry.Add(card.get());
    return card.release();
}

TEST(CNoteWndMapTest, CardsOfOneKeyAreListedInOrderAndEachClosesByItself) {
    CNoteWndMap registry;
    CNoteWnd* first = AddCard(registry, 5);
    CNoteWnd* second = AddCard(registry, 5);
    CNoteWnd* other = AddCard(registry, 9);
    ASSERT_TRUE(first && second && other);
    ASSERT_NE(registry.CardsOf(5), nullptr);
    EXPECT_EQ(*registry.CardsOf(5), (std::vector<CNoteWnd*>{first, second}));
    EXPECT_EQ(registry.CardCount(), 3u);

    QPointer<CNoteWnd> watchFirst(first);
    first->close();
    SettleCards();
    EXPECT_TRUE(watchFirst.isNull());
    EXPECT_EQ(*registry.CardsOf(5), (std::vector<CNoteWnd*>{second}));
    EXPECT_TRUE(second->isVisible());

    second->close();
    SettleCards();
    // A key whose last card has gone yields null, not an empty list.
    EXPECT_EQ(registry.CardsOf(5), nullptr);
    EXPECT_EQ(registry.CardCount(), 1u);
}

TEST(CNoteWndMapTest, RemoveOfAnUnlistedCardDoesNothing) {
    CNoteWndMap registry;
    CNoteWnd* listed = AddCard(registry, 5);
    ASSERT_NE(listed, nullptr);
    // Stack cards are declared after the registry, so they are destroyed before it.
    CNoteWnd stranger(&registry);
    ASSERT_TRUE(stranger.Create(0, 5));  // same key, never added
    EXPECT_FALSE(registry.Remove(&stranger));
    CNoteWnd otherKey(&registry);
    ASSERT_TRUE(otherKey.Create(0, 77));
    EXPECT_FALSE(registry.Remove(&otherKey));
    EXPECT_TRUE(stranger.isVisible());
    EXPECT_EQ(registry.CardCount(), 1u);

    // Closing an unlisted card only hides it; the registry keeps what it has.
    stranger.close();
    SettleCards();
    EXPECT_FALSE(stranger.isVisible());
    EXPECT_EQ(registry.CardCount(), 1u);
}

TEST(CNoteWndMapTest, DestructionDestroysOnlyTheCardsStillOpen) {
    QPointer<CNoteWnd> open;
    QPointer<CNoteWnd> closed;
    {
        CNoteWndMap registry;
        open = AddCard(registry, 1);
        closed = AddCard(registry, 2);
        ASSERT_TRUE(open && closed);
        closed->close();
        SettleCards();
        EXPECT_TRUE(closed.isNull());
        EXPECT_FALSE(open.isNull());
    }
    // The registry has gone out of scope, and the card still listed with it.
    EXPECT_TRUE(open.isNull());
}

TEST(CNoteWndMapTest, TheMainWindowRegistryIsForgottenWhenItGoes) {
    {
        CNoteWndMap registry;
        CNoteWndMap::SetForMainWindow(&registry);
        EXPECT_EQ(CNoteWndMap::ForMainWindow(), &registry);
    }
    EXPECT_EQ(CNoteWndMap::ForMainWindow(), nullptr);
}

}  // namespace
