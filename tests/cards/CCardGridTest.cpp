/*
 * Tests the grid that files cards by the cells of their corners and finds them again by point or
 * area. Small hand-made layouts pin down the rounding, the order of the listing, the exclusive
 * edges and removal. A randomised model then applies the same operations to a grid and to a plain
 * list, and compares the answers. The grid keeps pointers to cards and files them by rectangle, so
 * a card must be removed before its rectangle changes and inserted again afterwards.
 */
#include "cards/CCardGrid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <utility>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

// Takes four edges, not a position and a size; the right and bottom edges lie outside the card.
CardItem Card(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    CardItem card;
    card.rect = {left, top, right, bottom};
    return card;
}

// Rounding up means that a cell owns its far border: 50 / 50 is still cell 1 and 51 is the first
// value of cell 2. Zero has cell 0 to itself.
TEST(CellDivTest, IsTheCeilingForNonNegativeValues) {
    const struct {
        std::int32_t value, size, cell;
    } cases[] = {{0, 50, 0},  {1, 50, 1},    {49, 50, 1},   {50, 50, 1},
                 {51, 50, 2}, {100, 100, 1}, {101, 100, 2}, {250, 100, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(CellDiv(c.value, c.size), c.cell) << c.value << " / " << c.size;
    }
}

TEST(CCardGridTest, GroupsOfOneStartCellStandInOrderOfEndCellAndKeepMemberOrder) {
    // All start in cell (1, 1); their end cells are (2, 2), (4, 4), (2, 2) and (3, 2).
    CardItem small = Card(10, 10, 110, 60);
    CardItem large = Card(10, 10, 310, 160);
    CardItem smallToo = Card(20, 20, 120, 70);
    // The cell pairs above name the row first: the bottom 120 / 50 rounds up to row 3 and the
    // right 150 / 100 to column 2, giving (3, 2).
    CardItem middle = Card(10, 10, 150, 120);
    CCardGrid grid;
    for (CardItem* card : {&large, &small, &middle, &smallToo}) grid.Insert(card);

    // The two small cards share an end cell and keep their insertion order, although others were
    // inserted between them.
    EXPECT_THAT(grid.ListAll(), ElementsAre(&small, &smallToo, &middle, &large));
}

TEST(CCardGridTest, PointQueryFindsOnlyTheCardsThatCoverThePoint) {
    // Same start and end cell, different corners.
    CardItem left = Card(10, 10, 110, 60);
    CardItem right = Card(40, 30, 150, 90);
    CCardGrid grid;
    grid.Insert(&left);
    grid.Insert(&right);

    EXPECT_THAT(grid.QueryPoint(15, 15), ElementsAre(&left));
    EXPECT_THAT(grid.QueryPoint(120, 80), ElementsAre(&right));
    EXPECT_THAT(grid.QueryPoint(50, 40), UnorderedElementsAre(&left, &right));
    EXPECT_THAT(grid.QueryPoint(110, 40), ElementsAre(&right));  // right edge is exclusive
    EXPECT_THAT(grid.QueryPoint(5, 5), IsEmpty());
}

TEST(CCardGridTest, QueriesInTheSharedStartCellReachEveryGroupThatStartsThere) {
    // Both start in cell (1, 1); the small card's group comes first. A point or area inside that
    // cell but outside the small card must still find the large one.
    CardItem small = Card(10, 10, 110, 60);
    CardItem large = Card(10, 10, 310, 160);
    CCardGrid grid;
    grid.Insert(&small);
    grid.Insert(&large);

    EXPECT_THAT(grid.QueryPoint(50, 49), UnorderedElementsAre(&small, &large));
    // x = 111 is past the small card's right edge at 110, while the large card reaches to 310.
    EXPECT_THAT(grid.QueryPoint(111, 20), ElementsAre(&large));
    EXPECT_THAT(grid.QueryRect({5, 5, 20, 20}), UnorderedElementsAre(&small, &large));
    // The area shares cell (1, 1) with both cards but ends before their corner at 10, so sharing a
    // cell is not enough.
    EXPECT_THAT(grid.QueryRect({0, 0, 9, 9}), IsEmpty());
}

TEST(CCardGridTest, RemoveFindsTheCardOnlyUnderItsCurrentRectangle) {
    CardItem a = Card(0, 0, 100, 50);
    CardItem b = Card(0, 0, 100, 50);
    CardItem absent = Card(0, 0, 100, 50);
    CCardGrid grid;
    grid.Insert(&a);
    grid.Insert(&b);

    // The absent card has the same rectangle as the two stored ones, so the match must be on the
    // card's address.
    EXPECT_FALSE(grid.Remove(&absent));
    // Removal searches the cells of the present rectangle, so the moved card is not found and
    // remains filed. Restoring the rectangle makes it reachable again.
    a.rect = {200, 200, 300, 250};  // moved without being taken out first
    EXPECT_FALSE(grid.Remove(&a));
    a.rect = {0, 0, 100, 50};
    EXPECT_TRUE(grid.Remove(&a));
    EXPECT_FALSE(grid.Remove(&a));
    EXPECT_THAT(grid.ListAll(), ElementsAre(&b));
    EXPECT_TRUE(grid.Remove(&b));
    EXPECT_THAT(grid.ListAll(), IsEmpty());
    EXPECT_THAT(grid.QueryPoint(10, 10), IsEmpty());
}

// Insert, remove, move and query at random against a plain list of the same cards. Rectangles
// are as the board places them (non-negative, at least 100 by 50) and often sit on cell borders.
class RandomGridModel {
public:
    // A fixed seed repeats the same operations, so a failure can be reproduced.
    explicit RandomGridModel(std::uint32_t seed) : m_random(seed) {}

    void Step() {
        // Insertion has two of the six outcomes and removal one, so the grid tends to fill; the
        // limit of 80 keeps the plain scan cheap. An operation with nothing to act on is skipped.
        switch (Below(6)) {
            case 0:
            case 1:
                if (m_live.size() < 80) Insert();
                break;
            case 2:
                if (!m_live.empty()) Remove();
                break;
            case 3:
                if (!m_live.empty()) Move();
                break;
            case 4:
                CheckPoint();
                break;
            default:
                CheckRect();
                break;
        }
    }

    void CheckListAll() const {
        const std::vector<CardItem*> all = m_grid.ListAll();
        ASSERT_THAT(all, UnorderedElementsAreArray(m_live));
        // Checks neighbours only, which is enough to prove the whole list sorted. Equal cells are
        // allowed, as cards of one group share them.
        for (std::size_t i = 1; i < all.size(); ++i) {
            const auto previous = Cells(all[i - 1]->rect);
            const auto current = Cells(all[i]->rect);
            ASSERT_LE(previous, current) << "grid order broken at " << i;
        }
    }

private:
    static std::pair<GridCell, GridCell> Cells(const CardRect& rect) {
        // Pairs compare by their first part and then the second, so the start cell decides and the
        // end cell breaks ties.
        return {CCardGrid::StartCell(rect), CCardGrid::EndCell(rect)};
    }

    std::int32_t Below(std::int32_t bound) {
        // The bound must be at least 1, or the distribution's range would be empty.
        return std::uniform_int_distribution<std::int32_t>(0, bound - 1)(m_random);
    }
    // Half of the coordinates land on or next to a cell border.
    std::int32_t Coordinate(std::int32_t cell, std::int32_t cells) {
        if (Below(2) == 0) return Below(cell * cells);
        // Offsets run from -1 to 2 around a border: for cell size 100 and index 3, from 299 to
        // 302. Index 0 can give -1, so RandomCardRect clamps to 0.
        return Below(cells) * cell + Below(3) - 1 + (Below(2) == 0 ? 0 : 1);
    }
    CardRect RandomCardRect() {
        const std::int32_t left = std::max(0, Coordinate(100, 10));
        const std::int32_t top = std::max(0, Coordinate(50, 16));
        // Widths run from 100 to 399 and heights from 50 to 299, so one card may span several
        // cells.
        return {left, top, left + 100 + Below(300), top + 50 + Below(250)};
    }

    void Insert() {
        // Growing a deque at its end leaves references to its elements valid, so the pointers held
        // by the grid and the list survive. Removed cards stay in storage.
        CardItem& card = m_storage.emplace_back();
        card.rect = RandomCardRect();
        m_grid.Insert(&card);
        m_live.push_back(&card);
    }
    void Remove() {
        const auto index =
            static_cast<std::size_t>(Below(static_cast<std::int32_t>(m_live.size())));
        ASSERT_TRUE(m_grid.Remove(m_live[index]));
        // A second removal must fail, which shows that the card was filed only once.
        ASSERT_FALSE(m_grid.Remove(m_live[index]));
        m_live.erase(m_live.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Move() {
        CardItem* card =
            m_live[static_cast<std::size_t>(Below(static_cast<std::int32_t>(m_live.size())))];
        ASSERT_TRUE(m_grid.Remove(card));
        card->rect = RandomCardRect();
        m_grid.Insert(card);
    }
    void CheckPoint() {
        // 14 columns and 24 rows reach past the 10 and 16 in which cards start, because cards
        // extend beyond their start cells. The - 3 also yields some negative points.
        const std::int32_t x = Coordinate(100, 14) - 3;
        const std::int32_t y = Coordinate(50, 24) - 3;
        std::vector<CardItem*> expected;
        for (CardItem* card : m_live) {
            if (card->rect.Contains(x, y)) expected.push_back(card);
        }
        ASSERT_THAT(m_grid.QueryPoint(x, y), UnorderedElementsAreArray(expected))
            << "point " << x << "," << y;
    }
    void CheckRect() {
        // Areas grown by 3 pixels, as a repaint asks for them, may start just above or left of 0.
        const std::int32_t left = Coordinate(100, 14) - 3;
        const std::int32_t top = Coordinate(50, 24) - 3;
        // The + 1 keeps the area at least one pixel wide and high.
        const CardRect area{left, top, left + 1 + Below(400), top + 1 + Below(300)};
        std::vector<CardItem*> expected;
        for (CardItem* card : m_live) {
            if (card->rect.Intersects(area)) expected.push_back(card);
        }
        ASSERT_THAT(m_grid.QueryRect(area), UnorderedElementsAreArray(expected))
            << "area " << area.left << "," << area.top << "," << area.right << "," << area.bottom;
    }

    std::mt19937 m_random;
    std::deque<CardItem> m_storage;  // stable addresses
    std::vector<CardItem*> m_live;
    CCardGrid m_grid;
};

TEST(CCardGridTest, AgreesWithABruteForceScanOverThousandsOfRandomOperations) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        RandomGridModel model(seed);
        for (int step = 0; step < 4000; ++step) {
            model.Step();
            if (step % 100 == 0) model.CheckListAll();
            // A failed ASSERT returns only from the model's own method, so the loop has to stop
            // itself here.
            if (::testing::Test::HasFatalFailure()) return;
        }
        // The last check in the loop comes at step 3900; this one covers the 99 steps after it.
        model.CheckListAll();
    }
}

}  // namespace
