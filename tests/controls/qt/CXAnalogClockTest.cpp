#include "controls/qt/CXAnalogClock.h"

#include <gtest/gtest.h>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <ctime>
#include <memory>

#include "LocalTimeZone.h"
#include "RatioScreens.h"
#include "controls/qt/CPPDrawManager.h"
#include "controls/qt/ClockFaceArt.h"
#include "controls/qt/PixelBufferImage.h"
#include "platform/Clock.h"

namespace {

constexpr ColourRef kMagenta = 0xFF00FF;
constexpr ColourRef kGreen = 0x00FF00;
constexpr ColourRef kWhite = 0xFFFFFF;

std::time_t TodayAt(int hour, int minute, int second) {
    std::tm parts{};
    parts.tm_year = 2026 - 1900;
    parts.tm_mon = 11;
    parts.tm_mday = 15;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return timegm(&parts);
}

class PaintCounter : public QObject {
public:
    explicit PaintCounter(int& paints) : m_paints(paints) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++m_paints;
        return false;
    }

private:
    int& m_paints;
};

class AnalogClockTest : public ::testing::Test {
protected:
    AnalogClockTest() : m_zone("UTC0"), m_clock(TodayAt(10, 8, 37)), m_inForce(m_clock) {}

    // Set up as the main window sets its clock.
    static void UseOurPictures(CXAnalogClock& clock) {
        clock.UseFaceImages(CXAnalogClock::kFacePicture, CXAnalogClock::kDateBoxPicture);
        clock.SetTransparentColour(kMagenta);
    }

    static QImage Face() { return QImage(QStringLiteral(":/clock/ClockFace.png")); }

    LocalTimeZone m_zone;
    ManualClock m_clock;
    ScopedClock m_inForce;
};

TEST_F(AnalogClockTest, OurPicturesHaveTheirSizesAndATransparentCorner) {
    CXAnalogClock clock;
    UseOurPictures(clock);
    ASSERT_TRUE(clock.FaceLoaded());
    ASSERT_TRUE(clock.DateBoxLoaded());
    EXPECT_EQ(clock.FaceSize(), QSize(88, 105));
    EXPECT_EQ(clock.sizeHint(), QSize(88, 105));
    EXPECT_EQ(QImage(QStringLiteral(":/clock/ClockDateBox.png")).size(), QSize(18, 14));
    EXPECT_EQ(Face().pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_EQ(Face().pixel(44, 40), qRgb(255, 255, 255));  // the dial
}

TEST(ClockFaceArtTest, TheResourcesAreTheDrawingsAtScaleOne) {
    EXPECT_EQ(QImage(QStringLiteral(":/clock/ClockFace.png")).convertToFormat(QImage::Format_RGB32),
              DrawClockFace());
    EXPECT_EQ(
        QImage(QStringLiteral(":/clock/ClockDateBox.png")).convertToFormat(QImage::Format_RGB32),
        DrawClockDateBox());
    EXPECT_EQ(DrawClockFace(1.5).size(), QSize(132, 158));
}

TEST_F(AnalogClockTest, NothingIsDrawnUntilBothPictureNumbersAreSet) {
    struct Case {
        int face, dateBox;
    };
    for (const Case c : {Case{0, 0}, Case{136, 0}, Case{0, 137}, Case{136, 137}}) {
        SCOPED_TRACE(testing::Message() << c.face << ", " << c.dateBox);
        CXAnalogClock clock;
        clock.resize(88, 105);
        clock.UseFaceImages(c.face, c.dateBox);
        const bool chosen = c.face != 0 && c.dateBox != 0;
        EXPECT_EQ(clock.RenderClock(1).isNull(), !chosen);
        EXPECT_EQ(clock.testAttribute(Qt::WA_OpaquePaintEvent), chosen);

        QImage target(88, 105, QImage::Format_RGB32);
        target.fill(Qt::blue);
        clock.render(&target, QPoint(), QRegion(), QWidget::RenderFlags());
        int blue = 0;
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) blue += target.pixel(x, y) == qRgb(0, 0, 255);
        }
        EXPECT_EQ(blue == 88 * 105, !chosen);
    }
}

// At a pixel ratio of 1 a paint is exactly: the background, the face without its magenta
// pixels at (0, 0), and the hands drawn over what that leaves.
TEST_F(AnalogClockTest, AtRatioOneThePaintIsTheFaceAndTheHandsPixelForPixel) {
    for (QSize size : {QSize(88, 105), QSize(130, 120)}) {
        SCOPED_TRACE(size.width());
        CXAnalogClock clock;
        UseOurPictures(clock);
        clock.SetBackgroundColour(kGreen);
        clock.resize(size);

        PixelBuffer expected(size.width(), size.height(), kGreen);
        const QImage face = Face();
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                if (face.pixel(x, y) != qRgb(255, 0, 255))
                    expected.Set(x, y, CPPDrawManager::FromQColor(face.pixelColor(x, y)));
            }
        }
        ClockHands(88, 105).Draw(expected, 10, 8, 37, ClockHands::Colours(), true);

        const QImage painted = clock.RenderClock(1);
        ASSERT_EQ(painted.size(), size);
        EXPECT_EQ(painted.convertToFormat(QImage::Format_RGB32), ToImage(expected));
        EXPECT_EQ(painted.pixel(0, 0), qRgb(0, 255, 0));
        EXPECT_EQ(painted.pixel(size.width() - 1, size.height() - 1), qRgb(0, 255, 0));
    }
}

TEST_F(AnalogClockTest, TheSecondHandShowsItsOwnColourAndCanBeHidden) {
    CXAnalogClock clock;
    UseOurPictures(clock);
    clock.resize(88, 105);
    auto count = [&clock] {
        const QImage image = clock.RenderClock(1);
        int found = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) found += image.pixel(x, y) == qRgb(254, 80, 90);
        }
        return found;
    };
    EXPECT_GE(count(), 4);  // both lines' end points are drawn solid
    clock.SetShowSeconds(false);
    EXPECT_EQ(count(), 0);
}

// At 150 % the image has the screen's own pixels, the face is drawn afresh at that size with
// no trace of its magenta, and the hands are drawn at that density.
TEST_F(AnalogClockTest, AtOneAndAHalfTheClockIsDrawnInTheScreensPixels) {
    m_clock.Set(TodayAt(3, 0, 0));
    CXAnalogClock clock;
    UseOurPictures(clock);
    clock.SetBackgroundColour(kWhite);
    clock.SetShowSeconds(false);
    clock.resize(88, 105);

    const QImage painted = clock.RenderClock(1.5);
    ASSERT_EQ(painted.size(), QSize(132, 158));
    EXPECT_EQ(painted.devicePixelRatio(), 1.5);
    EXPECT_EQ(painted.pixel(0, 0), qRgb(255, 255, 255));
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QRgb pixel = painted.pixel(x, y);
            ASSERT_FALSE(qRed(pixel) > qGreen(pixel) + 24 && qBlue(pixel) > qGreen(pixel) + 24)
                << "magenta fringe at " << x << ", " << y;
        }
    }
    const QRgb hand = qRgb(0x6B, 0xD2, 0xFF);
    for (int y = 20; y <= 71; ++y) EXPECT_EQ(painted.pixel(65, y), hand) << y;
    for (int x = 73; x <= 108; ++x) EXPECT_EQ(painted.pixel(x, 78), hand) << x;
    // The same clock at ratio 1 still paints the small picture exactly.
    EXPECT_EQ(clock.RenderClock(1).size(), QSize(88, 105));
}

// A clock larger than its face, at an odd place in a red parent, on a screen of each test ratio.
class AnalogClockAtRatio : public ::testing::TestWithParam<qreal> {
protected:
    static constexpr QRgb kParentColour = 0xC80000;

    AnalogClockAtRatio() : m_zone("UTC0"), m_time(TodayAt(10, 8, 37)), m_inForce(m_time) {
        QPalette palette = m_parent.palette();
        palette.setColor(QPalette::Window, QColor(kParentColour));
        m_parent.setPalette(palette);
        m_parent.setAutoFillBackground(true);
        m_parent.resize(151, 141);
        m_clock.setParent(&m_parent);
        m_clock.UseFaceImages(CXAnalogClock::kFacePicture, CXAnalogClock::kDateBoxPicture);
        m_clock.SetTransparentColour(kMagenta);
        m_clock.SetBackgroundColour(kGreen);
        m_clock.setGeometry(7, 9, 123, 117);
        MoveToRatio(m_parent, GetParam());
        m_parent.show();
    }

    LocalTimeZone m_zone;
    ManualClock m_time;
    ScopedClock m_inForce;
    QWidget m_parent;
    CXAnalogClock m_clock;
};

TEST_P(AnalogClockAtRatio, ThePaintFillsTheClockExactlyInTheScreensPixels) {
    ASSERT_EQ(m_parent.screen(), TestScreen(GetParam()));
    ASSERT_EQ(m_clock.devicePixelRatioF(), GetParam());
    // Shown as painted, device pixel for device pixel: nothing is scaled on the way. (At 1.25
    // the painted image has a row more than the clock covers, which is cut off.)
    const QImage grabbed = m_clock.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage painted = m_clock.RenderClock(GetParam());
    EXPECT_EQ(grabbed, painted.copy(grabbed.rect()).convertToFormat(QImage::Format_RGB32));
    // The background beyond the face reaches the clock's edges, with no seam before the parent.
    const QImage shown = m_parent.grab().toImage();
    const QRect place = m_clock.geometry();
    const std::vector<QRgb> expected{0x00FF00, kParentColour};
    const QPoint right(place.left() + 110, place.top() + 60);
    const QPoint below(place.left() + 60, place.top() + 112);
    EXPECT_EQ(ColoursAlong(shown, right, {place.right() + 3, right.y()}), expected);
    EXPECT_EQ(ColoursAlong(shown, below, {below.x(), place.bottom() + 3}), expected);
}

INSTANTIATE_TEST_SUITE_P(Ratios, AnalogClockAtRatio, ::testing::ValuesIn(kTestRatios), RatioName);

TEST_F(AnalogClockTest, TheTickRunsWhileShownAndStopsWithTheClock) {
    QWidget window;
    window.resize(200, 200);
    QPointer<CXAnalogClock> clock = new CXAnalogClock(&window);
    UseOurPictures(*clock);
    clock->resize(88, 105);

    clock->StartTick();
    EXPECT_TRUE(clock->IsTicking());
    EXPECT_FALSE(clock->TickArmed());  // nothing to show yet
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(clock->TickArmed());
    clock->hide();
    EXPECT_FALSE(clock->TickArmed());
    clock->show();
    EXPECT_TRUE(clock->TickArmed());
    clock->StopTick();
    EXPECT_FALSE(clock->TickArmed());

    // Each tick repaints, and nothing else does while the clock stands still.
    int paints = 0;
    PaintCounter counter(paints);
    clock->installEventFilter(&counter);
    clock->StartTick();
    ASSERT_TRUE(QTest::qWaitFor([&paints] { return paints > 0; }, 1000));  // asked for by starting
    const int afterStart = paints;
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints > afterStart; }, 2000));
    EXPECT_TRUE(clock->TickArmed());
    clock->removeEventFilter(&counter);

    delete clock.data();
    // Nothing of the clock may run once it is gone; a tick left behind would fire here.
    QTest::qWait(1100);
    EXPECT_TRUE(clock.isNull());
}

}  // namespace
