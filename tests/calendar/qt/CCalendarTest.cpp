#include "calendar/qt/CCalendar.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "LocalTimeZone.h"
#include "RatioScreens.h"
#include "ScopedSettings.h"
#include "calendar/qt/CDateHeader.h"
#include "calendar/qt/CMonthBox.h"
#include "platform/Clock.h"
#include "platform/qt/AppSettings.h"

namespace {

constexpr QRgb Rgb(int red, int green, int blue) {
    return static_cast<QRgb>(red << 16 | green << 8 | blue);
}

constexpr QRgb kNormalBackground = Rgb(250, 252, 222);
constexpr QRgb kTodayBackground = Rgb(234, 246, 244);
constexpr QRgb kMarkedBackground = Rgb(252, 214, 214);
constexpr QRgb kMarkedText = Rgb(255, 0, 0);
constexpr QRgb kTodayText = Rgb(0, 0, 255);
constexpr QRgb kGridColour = Rgb(227, 80, 227);
constexpr std::time_t kMarch18th2010Noon = 1268913600;  // UTC

// Runs with LC_ALL set to a locale, then gives the process its own locale back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) {
        if (const char* old = std::getenv("LC_ALL")) m_previous = old;
        setenv("LC_ALL", name, 1);
    }
    ~ScopedLocale() {
        if (m_previous) {
            setenv("LC_ALL", m_previous->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
        std::setlocale(LC_ALL, "");
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::optional<std::string> m_previous;
};

void Send(QWidget* target, QEvent::Type type, QPoint pos) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// An owner as the main window is: it hears of each month before the calendar shows it and
// marks the days it was told to. The calendar's client area is 700 x 300 (cells 100 x 43 from
// y 40) inside its one-pixel border. Today is 2010-03-18, a Thursday, in UTC.
class CalendarFixture {
public:
    explicit CalendarFixture(qreal ratio = 1.0) {
        m_owner.resize(720, 320);
        MoveToRatio(m_owner, ratio);
        QObject::connect(m_calendar, &CCalendar::ZCalendarDateChanged, [this](DateKey key) {
            m_told.push_back(key);
            m_shownWhenTold.push_back(m_calendar->ShownMonth());
            m_calendar->MarkedDays().clear();
            for (const int day : m_marks) {
                m_calendar->MarkedDays().emplace(
                    MakeDateKey(DateKeyYear(key), DateKeyMonth(key), day), nullptr);
            }
        });
        EXPECT_TRUE(m_calendar->CreateCalendar(QRect(0, 0, 702, 302), &m_owner));
        m_calendar->SetGridColour(MakeColourRef(227, 80, 227));
        m_calendar->SetGridLines(true);
        m_calendar->show();
        m_owner.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_owner));
        QApplication::processEvents();
    }

    CDateHeader* Header() const { return m_calendar->Header(); }
    CMonthBox* MonthBox() const { return Header()->MonthBox(); }
    QString Title() const { return Header()->ItemText(CDateHeader::kTitle); }

    // A press and release on the header at a point of its own, then the posted month change.
    void ClickHeader(QPoint pos) {
        Send(Header()->viewport(), QEvent::MouseButtonPress, pos);
        Send(Header()->viewport(), QEvent::MouseButtonRelease, pos);
        QApplication::processEvents();
    }
    void ClickItem(int item) {
        ClickHeader(QPoint(Header()->sectionViewportPosition(item) + 10, 10));
    }
    // Where the header sees the middle of the month list's row.
    QPoint RowInHeader(int row) const {
        const QPoint middle = MonthBox()->visualItemRect(MonthBox()->item(row)).center();
        return Header()->viewport()->mapFromGlobal(MonthBox()->viewport()->mapToGlobal(middle));
    }
    QImage Shown() const { return m_calendar->grab().toImage(); }
    // The colours shown along a line between two points of the client area.
    std::vector<QRgb> Along(const QImage& shown, QPoint from, QPoint to) const {
        const QPoint origin = m_calendar->ClientOrigin();
        return ColoursAlong(shown, from + origin, to + origin);
    }
    // The colour shown at a point of the client area.
    QRgb At(const QImage& shown, int x, int y) const {
        return ShownPixel(shown, QPoint(x, y) + m_calendar->ClientOrigin());
    }

    ScopedSettings m_settings;
    ScopedLocale m_locale{"C"};
    LocalTimeZone m_zone{"UTC0"};
    ManualClock m_clock{kMarch18th2010Noon};
    ScopedClock m_useClock{m_clock};
    std::set<int> m_marks;
    std::vector<DateKey> m_told;
    std::vector<int> m_shownWhenTold;
    QWidget m_owner;
    CCalendar* m_calendar = new CCalendar;
};

TEST(CCalendarTest, TheFirstMonthReachesTheOwnerBeforeTheCalendarShowsIt) {
    CalendarFixture f;
    ASSERT_EQ(f.m_told, (std::vector<DateKey>{MakeDateKey(2010, 3, 1)}));
    EXPECT_EQ(f.m_shownWhenTold, (std::vector<int>{0}));
    EXPECT_EQ(f.m_calendar->ShownYear(), 2010);
    EXPECT_EQ(f.m_calendar->ShownMonth(), 3);
    EXPECT_EQ(f.Title(), QStringLiteral("   March 2010庚寅 虎年 "));
    EXPECT_EQ(f.Header()->ItemText(CDateHeader::kToday), QStringLiteral("转到今天:2010-03-18"));
    EXPECT_FALSE(f.m_calendar->CreateCalendar(QRect(0, 0, 100, 100), &f.m_owner));
}

TEST(CCalendarTest, PressingBackInMarch2010ShowsMarch2009AndItsLunarYear) {
    CalendarFixture f;
    f.ClickItem(CDateHeader::kPrevYear);
    EXPECT_EQ(f.m_told.back(), MakeDateKey(2009, 3, 1));
    EXPECT_EQ(f.m_calendar->ShownYear(), 2009);
    EXPECT_EQ(f.Title(), QStringLiteral("   March 2009己丑 牛年 "));
    f.ClickItem(CDateHeader::kNextYear);
    f.ClickItem(CDateHeader::kNextYear);
    EXPECT_EQ(f.m_told.back(), MakeDateKey(2011, 3, 1));
}

TEST(CCalendarTest, GoingToTodayWhileTodaysMonthIsShownTellsNobody) {
    CalendarFixture f;
    f.ClickItem(CDateHeader::kToday);
    EXPECT_EQ(f.m_told.size(), 1u);
    f.ClickItem(CDateHeader::kPrevYear);
    f.ClickItem(CDateHeader::kToday);
    EXPECT_EQ(f.m_told.back(), MakeDateKey(2010, 3, 1));
    EXPECT_EQ(f.m_told.size(), 3u);
}

TEST(CCalendarTest, YearsStopAtOneAndAt9999AndTheirMonthsStillShow) {
    CalendarFixture f;
    for (const auto& [year, item] :
         {std::pair{1, CDateHeader::kPrevYear}, std::pair{9999, CDateHeader::kNextYear}}) {
        f.Header()->ShowMonth(year, 1);
        QApplication::processEvents();
        f.ClickItem(item);
        EXPECT_EQ(f.m_calendar->ShownYear(), year);
        EXPECT_EQ(f.Title(), QStringLiteral("   January %1").arg(year));
        // 0001-01-01 was a Monday, 9999-01-01 a Friday.
        const GridPos first = *CCalendarGrid::CellOfDay(1, 1, year);
        EXPECT_EQ(f.m_calendar->Grid().Cell(first.row, first.column).day, 1);
        EXPECT_EQ(first.column, year == 1 ? 1 : 5);
        EXPECT_FALSE(f.Shown().isNull());
    }
}

TEST(CCalendarTest, TheMonthListDropsAtThePressAndTheReleasePicksItsSelection) {
    CalendarFixture f;
    CMonthBox* box = f.MonthBox();
    CDateHeader* header = f.Header();
    const QPoint press(100, 10);

    // Released without moving over a list that has no selection: nothing changes.
    Send(header->viewport(), QEvent::MouseButtonPress, press);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(header->IsDropped());
    EXPECT_EQ(box->pos(), header->mapToParent(press) - QPoint(3, 3));
    Send(header->viewport(), QEvent::MouseButtonRelease, press);
    QApplication::processEvents();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(f.m_told.size(), 1u);

    // Dragged to June: the row under the pointer is selected and the release shows it.
    Send(header->viewport(), QEvent::MouseButtonPress, press);
    Send(header->viewport(), QEvent::MouseMove, f.RowInHeader(5));
    EXPECT_EQ(box->currentRow(), 5);
    Send(header->viewport(), QEvent::MouseButtonRelease, f.RowInHeader(5));
    QApplication::processEvents();
    EXPECT_EQ(f.m_told.back(), MakeDateKey(2010, 6, 1));

    // Back to March; a press and release without moving keeps June selected and shows it.
    f.ClickItem(CDateHeader::kToday);
    EXPECT_EQ(f.m_calendar->ShownMonth(), 3);
    Send(header->viewport(), QEvent::MouseButtonPress, press);
    Send(header->viewport(), QEvent::MouseButtonRelease, press);
    QApplication::processEvents();
    EXPECT_EQ(f.m_calendar->ShownMonth(), 6);

    // Dragged over May and then off the list: nothing is selected and nothing changes.
    const std::size_t told = f.m_told.size();
    Send(header->viewport(), QEvent::MouseButtonPress, press);
    Send(header->viewport(), QEvent::MouseMove, f.RowInHeader(4));
    Send(header->viewport(), QEvent::MouseMove, f.RowInHeader(11) + QPoint(0, 40));
    EXPECT_EQ(box->currentRow(), -1);
    Send(header->viewport(), QEvent::MouseButtonRelease, f.RowInHeader(11) + QPoint(0, 40));
    QApplication::processEvents();
    EXPECT_EQ(f.m_told.size(), told);
    EXPECT_EQ(f.m_calendar->ShownMonth(), 6);
}

TEST(CCalendarTest, ClicksOnDaysCallTheOwnerAndClicksElsewhereDoNot) {
    CalendarFixture f;
    std::vector<DateKey> clicks;
    std::vector<DateKey> doubleClicks;
    int user = 0;
    f.m_calendar->SetDayClickCallback(
        [&](DateKey key, void* value) {
            EXPECT_EQ(value, &user);
            clicks.push_back(key);
        },
        &user);
    f.m_calendar->SetDayDblClickCallback([&](DateKey key, void*) { doubleClicks.push_back(key); },
                                         nullptr);
    const QPoint origin = f.m_calendar->ClientOrigin();
    // 2010-03-18 is in row 2, column 4; a double click is a press, a release, then the second
    // press as a double click.
    const QPoint day18 = origin + QPoint(450, 150);
    Send(f.m_calendar, QEvent::MouseButtonPress, day18);
    Send(f.m_calendar, QEvent::MouseButtonRelease, day18);
    Send(f.m_calendar, QEvent::MouseButtonDblClick, day18);
    Send(f.m_calendar, QEvent::MouseButtonRelease, day18);
    EXPECT_EQ(clicks, (std::vector<DateKey>{MakeDateKey(2010, 3, 18)}));
    EXPECT_EQ(doubleClicks, (std::vector<DateKey>{MakeDateKey(2010, 3, 18)}));

    // The weekday band, an empty cell (row 5 of March 2010) and the right button do nothing.
    for (const QPoint pos : {origin + QPoint(450, 30), origin + QPoint(450, 280)}) {
        Send(f.m_calendar, QEvent::MouseButtonPress, pos);
        Send(f.m_calendar, QEvent::MouseButtonRelease, pos);
    }
    QMouseEvent right(QEvent::MouseButtonPress, day18, f.m_calendar->mapToGlobal(day18),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(f.m_calendar, &right);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST(CCalendarTest, MonthNamesComeFromTheUsersLocale) {
    struct Case {
        const char* locale;
        QString march;
        QString title;
    };
    const Case cases[] = {
        {"C", QStringLiteral("   March"), QStringLiteral("   March 2010庚寅 虎年 ")},
        {"zh_CN.UTF-8", QStringLiteral("   三月"), QStringLiteral("   三月 2010庚寅 虎年 ")},
    };
    for (const Case& c : cases) {
        ASSERT_NE(std::setlocale(LC_ALL, c.locale), nullptr)
            << c.locale << " is not generated: run scripts/install-deps";
        std::setlocale(LC_ALL, "");
        CalendarFixture f;
        ScopedLocale locale(c.locale);
        CCalendar calendar;
        ASSERT_TRUE(calendar.CreateCalendar(QRect(0, 0, 702, 302), &f.m_owner));
        EXPECT_EQ(calendar.Header()->MonthBox()->item(2)->text(), c.march) << c.locale;
        EXPECT_EQ(calendar.Header()->ItemText(CDateHeader::kTitle), c.title) << c.locale;
    }
}

// Painting is checked on a screen of each test ratio.
class CCalendarPaintTest : public ::testing::TestWithParam<qreal> {};

// How many shown pixels of a client rectangle pass the test.
int CountWhere(const QImage& shown, QRect client, QPoint origin,
               const std::function<bool(QRgb)>& test) {
    const qreal ratio = shown.devicePixelRatio();
    const QRect area = client.translated(origin);
    int count = 0;
    for (int y = qCeil(area.top() * ratio); y < qFloor((area.bottom() + 1) * ratio); ++y) {
        for (int x = qCeil(area.left() * ratio); x < qFloor((area.right() + 1) * ratio); ++x) {
            count += test(shown.pixel(x, y));
        }
    }
    return count;
}

// How many shown pixels of a client rectangle have the colour.
int Count(const QImage& shown, QRect client, QPoint origin, QRgb colour) {
    return CountWhere(shown, client, origin,
                      [colour](QRgb pixel) { return (pixel & 0xFFFFFF) == colour; });
}

TEST_P(CCalendarPaintTest, MarkedDaysTodayAndGridLinesHaveTheirColours) {
    CalendarFixture f(GetParam());
    f.m_marks = {5, 18};
    f.ClickItem(CDateHeader::kPrevYear);
    f.ClickItem(CDateHeader::kNextYear);
    ASSERT_EQ(f.m_calendar->ShownMonth(), 3);
    const QPoint origin = f.m_calendar->ClientOrigin();

    QImage shown = f.Shown();
    // Day 5 (row 0, column 5) is marked: its fill and red text.
    const QRect day5(500, 41, 99, 42);
    EXPECT_EQ(f.At(shown, 503, 44), kMarkedBackground);
    EXPECT_GT(Count(shown, day5, origin, kMarkedText), 20);
    // Day 18 (row 2, column 4) is today and marked: marked wins and today stays flagged.
    const QRect day18(400, 127, 99, 42);
    EXPECT_EQ(f.At(shown, 403, 130), kMarkedBackground);
    EXPECT_GT(Count(shown, day18, origin, kMarkedText), 20);
    EXPECT_EQ(f.m_calendar->Grid().Cell(2, 4).flags, CELL_TODAY | CELL_MARKED);
    // Day 6 is plain; the weekday band lies under the header.
    EXPECT_EQ(f.At(shown, 603, 44), kNormalBackground);
    EXPECT_EQ(f.At(shown, 2, 30), kTodayBackground);
    // Grid lines in the owner's colour between rows and between columns, with nothing else
    // where they meet the cells.
    EXPECT_EQ(f.Along(shown, {405, 75}, {405, 90}),
              (std::vector<QRgb>{kNormalBackground, kGridColour, kNormalBackground}));
    EXPECT_EQ(f.Along(shown, {90, 150}, {108, 150}),
              (std::vector<QRgb>{kNormalBackground, kGridColour, kNormalBackground}));

    // The owner takes today's tasks away: today's colours come back at the next paint.
    f.m_calendar->MarkedDays().erase(MakeDateKey(2010, 3, 18));
    shown = f.Shown();
    EXPECT_EQ(f.At(shown, 403, 130), kTodayBackground);
    EXPECT_GT(Count(shown, day18, origin, kTodayText), 20);
    EXPECT_EQ(Count(shown, day18, origin, kMarkedText), 0);
    EXPECT_EQ(f.m_calendar->Grid().Cell(2, 4).flags, CELL_TODAY);

    // Without grid lines the cells meet.
    f.m_calendar->SetGridLines(false);
    shown = f.Shown();
    EXPECT_EQ(f.Along(shown, {405, 75}, {405, 90}), (std::vector<QRgb>{kNormalBackground}));
}

// How many shown pixels of a client rectangle the text of a festival (orange) or a solar term
// (green) has tinted, whatever the smoothing of its edges: the background, the normal teal text
// and the red of a marked day give neither tint.
int CountTinted(const QImage& shown, QRect client, QPoint origin, bool festival) {
    return CountWhere(shown, client, origin, [festival](QRgb pixel) {
        const int red = qRed(pixel), green = qGreen(pixel), blue = qBlue(pixel);
        return festival ? red - blue > 80 && green - blue > 40
                        : green - red > 30 && green - blue > 40;
    });
}

// March 2010 in cells of 100 x 43 from y 40: 妇女节 on Monday the 8th, 龙抬头 (lunar 2/2) on
// Wednesday the 17th, 惊蛰 on Saturday the 6th; the 9th is a plain day.
TEST_P(CCalendarPaintTest, FestivalsAndTermsShowInTheirOwnColoursUntilTurnedOff) {
    CalendarFixture f(GetParam());
    ASSERT_TRUE(f.m_calendar->Festivals());
    const QPoint origin = f.m_calendar->ClientOrigin();
    const QRect day6(600, 41, 99, 42);
    const QRect day8(100, 84, 99, 42);
    const QRect day9(200, 84, 99, 42);
    const QRect day17(300, 127, 99, 42);

    QImage shown = f.Shown();
    EXPECT_GT(CountTinted(shown, day8, origin, true), 5);
    EXPECT_GT(CountTinted(shown, day17, origin, true), 5);
    EXPECT_GT(CountTinted(shown, day6, origin, false), 5);
    EXPECT_EQ(CountTinted(shown, day9, origin, true), 0);
    EXPECT_EQ(CountTinted(shown, day9, origin, false), 0);
    // A festival on a day with tasks keeps its colour; the day number turns red.
    f.m_calendar->MarkedDays().emplace(MakeDateKey(2010, 3, 8), nullptr);
    shown = f.Shown();
    EXPECT_GT(CountTinted(shown, day8, origin, true), 5);
    EXPECT_GT(Count(shown, day8, origin, kMarkedText), 5);

    f.m_calendar->SetFestivals(false);
    shown = f.Shown();
    for (const QRect& day : {day6, day8, day17}) {
        EXPECT_EQ(CountTinted(shown, day, origin, true), 0);
        EXPECT_EQ(CountTinted(shown, day, origin, false), 0);
    }
}

TEST(CCalendarTest, TheCalendarFestivalsSettingTurnsThemOff) {
    const ScopedSettings settings;
    EXPECT_TRUE(CCalendar().Festivals());
    AppSettings().setValue(QStringLiteral("CalendarFestivals"), false);
    EXPECT_FALSE(CCalendar().Festivals());
    AppSettings().setValue(QStringLiteral("CalendarFestivals"), true);
    EXPECT_TRUE(CCalendar().Festivals());
}

TEST_P(CCalendarPaintTest, TheHeaderDarkensRowByRowAndMeetsTheBorderAndTheBandWithoutSeams) {
    CalendarFixture f(GetParam());
    // Row by row in the header's own picture: from (147, 193, 240) down by 1 a row.
    const QImage header = f.Header()->grab().toImage();
    for (int row = 0; row < CDateHeader::kHeight; ++row) {
        EXPECT_EQ(ShownPixel(header, {5, row}), Rgb(147 - row, 193 - row, 240 - row)) << row;
    }
    EXPECT_EQ(ShownPixel(header, {5, 19}), Rgb(128, 174, 221));

    // In the calendar: from the border through the header's rows into the grid line and the
    // weekday band, only those colours, in that order.
    const QImage shown = f.Shown();
    const std::vector<QRgb> down = ColoursAlong(shown, {6, 0}, {6, 30});
    ASSERT_GE(down.size(), 4u);
    EXPECT_EQ(down.front(), Rgb(0, 0, 0));
    EXPECT_EQ(down[1], Rgb(147, 193, 240));
    EXPECT_EQ(down[down.size() - 2], kGridColour);
    EXPECT_EQ(down.back(), kTodayBackground);
    for (std::size_t i = 1; i + 2 < down.size(); ++i) {
        const int row = 240 - static_cast<int>(down[i] & 0xFF);
        EXPECT_EQ(down[i], Rgb(147 - row, 193 - row, 240 - row)) << i;
    }
    // From the left border into the empty first cell.
    EXPECT_EQ(ColoursAlong(shown, {0, 60}, {6, 60}),
              (std::vector<QRgb>{Rgb(0, 0, 0), kNormalBackground}));

    // Out to the owner on the right and at the bottom, where the calendar's edge lies inside a
    // device pixel at 1.25: the header and the cells meet the border, and the border the
    // owner, with nothing between.
    const QImage whole = f.m_owner.grab().toImage();
    const QRgb owner = f.m_owner.palette().color(QPalette::Window).rgb() & 0xFFFFFF;
    // (Which of the header's top rows a point shows depends on where the header's own edge
    // falls at the ratio.)
    const std::vector<QRgb> right = ColoursAlong(whole, {695, 3}, {715, 3});
    ASSERT_EQ(right.size(), 3u);
    const int row = 240 - static_cast<int>(right[0] & 0xFF);
    EXPECT_EQ(right[0], Rgb(147 - row, 193 - row, 240 - row));
    EXPECT_EQ(right[1], Rgb(0, 0, 0));
    EXPECT_EQ(right[2], owner);
    EXPECT_EQ(ColoursAlong(whole, {691, 201}, {715, 201}),
              (std::vector<QRgb>{kNormalBackground, Rgb(0, 0, 0), owner}));
    EXPECT_EQ(ColoursAlong(whole, {651, 291}, {651, 315}),
              (std::vector<QRgb>{kNormalBackground, Rgb(0, 0, 0), owner}));
}

TEST_P(CCalendarPaintTest, TheCalendarFillsItsClientToTheLastDevicePixel) {
    CalendarFixture f(GetParam());
    // A size whose device size at a fractional ratio is no whole number.
    f.m_calendar->resize(603, 407);
    const QImage shown = f.Shown();
    const qreal ratio = shown.devicePixelRatio();
    const QRect client = f.m_calendar->contentsRect();
    // The last device row and column inside the border are painted: below the sixth row and
    // right of the last column lies the plain background.
    const int y = qFloor((client.bottom() + 1) * ratio) - 1;
    const int x = qFloor((client.right() + 1) * ratio) - 1;
    EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, kNormalBackground);
}

TEST_P(CCalendarPaintTest, ASunkenEdgeLiesOutsideTheBorderAndTheDaysKeepTheirPlaces) {
    CalendarFixture f(GetParam());
    const QRect client = f.m_calendar->contentsRect();
    f.m_calendar->SetStaticEdge(true);
    // The client gives one pixel on each side to the edge.
    EXPECT_EQ(f.m_calendar->contentsRect(), client.adjusted(1, 1, -1, -1));
    const QImage shown = f.Shown();
    const QColor dark = f.m_calendar->palette().color(QPalette::Dark);
    const QColor light = f.m_calendar->palette().color(QPalette::Light);
    EXPECT_EQ(shown.pixel(0, 0), dark.rgb());
    // The last device pixel wholly inside the calendar, at a fractional ratio too.
    const qreal ratio = shown.devicePixelRatio();
    const QSize size = f.m_calendar->size();
    EXPECT_EQ(shown.pixel(qFloor(size.width() * ratio) - 1, qFloor(size.height() * ratio) - 1),
              light.rgb());
    // The 18th is still where the grid says, for a click and for the picture.
    std::vector<DateKey> clicks;
    f.m_calendar->SetDayClickCallback([&](DateKey key, void*) { clicks.push_back(key); }, nullptr);
    const QPoint day18 = f.m_calendar->ClientOrigin() + QPoint(450, 150);
    Send(f.m_calendar, QEvent::MouseButtonPress, day18);
    Send(f.m_calendar, QEvent::MouseButtonRelease, day18);
    EXPECT_EQ(clicks, (std::vector<DateKey>{MakeDateKey(2010, 3, 18)}));
    EXPECT_EQ(f.At(shown, 410, 48), kNormalBackground);
}

INSTANTIATE_TEST_SUITE_P(Ratios, CCalendarPaintTest, ::testing::ValuesIn(kTestRatios), RatioName);

}  // namespace
