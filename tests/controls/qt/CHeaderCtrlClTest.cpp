#include "controls/qt/CHeaderCtrlCl.h"

#include <gtest/gtest.h>
#include <QTest>

#include "RatioScreens.h"

namespace {

constexpr QRgb Rgb(int red, int green, int blue) {
    return static_cast<QRgb>(red << 16 | green << 8 | blue);
}

// A header whose attributes the test sets, as a derived class does.
class TestHeader : public CHeaderCtrlCl {
public:
    void Set(Rgb start, int step, const QString& alignment, const QStringList& texts) {
        m_gradientStart = start;
        m_gradientStep = step;
        m_alignment = alignment;
        m_textList = texts;
        viewport()->update();
    }
    void SetHeightFactor(float factor) { m_heightFactor = factor; }
};

// Every case runs on a screen of each test ratio. Items of 60 and 50 pixels in a header 201
// wide (a width whose device size at 1.25 is no whole number) and 30 high.
class CHeaderCtrlClTest : public ::testing::TestWithParam<qreal> {
protected:
    void SetUp() override {
        m_header.InsertItem(0, 60, QStringLiteral("a"));
        m_header.InsertItem(1, 50, QStringLiteral("b"));
        m_header.resize(201, 30);
        MoveToRatio(m_header, GetParam());
        m_header.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_header));
    }

    QImage Shown() { return m_header.grab().toImage(); }

    // The area covered by the device pixels in the logical columns [from, to) that are not
    // the background colour, in logical units.
    QRectF InkBox(const QImage& shown, int from, int to, QRgb background) {
        const qreal ratio = shown.devicePixelRatio();
        QRect box;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = qCeil(from * ratio); x < qFloor(to * ratio); ++x) {
                if ((shown.pixel(x, y) & 0xFFFFFF) != background) box |= QRect(x, y, 1, 1);
            }
        }
        if (box.isEmpty()) return {};
        return QRectF(box.left() / ratio, box.top() / ratio, box.width() / ratio,
                      box.height() / ratio);
    }

    TestHeader m_header;
};

TEST_P(CHeaderCtrlClTest, EachRowIsDarkerByTheStepUntilEveryChannelIsZero) {
    m_header.Set({171, 199, 235}, 8, QStringLiteral("11"), {QString(), QString()});
    const QImage shown = Shown();
    const QRgb button = m_header.palette().color(QPalette::Button).rgb() & 0xFFFFFF;
    struct Case {
        int row;
        QRgb colour;
    };
    // The top row is the first: its 23rd is (0, 23, 59), then each drops by 8 to 0.
    const Case cases[] = {{0, Rgb(171, 199, 235)}, {1, Rgb(163, 191, 227)}, {22, Rgb(0, 23, 59)},
                          {23, Rgb(0, 15, 51)},    {24, Rgb(0, 7, 43)},     {29, Rgb(0, 0, 3)}};
    for (const Case& c : cases) {
        // In both items, and right of the last one.
        for (const int x : {1, 59, 61, 109, 111, 200}) {
            EXPECT_EQ(ShownPixel(shown, {x, c.row}), c.colour) << "row " << c.row << " x " << x;
        }
    }
    // The first column of each item, and the last item's right edge, stay unpainted.
    for (const int x : {0, 60, 110}) {
        EXPECT_EQ(ShownPixel(shown, {x, 5}), button) << x;
    }
    // No seam: the last device column and row are painted.
    EXPECT_EQ(shown.pixel(shown.width() - 1, 0) & 0xFFFFFF, Rgb(171, 199, 235));
    EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1) & 0xFFFFFF, Rgb(0, 0, 3));
}

TEST_P(CHeaderCtrlClTest, CaptionsKeepThreePixelsFromTheEdgeTheyAreAlignedTo) {
    // A flat gradient, so every other colour is caption ink.
    const QRgb flat = Rgb(147, 193, 240);
    m_header.Set({147, 193, 240}, 0, QStringLiteral("02"), {"WW", "WW"});
    const QImage shown = Shown();

    // Smoothing may reach one device pixel past the glyph's own edge.
    const qreal bleed = 1 / GetParam();
    const QRectF left = InkBox(shown, 1, 60, flat);
    ASSERT_FALSE(left.isEmpty());
    EXPECT_GE(left.left(), 3 - bleed);
    EXPECT_LE(left.left(), 5);

    const QRectF right = InkBox(shown, 61, 110, flat);
    ASSERT_FALSE(right.isEmpty());
    EXPECT_LE(right.right(), 110 - 3 + bleed);
    EXPECT_GE(right.right(), 110 - 5);

    // Centred vertically by the font's line height: about as much room above as below.
    EXPECT_NEAR(left.top(), 30 - left.bottom(), 6);
}

TEST_P(CHeaderCtrlClTest, MissingAlignmentOrTextCentresOrLeavesTheItemBlank) {
    const QRgb flat = Rgb(100, 100, 100);
    m_header.InsertItem(2, 60, QStringLiteral("c"));
    m_header.Set({100, 100, 100}, 0, QString(), {QString(), QStringLiteral("i")});
    const QImage shown = Shown();
    EXPECT_TRUE(InkBox(shown, 1, 60, flat).isEmpty());
    const QRectF centred = InkBox(shown, 61, 110, flat);
    ASSERT_FALSE(centred.isEmpty());
    EXPECT_NEAR(centred.center().x(), 85.5, 2);
    EXPECT_TRUE(InkBox(shown, 111, 170, flat).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ratios, CHeaderCtrlClTest, ::testing::ValuesIn(kTestRatios), RatioName);

TEST(CHeaderCtrlClLayoutTest, TheHeightFactorScalesTheUsualHeight) {
    TestHeader header;
    header.InsertItem(0, 60, QStringLiteral("a"));
    const int usual = header.QHeaderView::sizeHint().height();
    ASSERT_GT(usual, 0);
    EXPECT_EQ(header.sizeHint().height(), usual);
    header.SetHeightFactor(1.5f);
    EXPECT_EQ(header.sizeHint().height(), static_cast<int>(usual * 1.5f));
}

}  // namespace
