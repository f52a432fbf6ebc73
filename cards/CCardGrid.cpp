#include "cards/CCardGrid.h"

std::int32_t CellDiv(std::int32_t value, std::int32_t cellSize) {
    return value / cellSize + (value % cellSize != 0 ? 1 : 0);
}

GridCell CCardGrid::StartCell(const CardRect& rect) {
    return {CellDiv(rect.top, kCellHeight), CellDiv(rect.left, kCellWidth)};
}

GridCell CCardGrid::EndCell(const CardRect& rect) {
    return {CellDiv(rect.bottom, kCellHeight), CellDiv(rect.right, kCellWidth)};
}

void CCardGrid::Insert(CardItem* card) {
    const GridCell start = StartCell(card->rect);
    const GridCell end = EndCell(card->rect);
    auto [it, runEnd] = m_groups.equal_range(start);
    // Groups with one start cell stay in ascending order of their end cell.
    for (; it != runEnd; ++it) {
        Group& group = it->second;
        if (group.end == end) {
            group.members.emplace_hint(group.members.end(), end, Member{card, card->rect});
            return;
        }
        if (end < group.end) break;
    }
    Group group{end, {}};
    group.members.emplace(end, Member{card, card->rect});
    m_groups.emplace_hint(it, start, std::move(group));
}

bool CCardGrid::Remove(CardItem* card) {
    const GridCell end = EndCell(card->rect);
    auto [it, runEnd] = m_groups.equal_range(StartCell(card->rect));
    for (; it != runEnd; ++it) {
        if (it->second.end != end) continue;
        auto& members = it->second.members;
        for (auto member = members.begin(); member != members.end(); ++member) {
            if (member->second.card != card) continue;
            members.erase(member);
            if (members.empty()) m_groups.erase(it);
            return true;
        }
    }
    return false;
}

// Visits every group whose start cell is not greater than `last`, from the last such group back
// to the first, skipping groups whose end cell is less than `minEnd`. Starting at the first group
// beyond `last` rather than at the first group not less than it matters: several groups can share
// the start cell `last`, and all of them may hold matches.
template <typename Accept>
std::vector<CardItem*> CCardGrid::CollectBackward(const GridCell& last, const GridCell& minEnd,
                                                  Accept accept) const {
    std::vector<CardItem*> found;
    for (auto it = m_groups.upper_bound(last); it != m_groups.begin();) {
        --it;
        if (it->second.end < minEnd) continue;
        for (const auto& [cell, member] : it->second.members) {
            if (accept(member.rect)) found.push_back(member.card);
        }
    }
    return found;
}

std::vector<CardItem*> CCardGrid::QueryPoint(std::int32_t x, std::int32_t y) const {
    const GridCell cell{CellDiv(y, kCellHeight), CellDiv(x, kCellWidth)};
    return CollectBackward(cell, cell,
                           [x, y](const CardRect& rect) { return rect.Contains(x, y); });
}

std::vector<CardItem*> CCardGrid::QueryRect(const CardRect& area) const {
    const GridCell first{CellDiv(area.top, kCellHeight), CellDiv(area.left, kCellWidth)};
    const GridCell last{CellDiv(area.bottom, kCellHeight), CellDiv(area.right, kCellWidth)};
    return CollectBackward(last, first,
                           [&area](const CardRect& rect) { return rect.Intersects(area); });
}

std::vector<CardItem*> CCardGrid::ListAll() const {
    std::vector<CardItem*> all;
    for (const auto& [start, group] : m_groups) {
        for (const auto& [end, member] : group.members) all.push_back(member.card);
    }
    return all;
}
