/*
 * Drives the tree control through synthetic mouse and wheel events and checks it by its painted
 * pixels, content height and scroll bar. The fixture's tests run once for each test screen ratio;
 * positions are given in logical pixels and turned into device pixels when an image is read.
 * Changes to nodes or folding are followed by Shown, which repaints at once, before heights or the
 * scroll bar are read. A separate test compares the text measure used for layout with Qt's own
 * font metrics, because wrapping is right only if the two agree.
 */
#include "calendar/qt/CStaticTreeCtrl.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

#include "RatioScreens.h"
#include "calendar/qt/TreeFontMeasure.h"
#include "controls/qt/CPPDrawManager.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr ColourRef kGreen = MakeColourRef(30, 211, 120);

// The alpha byte is masked off so that the result compares with the plain constants above and with
// masked pixels.
QRgb Rgb(ColourRef colour) {
    return CPPDrawManager::ToQColor(colour).rgb() & 0xFFFFFF;
}

// Sums the differences of the three channels, which tolerates slightly blended glyph pixels.
// Against (30, 211, 120), the colour (40, 200, 130) differs by 10 + 11 + 10 = 31 and is near; (50,
// 211, 140) differs by 40 and is not.
bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b)) <
           40;
}

// Every case runs on a screen of each test ratio.
class CStaticTreeCtrlTest : public ::testing::TestWithParam<qreal> {
protected:
    void SetUp() override {
        m_tree.resize(kWidth, kHeight);
        MoveToRatio(m_tree, GetParam());
        m_tree.SetTextFont(12, true, false, QStringLiteral("宋体"));
        m_tree.show();
        // Read last, because the line height depends on the font set above; the tests build their
        // row positions from it.
        m_line = m_tree.LineHeight();
    }

    QImage Shown() {
        m_tree.RepaintNow();
        return m_tree.viewport()->grab().toImage();
    }
    // Whether any device pixel of the client rectangle shows a colour near this one.
    bool ShowsColourIn(const QImage& shown, QRect area, QRgb colour) {
        // The area is logical and is widened outwards to whole device pixels. QRect::bottom is the
        // last row inside, hence the + 1: at a ratio of 1.5, top 4 and height 14 give device rows
        // 6 to 26. The area must lie inside the viewport.
        const qreal ratio = shown.devicePixelRatio();
        for (int y = qFloor(area.top() * ratio); y < qCeil((area.bottom() + 1) * ratio); ++y) {
            for (int x = qFloor(area.left() * ratio); x < qCeil((area.right() + 1) * ratio); ++x) {
                if (Near(shown.pixel(x, y) & 0xFFFFFF, colour)) return true;
            }
        }
        return false;
    }
    void Click(QPoint at) {
        // Only a release is sent, with no press before it, so folding has to respond to the
        // release alone.
        QMouseEvent release(QEvent::MouseButtonRelease, at, m_tree.viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_tree.viewport(), &release);
    }
    void Wheel(QPoint delta, QWidget* over = nullptr) {
        QWidget* target = over ? over : m_tree.viewport();
        // The pixel delta is left empty and the turn is passed as the angle delta, where 120 is
        // one notch of an ordinary wheel.
        QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), delta,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }

    CStaticTreeCtrl m_tree;
    int m_line = 0;
};

TEST_P(CStaticTreeCtrlTest, WithNoNodesOnlyTheBackgroundAndTheBlackFrameShow) {
    QImage shown = Shown();
    EXPECT_EQ(m_tree.ContentHeight(), 0);
    EXPECT_FALSE(m_tree.verticalScrollBar()->isVisible());
    for (const QPoint corner : {QPoint(0, 0), QPoint(kWidth - 1, 0), QPoint(0, kHeight - 1),
                                QPoint(kWidth - 1, kHeight - 1), QPoint(kWidth / 2, 0)}) {
        EXPECT_EQ(ShownPixel(shown, corner), kBlack) << corner.x() << "," << corner.y();
    }
    // One pixel in from the corners is already background, so the frame is exactly one pixel wide
    // there.
    EXPECT_EQ(ShownPixel(shown, {1, 1}), kWhite);
    EXPECT_EQ(ShownPixel(shown, {kWidth - 2, kHeight - 2}), kWhite);

    // A picture is stretched over the whole client area.
    QImage picture(32, 30, QImage::Format_RGB32);
    picture.fill(QColor(228, 243, 254));
    m_tree.SetBackgroundImage(picture);
    shown = Shown();
    EXPECT_EQ(ShownPixel(shown, {1, 1}), 0xE4F3FEu);
    EXPECT_EQ(ShownPixel(shown, {kWidth - 2, kHeight - 2}), 0xE4F3FEu);
}

TEST_P(CStaticTreeCtrlTest, NodesShowInTheirColoursWithLinesAndMarkers) {
    CTreeNode* parent = m_tree.PrependNode(nullptr, QStringLiteral("父节点"));
    // Prepending puts a node in front of its siblings, so they are made in reverse: "second"
    // first, then "first".
    m_tree.PrependNode(parent, QStringLiteral("second"));
    m_tree.PrependNode(parent, QStringLiteral("first"))->SetColour(kGreen);
    m_tree.SetLineColour(MakeColourRef(255, 0, 0));
    const QImage shown = Shown();
    const int half = m_line / 2;
    // Content begins 4 pixels below the top edge, with one line for each of these short nodes.
    const int rows[] = {4, 4 + m_line, 4 + 2 * m_line};  // the tops of the three nodes

    // Each level indents by 16 pixels: text starts at x = 16 for the parent and x = 32 for its
    // children, and the marker centres lie at 10 and 26.
    EXPECT_TRUE(
        ShowsColourIn(shown, {16, rows[0], 60, m_line}, Rgb(CStaticTreeCtrl::kDefaultTextColour)));
    EXPECT_TRUE(ShowsColourIn(shown, {32, rows[1], 60, m_line}, Rgb(kGreen)));
    EXPECT_FALSE(
        ShowsColourIn(shown, {32, rows[1], 60, m_line}, Rgb(CStaticTreeCtrl::kDefaultTextColour)));
    // The parent's marker is solid; the children's are hollow; the join runs at x = 10.
    EXPECT_EQ(ShownPixel(shown, {10, rows[0] + half}), 0xFF0000u);
    EXPECT_EQ(ShownPixel(shown, {26, rows[1] + half}), kWhite);
    // Two pixels left of the hollow centre lies the child's marker outline, which takes the line
    // colour.
    EXPECT_EQ(ShownPixel(shown, {24, rows[1] + half}), 0xFF0000u);
    EXPECT_EQ(ShownPixel(shown, {10, rows[1]}), 0xFF0000u);
    EXPECT_EQ(ShownPixel(shown, {10, rows[2] + half}), 0xFF0000u);
    EXPECT_EQ(ShownPixel(shown, {10, rows[2] + half + 2}), kWhite);  // the join ends there
    EXPECT_EQ(ShownPixel(shown, {18, rows[1] + half}), 0xFF0000u);   // the child's branch

    m_tree.SetShowLines(false);
    // The same point was red as part of the join a moment ago.
    EXPECT_EQ(ShownPixel(Shown(), {10, rows[1]}), kWhite);
}

TEST_P(CStaticTreeCtrlTest, WrappedTextStaysInsideTheRightMargin) {
    // The layout's measure must agree with the drawing, or the ends of lines spill over.
    m_tree.PrependNode(nullptr, QStringLiteral("[提醒]:下午三点到三楼会议室开项目进度会，请带上"
                                               "笔记本电脑 and the weekly report WWW MMM\r\n"));
    const QImage shown = Shown();
    // There is a single node, so the content height divided by the line height is its number of
    // wrapped lines.
    const int lines = m_tree.ContentHeight() / m_line;
    EXPECT_GE(lines, 3);
    // Covers columns 196 to 198: right of the text's limit but short of the black frame in column
    // 199.
    const QRect margin(kWidth - 4, 4, 3, lines * m_line);
    EXPECT_FALSE(ShowsColourIn(shown, margin, Rgb(CStaticTreeCtrl::kDefaultTextColour)));
    // The last line is not empty: the closing line break hangs at the end of the one before.
    EXPECT_TRUE(ShowsColourIn(shown, {16, 4 + (lines - 1) * m_line, 60, m_line},
                              Rgb(CStaticTreeCtrl::kDefaultTextColour)));
}

TEST_P(CStaticTreeCtrlTest, AClickFoldsAndUnfoldsANode) {
    CTreeNode* parent = m_tree.PrependNode(nullptr, QStringLiteral("parent"));
    CTreeNode* leaf = m_tree.PrependNode(parent, QStringLiteral("child"));
    Shown();
    ASSERT_EQ(m_tree.ContentHeight(), 2 * m_line);

    // The first row starts at y = 4 and its text at x = 16, so this point is on the parent's text.
    Click({20, 6});
    Shown();
    EXPECT_FALSE(parent->IsExpanded());
    EXPECT_EQ(m_tree.ContentHeight(), m_line);
    Click({20, 6});
    Shown();
    EXPECT_EQ(m_tree.ContentHeight(), 2 * m_line);
    // A leaf flips its flag and nothing moves; a click on a marker or below the nodes hits
    // nothing.
    Click({40, 6 + m_line});
    EXPECT_FALSE(leaf->IsExpanded());
    // x = 10 is the centre of the parent's marker. The next point is in a fourth row, below the
    // two that exist.
    Click({10, 6});
    Click({40, 6 + 3 * m_line});
    Shown();
    EXPECT_TRUE(parent->IsExpanded());
    EXPECT_EQ(m_tree.ContentHeight(), 2 * m_line);
}

TEST_P(CStaticTreeCtrlTest, TheScrollBarCoversTheContentAndEveryWheelTurnScrollsOneLine) {
    for (int i = 0; i < 20; ++i) m_tree.PrependNode(nullptr, QStringLiteral("node %1").arg(i));
    // The node added last stands first; its colour marks the top line, so scrolling can be seen in
    // the pixels.
    m_tree.Root()->FirstChild()->SetColour(kGreen);
    const QRect topLine(16, 4, 60, m_line);
    EXPECT_TRUE(ShowsColourIn(Shown(), topLine, Rgb(kGreen)));
    QScrollBar* bar = m_tree.verticalScrollBar();
    const int client = m_tree.viewport()->height();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(m_tree.viewport()->width(), kWidth - bar->width());
    // The 8 is the margin of 4 above and below the content. With a 16-pixel line and a 150-pixel
    // client, the maximum is 320 + 8 - 150 + 1 = 179.
    EXPECT_EQ(bar->maximum(), 20 * m_line + 8 - client + 1);
    EXPECT_EQ(bar->pageStep(), client);

    Wheel({0, -120});
    EXPECT_EQ(bar->value(), m_line);
    // Only the sign of the turn counts: a delta of 1 moves a full line, and 720, six notches,
    // moves no more than one.
    Wheel({0, -1});
    EXPECT_EQ(bar->value(), 2 * m_line);
    Wheel({0, 720});
    EXPECT_EQ(bar->value(), m_line);
    Wheel({0, -120}, bar);  // over the bar too
    EXPECT_EQ(bar->value(), 2 * m_line);
    Wheel({0, 120}, bar);
    EXPECT_EQ(bar->value(), m_line);
    Wheel({120, 0});  // sideways: no vertical turn
    EXPECT_EQ(bar->value(), m_line);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), m_line + client);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);  // no such request: unchanged
    EXPECT_EQ(bar->value(), m_line + client);

    // The paint follows the position: one line down, the green first node is gone.
    bar->setValue(m_line);
    const QImage scrolled = Shown();
    EXPECT_FALSE(ShowsColourIn(scrolled, topLine, Rgb(kGreen)));
    EXPECT_TRUE(ShowsColourIn(scrolled, topLine, Rgb(CStaticTreeCtrl::kDefaultTextColour)));

    // When the content fits again the bar goes and the position returns to 0.
    m_tree.DeleteNode(m_tree.Root(), true);
    // The top level accepts new nodes after the root's contents were deleted, so the tree can be
    // refilled.
    m_tree.PrependNode(nullptr, QStringLiteral("alone"));
    Shown();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(m_tree.viewport()->width(), kWidth);
}

INSTANTIATE_TEST_SUITE_P(Ratios, CStaticTreeCtrlTest, ::testing::ValuesIn(kTestRatios), RatioName);

TEST(TreeFontMeasureTest, AgreesWithTheFontsOwnMeasureOfTheDrawnText) {
    const QFont font = MakeTreeFont(QStringLiteral("宋体"), 16, true, false);
    const TreeFontMeasure measure(font);
    const QFontMetricsF metrics(font);
    // The samples include kerning pairs and ligatures, whose drawn width need not be the sum of
    // their characters. The limit of one pixel holds for the whole text: an error of 0.05 on each
    // of the 24 characters of the first sample would add up to 1.2 and fail.
    for (const char16_t* text : {
             u"Wed Jan  2 14:50:00 2030", u"2030年01月02日 星期三 14时50分00秒",
             u"[命令]:/usr/bin/libreoffice \"/home/user/周报 2026.odt\"\r\n[提醒]:下班\r\n",
             u"AVATAR Tyre office fi fl ffi WAVE",
             u"e\u0301t\u00E9",    // a combining accent: measured whole
             u"\U0001F600 smile",  // a surrogate pair: measured whole
         }) {
        const QString shown = TreeDisplayText(text);
        // Extent takes the raw text, while the metrics get the display form, since that is what is
        // drawn.
        EXPECT_NEAR(measure.Extent(text), metrics.horizontalAdvance(shown), 1.0)
            << shown.toStdString();
    }
}

}  // namespace
