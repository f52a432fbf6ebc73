#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "cards/CardItem.h"

// Truncating quotient plus one when there is a remainder: the ceiling for non-negative values.
std::int32_t CellDiv(std::int32_t value, std::int32_t cellSize);

// A grid cell, compared row first, then column.
struct GridCell {
    std::int32_t row = 0;
    std::int32_t column = 0;

    auto operator<=>(const GridCell&) const = default;
};

// Coarse index of the board's cards. Each card is filed under the cell of its top-left corner
// (start cell) and the cell of its bottom-right corner (end cell); a point or area query then
// only looks at groups that start at or before the query's cell. The grid does not own the
// cards. A card's rectangle must not change while the card is in the grid: remove it, change the
// rectangle, insert it again. Queries assume non-negative card rectangles, which the board
// guarantees when it places a card.
class CCardGrid {
public:
    static constexpr std::int32_t kCellWidth = 100;
    static constexpr std::int32_t kCellHeight = 50;

    static GridCell StartCell(const CardRect& rect);
    static GridCell EndCell(const CardRect& rect);

    void Insert(CardItem* card);
    // Whether the card was found under its current rectangle (and removed).
    bool Remove(CardItem* card);
    std::vector<CardItem*> QueryPoint(std::int32_t x, std::int32_t y) const;
    // The cards whose rectangle shares at least one pixel with the area.
    std::vector<CardItem*> QueryRect(const CardRect& area) const;
    std::vector<CardItem*> ListAll() const;

private:
    struct Member {
        CardItem* card;
        CardRect rect;
    };
    // All members of a group share the start cell (its key in m_groups) and the end cell.
    struct Group {
        GridCell end;
        std::multimap<GridCell, Member> members;
    };
    using GroupMap = std::multimap<GridCell, Group>;

    template <typename Accept>
    std::vector<CardItem*> CollectBackward(const GridCell& last, const GridCell& minEnd,
                                           Accept accept) const;

    GroupMap m_groups;
};
