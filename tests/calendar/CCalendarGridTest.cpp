#include "calendar/CCalendarGrid.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(CCalendarGridTest, CellOfDayPutsDaysUnderTheirWeekdaysInTheirWeeks) {
    struct Case {
        int year, month, day;
        std::optional<GridPos> cell;
    };
    const Case cases[] = {
        // February 2009 begins on a Sunday and fills exactly four rows.
        {2009, 2, 1, GridPos{0, 0}},
        {2009, 2, 28, GridPos{3, 6}},
        // May 2010 begins on a Saturday and reaches the sixth row.
        {2010, 5, 1, GridPos{0, 6}},
        {2010, 5, 31, GridPos{5, 1}},
        // The ends of the years the calendar can show.
        {1, 1, 1, GridPos{0, 1}},
        {9999, 12, 31, GridPos{4, 5}},
        // Dates that do not exist.
        {2009, 2, 29, std::nullopt},
        {2010, 1, 0, std::nullopt},
        {2010, 13, 1, std::nullopt},
        {0, 1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCalendarGrid::CellOfDay(c.day, c.month, c.year), c.cell)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(CCalendarGridTest, BuildMonthFillsTheDaysAndColoursToday) {
    CCalendarGrid grid;
    EXPECT_FALSE(grid.IsShown(2009, 2));
    grid.BuildMonth(2009, 2, SolarDate{2009, 2, 14});
    EXPECT_TRUE(grid.IsShown(2009, 2));

    int days = 0;
    for (int row = 0; row < CCalendarGrid::kRows; ++row) {
        for (int column = 0; column < CCalendarGrid::kColumns; ++column) {
            const DayCell& cell = grid.Cell(row, column);
            if (cell.day == 0) {
                EXPECT_GE(row, 4) << "a gap inside February 2009 at " << row << "," << column;
                continue;
            }
            ++days;
            const bool today = cell.day == 14;
            EXPECT_EQ(cell.flags, today ? CELL_TODAY : 0u) << cell.day;
            EXPECT_EQ(cell.background,
                      today ? CCalendarGrid::kTodayBackground : CCalendarGrid::kNormalBackground);
            EXPECT_EQ(cell.text, today ? CCalendarGrid::kTodayText : CCalendarGrid::kNormalText);
        }
    }
    EXPECT_EQ(days, 28);
    EXPECT_EQ(grid.Cell(1, 6).day, 14);
    EXPECT_EQ(grid.KeyOf(1, 6), MakeDateKey(2009, 2, 14));

    // Another month has no today; the old cells are gone.
    grid.BuildMonth(2010, 5, SolarDate{2009, 2, 14});
    EXPECT_EQ(grid.Cell(0, 0).day, 0);
    EXPECT_EQ(grid.Cell(0, 6).day, 1);
    EXPECT_EQ(grid.Cell(1, 6).flags, 0u);
}

TEST(CCalendarGridTest, AMarkedTodayIsPaintedMarkedAndGetsItsTodayColoursBack) {
    CCalendarGrid grid;
    grid.BuildMonth(2010, 3, SolarDate{2010, 3, 18});
    const GridPos today = *CCalendarGrid::CellOfDay(18, 3, 2010);

    const CCalendarGrid::Colours marked = grid.MarkForPaint(today.row, today.column, true);
    EXPECT_EQ(marked.background, CCalendarGrid::kMarkedBackground);
    EXPECT_EQ(marked.text, CCalendarGrid::kMarkedText);
    EXPECT_EQ(grid.Cell(today.row, today.column).flags, CELL_TODAY | CELL_MARKED);

    const CCalendarGrid::Colours unmarked = grid.MarkForPaint(today.row, today.column, false);
    EXPECT_EQ(unmarked.background, CCalendarGrid::kTodayBackground);
    EXPECT_EQ(unmarked.text, CCalendarGrid::kTodayText);
    EXPECT_EQ(grid.Cell(today.row, today.column).flags, CELL_TODAY);

    const GridPos other = *CCalendarGrid::CellOfDay(19, 3, 2010);
    EXPECT_EQ(grid.MarkForPaint(other.row, other.column, false).background,
              CCalendarGrid::kNormalBackground);
}

TEST(CCalendarGridTest, ResizeSetsCellsAndGridTopFromTheWholeHeight) {
    struct Case {
        int width, height;
        int cellWidth, cellHeight, gridTop;
    };
    const Case cases[] = {
        {700, 300, 100, 43, 40},
        // The top takes 305 mod 6, so the sixth row ends 4 pixels below the client.
        {700, 305, 100, 44, 45},
        {706, 500, 100, 76, 42},
        // Lower than the bands: rows of height 0.
        {350, 30, 50, 0, 40},
    };
    for (const Case& c : cases) {
        CCalendarGrid grid;
        grid.Resize(c.width, c.height);
        EXPECT_EQ(grid.CellWidth(), c.cellWidth) << c.width << "x" << c.height;
        EXPECT_EQ(grid.CellHeight(), c.cellHeight) << c.width << "x" << c.height;
        EXPECT_EQ(grid.GridTop(), c.gridTop) << c.width << "x" << c.height;
    }
}

TEST(CCalendarGridTest, CellRectLeavesTheGridLinesAndTheLastColumnTakesTheRest) {
    CCalendarGrid grid;
    grid.Resize(706, 305);
    EXPECT_EQ(grid.CellRect(0, 0), (CellBox{0, 46, 99, 89}));
    EXPECT_EQ(grid.CellRect(2, 3), (CellBox{300, 134, 399, 177}));
    // The sixth row ends at 309; the last column reaches the client's right edge.
    EXPECT_EQ(grid.CellRect(5, 6), (CellBox{600, 266, 706, 309}));
}

TEST(CCalendarGridTest, HitCellFindsTheCellAndCapsAtTheLastRowAndColumn) {
    CCalendarGrid grid;
    grid.Resize(703, 300);  // cells 100 x 43 from y 40
    struct Case {
        int x, y;
        std::optional<GridPos> cell;
    };
    const Case cases[] = {
        {0, 39, std::nullopt},  // the weekday band
        {0, 40, GridPos{0, 0}},    {99, 82, GridPos{0, 0}}, {100, 83, GridPos{1, 1}},
        {702, 299, GridPos{5, 6}},  // past 7 x 100 and below the sixth row: capped
        {-1, 100, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.HitCell(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
    grid.Resize(700, 30);
    EXPECT_EQ(grid.HitCell(10, 40), std::nullopt);
}

TEST(CCalendarGridTest, DayFontFitsTheCell) {
    struct Case {
        int width, height, fontHeight;
    };
    const Case cases[] = {
        {350, 300, 40},  // cells 50 x 43: capped at 40
        {210, 300, 27},  // cells 30 wide: 3 pixels narrower than the cell
        {700, 100, 10},  // cells 10 high
    };
    for (const Case& c : cases) {
        CCalendarGrid grid;
        grid.Resize(c.width, c.height);
        EXPECT_EQ(grid.DayFontHeight(), c.fontHeight) << c.width << "x" << c.height;
    }
}

TEST(CCalendarGridTest, LunarTextTakesTheLowestThirdOfTallEnoughCells) {
    struct Case {
        int rectHeight;
        std::optional<LunarTextPlace> place;
    };
    const Case cases[] = {
        {42, LunarTextPlace{33, 45}},  // cell height 43: 4.5 points, 33 pixels down
        {74, LunarTextPlace{53, 95}},
        {33, LunarTextPlace{27, 30}},
        {32, std::nullopt},  // cell height 33 and below: none
        {0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCalendarGrid::LunarTextFor(c.rectHeight), c.place) << c.rectHeight;
    }
}

TEST(CCalendarGridTest, SmallCellsGetReadableLunarTextAndTheNumberMovesUp) {
    using Places = CCalendarGrid::DayCellPlaces;
    struct Case {
        int clientHeight;
        int readableLine;
        Places places;
    };
    const Case cases[] = {
        // Rows of 76: the cell's own share (10 points) is readable and stays as it is.
        {500, 14, Places{75, 40, LunarTextPlace{55, 100}}},
        // Rows of 61: the readable size fits below the cell's own place.
        {406, 10, Places{60, 40, LunarTextPlace{45, 80}}},
        // Rows of 43: the text goes to the bottom, the number into the 27 pixels above it.
        {300, 14, Places{27, 27, LunarTextPlace{27, 80}}},
        {244, 14, Places{18, 18, LunarTextPlace{18, 80}}},
        // No room for both: the number keeps the cell, as in cells too low for lunar text.
        {244, 20, Places{33, 34, std::nullopt}},
        {238, 14, Places{32, 33, std::nullopt}},
    };
    for (const Case& c : cases) {
        CCalendarGrid grid;
        grid.Resize(700, c.clientHeight);
        EXPECT_EQ(grid.PlaceDayCell(c.readableLine), c.places)
            << c.clientHeight << " with lines of " << c.readableLine;
    }
}

}  // namespace
