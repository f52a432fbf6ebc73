#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "calendar/DateKey.h"
#include "calendar/DayCell.h"
#include "calendar/SolarDate.h"

// A cell of the grid: row 0 to 5, column 0 (Sunday) to 6 (Saturday).
struct GridPos {
    int row = 0;
    int column = 0;

    bool operator==(const GridPos&) const = default;
};

// A rectangle in client pixels whose right and bottom edges lie just outside it.
struct CellBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const CellBox&) const = default;
};

// Where a cell's lunar text goes: how far below the cell's top it starts, and its size.
struct LunarTextPlace {
    int topOffset = 0;
    int tenthsOfPoint = 0;

    bool operator==(const LunarTextPlace&) const = default;
};

// The month calendar without its window: the geometry of the six-by-seven grid for a client
// size, the cells of the shown month with their today and marked flags, and hit-testing.
// Coordinates are client pixels. The layout is made for the sizes a window can have; a client
// lower than the header and weekday band gets rows of height 0, which hit nothing.
class CCalendarGrid {
public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 7;
    static constexpr int kCellCount = kRows * kColumns;
    // The navigation row across the top, then the weekday band down to the grid top.
    static constexpr int kHeaderHeight = 20;
    static constexpr int kGridTopBase = 40;
    static constexpr int kWeekdayTextTop = 23;
    static constexpr int kMaxDayFontHeight = 40;

    static constexpr ColourRef kNormalBackground = MakeColourRef(250, 252, 222);
    static constexpr ColourRef kNormalText = MakeColourRef(77, 151, 152);
    static constexpr ColourRef kTodayBackground = MakeColourRef(234, 246, 244);
    static constexpr ColourRef kTodayText = MakeColourRef(0, 0, 255);
    static constexpr ColourRef kMarkedBackground = MakeColourRef(252, 214, 214);
    static constexpr ColourRef kMarkedText = MakeColourRef(255, 0, 0);
    static constexpr ColourRef kWeekdayBand = MakeColourRef(234, 246, 244);
    // A festival's or a solar term's name under the day number keeps its own colour in every
    // state of the cell, so that it reads as a name and not as a lunar day.
    static constexpr ColourRef kFestivalText = MakeColourRef(214, 96, 0);
    static constexpr ColourRef kSolarTermText = MakeColourRef(34, 130, 34);

    // Lunar text smaller than this many tenths of a point cannot be read on a screen.
    static constexpr int kReadableLunarTenths = 80;

    struct Colours {
        ColourRef background = 0;
        ColourRef text = 0;
    };

    // How a day cell is laid out: the day number centred between the cell's top and
    // numberBottom (offsets from the cell's top) in a font of numberFontHeight, and the lunar
    // text, if any, below it.
    struct DayCellPlaces {
        int numberBottom = 0;
        int numberFontHeight = 0;
        std::optional<LunarTextPlace> lunar;

        bool operator==(const DayCellPlaces&) const = default;
    };

    // The cell of a date in its month's grid; empty when the date does not exist.
    static std::optional<GridPos> CellOfDay(int day, int month, int year);
    // The lunar text's place in a cell rectangle of this height; empty when the cell is too
    // low for text that can be read.
    static std::optional<LunarTextPlace> LunarTextFor(int cellRectHeight);

    void Resize(int clientWidth, int clientHeight);
    int ClientWidth() const { return m_clientWidth; }
    int ClientHeight() const { return m_clientHeight; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    int GridTop() const { return m_gridTop; }
    // Line height of the day-number font for the current cells.
    int DayFontHeight() const;
    // The places in the current cells. Where the cells' own share of lunar text would be too
    // small to read, the text gets the readable size at the cell's bottom and the day number
    // the room above it. readableLineHeight: the line height in pixels of the lunar text at
    // kReadableLunarTenths.
    DayCellPlaces PlaceDayCell(int readableLineHeight) const;

    CellBox CellRect(int row, int column) const;
    std::optional<GridPos> HitCell(int x, int y) const;

    // Fills the cells for the month: each day gets the normal colours, today (when it lies in
    // the month) the today colours and CELL_TODAY.
    void BuildMonth(int year, int month, std::optional<SolarDate> today);
    bool IsShown(int year, int month) const { return year == m_year && month == m_month; }
    int ShownYear() const { return m_year; }
    int ShownMonth() const { return m_month; }

    const DayCell& Cell(int row, int column) const { return m_cells[Index(row, column)]; }
    // The key of the day in a cell of the shown month.
    DateKey KeyOf(int row, int column) const;
    // Records whether the day has tasks and gives the colours to paint the cell in: a marked
    // day's colours win over today's, and a day that loses its marks gets its own back.
    Colours MarkForPaint(int row, int column, bool marked);

private:
    static int Index(int row, int column) { return row * kColumns + column; }

    std::array<DayCell, kCellCount> m_cells{};
    // No month until the first is built, so the first request always builds one.
    int m_year = 0;
    int m_month = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_gridTop = kGridTopBase;
};
