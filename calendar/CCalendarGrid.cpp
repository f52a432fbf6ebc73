#include "calendar/CCalendarGrid.h"

#include <algorithm>

#include "calendar/LunarCalendar.h"

namespace {

constexpr int kWeekdayOf1901 = 2;  // 1901-01-01 was a Tuesday
// A lunar text this small (m / 2 points for m = height / 3 - 5) cannot be read.
constexpr int kMinLunarTextSize = 5;
constexpr int kLunarTextGap = 5;
// When the day number's font would be wider than the cell, it leaves this much room.
constexpr int kNarrowCellMargin = 3;

// 0 = Sunday; the date must exist.
int WeekdayOf(const SolarDate& date) {
    const int32_t index = *DayIndexFrom1901(date.year, date.month, date.day);
    return ((index % 7) + 7 + kWeekdayOf1901) % 7;
}

}  // namespace

std::optional<GridPos> CCalendarGrid::CellOfDay(int day, int month, int year) {
    const std::optional<SolarDate> date = SolarDateOf(year, month, day);
    if (!date) return std::nullopt;
    const int firstWeekday = WeekdayOf({date->year, date->month, 1});
    return GridPos{(day + firstWeekday - 1) / kColumns, WeekdayOf(*date)};
}

std::optional<LunarTextPlace> CCalendarGrid::LunarTextFor(int cellRectHeight) {
    const int third = cellRectHeight / 3;
    const int size = third - kLunarTextGap;
    if (size <= kMinLunarTextSize) return std::nullopt;
    return LunarTextPlace{2 * third + kLunarTextGap, size * 5};
}

void CCalendarGrid::Resize(int clientWidth, int clientHeight) {
    m_clientWidth = std::max(clientWidth, 0);
    m_clientHeight = std::max(clientHeight, 0);
    m_cellWidth = m_clientWidth / kColumns;
    m_cellHeight = std::max((m_clientHeight - kGridTopBase) / kRows, 0);
    // The top takes the remainder of the whole height, not of the grid's: the sixth row ends
    // a few pixels below the client or above its bottom, depending on the height.
    m_gridTop = kGridTopBase + m_clientHeight % kRows;
}

int CCalendarGrid::DayFontHeight() const {
    int height = std::min(m_cellHeight, kMaxDayFontHeight);
    if (height > m_cellWidth) height = m_cellWidth - kNarrowCellMargin;
    return height;
}

CCalendarGrid::DayCellPlaces CCalendarGrid::PlaceDayCell(int readableLineHeight) const {
    const CellBox first = CellRect(0, 0);
    const int height = first.bottom - first.top;
    DayCellPlaces places{height, DayFontHeight(), LunarTextFor(height)};
    if (!places.lunar || places.lunar->tenthsOfPoint >= kReadableLunarTenths) return places;
    // One pixel is left under the text, as the cell's own share leaves some.
    const int top = height - readableLineHeight - 1;
    if (top >= places.lunar->topOffset) {
        places.lunar->tenthsOfPoint = kReadableLunarTenths;
        return places;
    }
    // Too low for both: the number keeps the cell, as for cells too low for any lunar text.
    if (top < readableLineHeight) {
        places.lunar.reset();
        return places;
    }
    places.lunar = LunarTextPlace{top, kReadableLunarTenths};
    places.numberBottom = top;
    places.numberFontHeight = std::min(places.numberFontHeight, top);
    return places;
}

CellBox CCalendarGrid::CellRect(int row, int column) const {
    CellBox box;
    box.left = column * m_cellWidth;
    box.right = column < kColumns - 1 ? (column + 1) * m_cellWidth - 1 : m_clientWidth;
    box.top = m_gridTop + row * m_cellHeight + 1;
    box.bottom = m_gridTop + (row + 1) * m_cellHeight;
    return box;
}

std::optional<GridPos> CCalendarGrid::HitCell(int x, int y) const {
    if (m_cellHeight == 0 || m_cellWidth == 0 || y < m_gridTop || x < 0) return std::nullopt;
    return GridPos{std::min((y - m_gridTop) / m_cellHeight, kRows - 1),
                   std::min(x / m_cellWidth, kColumns - 1)};
}

void CCalendarGrid::BuildMonth(int year, int month, std::optional<SolarDate> today) {
    m_year = year;
    m_month = month;
    m_cells.fill(DayCell{});
    for (int day = 1; SolarDateOf(year, month, day); ++day) {
        const GridPos pos = *CellOfDay(day, month, year);
        m_cells[Index(pos.row, pos.column)] =
            DayCell{static_cast<uint16_t>(day), kNormalBackground, kNormalText, 0};
    }
    if (today && today->year == year && today->month == month) {
        if (const std::optional<GridPos> pos = CellOfDay(today->day, month, year)) {
            DayCell& cell = m_cells[Index(pos->row, pos->column)];
            cell.flags |= CELL_TODAY;
            cell.background = kTodayBackground;
            cell.text = kTodayText;
        }
    }
}

DateKey CCalendarGrid::KeyOf(int row, int column) const {
    return MakeDateKey(m_year, m_month, Cell(row, column).day);
}

CCalendarGrid::Colours CCalendarGrid::MarkForPaint(int row, int column, bool marked) {
    DayCell& cell = m_cells[Index(row, column)];
    if (marked) {
        cell.flags |= CELL_MARKED;
        return {kMarkedBackground, kMarkedText};
    }
    cell.flags &= ~CELL_MARKED;
    return {cell.background, cell.text};
}
