/*
 * Checks a label widget by painting it into images and comparing pixels, and by clicking it and
 * recording what it opens or signals. Most tests set colours, text or blinking through the label's
 * chained setters, grab the widget, and then count one colour, measure the drawn area or compare
 * two whole images. Blinking is advanced by hand-sent timer events and random fills are steered by
 * seeding the program's generator, so results do not depend on waiting or luck. A parameterised
 * group repeats edge and sharpness checks on screens of several pixel ratios. The link tests
 * install process-wide URL handlers for their lifetime, so nothing reaches a real browser or mail
 * program.
 */
#include "controls/qt/CLabel.h"

#include <gtest/gtest.h>
#include <QDesktopServices>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>
#include <QUrl>

#include <set>
#include <vector>

#include "RatioScreens.h"
#include "controls/ColourScheme.h"
#include "controls/qt/CPPDrawManager.h"
#include "platform/ProgramRandom.h"

namespace {

// One fixed format lets two grabs be compared with ==. Format_RGB32 also makes pixel() return an
// opaque value, which compares directly with QColor::rgb().
QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Only exact matches count. Antialiased glyph edges are blends of text and background and are left
// out, which is why the tests ask for a modest minimum of text pixels instead of an exact number.
int CountPixels(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour.rgb();
    }
    return count;
}

// Bounding box of the pixels that differ from the background colour.
QRect InkBox(const QImage& image, QColor background) {
    // Starts null and takes on the first differing pixel, then grows. An image without ink leaves
    // it null, so callers check isEmpty() before they use its edges.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background.rgb()) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A label sized for pixel checks: plain white background, big bold text.
class LabelTest : public ::testing::Test {
protected:
    LabelTest() : m_label(QStringLiteral("永W")) {
        // A fixed seed makes random draws repeat from run to run. Tests that depend on a
        // particular draw seed again themselves.
        SeedProgramRandomForTests(20261215);
        m_label.resize(120, 60);
        QFont font = m_label.font();
        // A size in pixels, unlike one in points, does not vary with the screen's resolution, so
        // the text keeps fitting the 120 x 60 label.
        font.setPixelSize(40);
        font.setBold(true);
        m_label.ChangeFontAll(font);
        m_label.ChangeBackColour(Qt::white).ChangeTextColour(Qt::black);
    }

    // Makes the blink timer fire at once: QTimer emits its timeout when it receives a timer event
    // carrying its own id, so no test has to wait for the interval. The timer must be running,
    // because a stopped one has no valid id. A failed ASSERT leaves only this helper, and the
    // calling test carries on.
    void TickBlink() {
        QTimer* timer = m_label.findChild<QTimer*>(QStringLiteral("blinkTimer"));
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(timer->isActive());
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
    }

    CLabel m_label;
};

TEST_F(LabelTest, RaisedTextIsASecondDrawingOffsetByOnePixel) {
    const QImage plain = Grab(m_label);
    // Without this check a font that draws nothing would let the comparisons below pass on blank
    // images.
    ASSERT_GT(CountPixels(plain, Qt::black), 50);

    for (const bool downRight : {true, false}) {
        SCOPED_TRACE(downRight ? "down right" : "up left");
        // The same offset serves both axes, so the second drawing lies on the diagonal, at (+1,
        // +1) or (-1, -1).
        const int offset = downRight ? 1 : -1;
        // First drawing invisible (white on white): what remains is the second drawing alone.
        m_label.ChangeTextColour(Qt::white).ChangeRaisedColour(Qt::black);
        m_label.ChangeRaisedText(true, downRight);
        const QImage raisedOnly = Grab(m_label);
        // The outermost pixels are skipped so that the shifted position stays inside the image: x
        // = 1 with offset -1 reads column 0, and x = width - 2 with offset +1 reads the last
        // column.
        for (int y = 1; y < plain.height() - 1; ++y) {
            for (int x = 1; x < plain.width() - 1; ++x) {
                ASSERT_EQ(raisedOnly.pixel(x + offset, y + offset), plain.pixel(x, y))
                    << "at " << x << "," << y;
            }
        }

        // Where both drawings cover a pixel fully, the second one lies on top.
        m_label.ChangeTextColour(Qt::red).ChangeRaisedColour(Qt::blue);
        const QImage both = Grab(m_label);
        int checked = 0;
        for (int y = 1; y < plain.height() - 1; ++y) {
            for (int x = 1; x < plain.width() - 1; ++x) {
                // A pixel belongs to both drawings if the plain text is solid black there and also
                // one offset back. With offset 1, pixel (10, 10) is covered by the first drawing
                // through plain (10, 10) and by the second through plain (9, 9).
                if (plain.pixel(x, y) == qRgb(0, 0, 0) &&
                    plain.pixel(x - offset, y - offset) == qRgb(0, 0, 0)) {
                    ASSERT_EQ(both.pixel(x, y), QColor(Qt::blue).rgb()) << x << "," << y;
                    ++checked;
                }
            }
        }
        // Proves that the overlap was not empty. Otherwise the colour check in the loop might
        // never have run.
        EXPECT_GT(checked, 20);
        m_label.ChangeTextColour(Qt::black);
    }
}

TEST_F(LabelTest, BlinkingTextHidesInBlackWithoutCustomBrush) {
    m_label.ChangeBackFill(Qt::white, Qt::white, Qt::white, 1);  // a fill: no custom brush
    m_label.ChangeTextColour(Qt::red).BlinkText(true);
    QTimer* timer = m_label.findChild<QTimer*>(QStringLiteral("blinkTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 500);

    // The first paint after blinking starts is the hidden phase, and each tick switches to the
    // other one. Hidden text is still drawn here, in black, so black pixels are expected and red
    // ones are not.
    const QImage hidden = Grab(m_label);
    EXPECT_GT(CountPixels(hidden, Qt::black), 50);
    EXPECT_EQ(CountPixels(hidden, Qt::red), 0);

    TickBlink();
    const QImage shown = Grab(m_label);
    EXPECT_EQ(CountPixels(shown, Qt::black), 0);
    EXPECT_GT(CountPixels(shown, Qt::red), 50);

    TickBlink();
    EXPECT_EQ(Grab(m_label), hidden);

    // The last tick left the text hidden, so stopping now also shows that the label returns to its
    // visible state instead of freezing in the current phase.
    m_label.BlinkText(false);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(Grab(m_label), shown);
}

TEST_F(LabelTest, BlinkingTextHidesInTheCustomBrushColour) {
    m_label.ChangeBackColour(Qt::green).ChangeTextColour(Qt::red).BlinkText(true);
    const QImage hidden = Grab(m_label);
    // Every pixel must be green, glyph edges included: text blended in the background's own colour
    // leaves no trace.
    EXPECT_EQ(CountPixels(hidden, Qt::green), hidden.width() * hidden.height());
    TickBlink();
    EXPECT_GT(CountPixels(Grab(m_label), Qt::red), 50);
}

TEST_F(LabelTest, BlinkingBackgroundChangesNothingDrawn) {
    const QImage before = Grab(m_label);
    m_label.BlinkBack(true);
    // TickBlink also asserts that the timer runs, so the unchanged image cannot come from blinking
    // that never started. Two ticks cover both phases.
    TickBlink();
    EXPECT_EQ(Grab(m_label), before);
    TickBlink();
    EXPECT_EQ(Grab(m_label), before);
}

TEST_F(LabelTest, BackColourAfterRandomBackIsPlain) {
    // With no text, every pixel of a grab belongs to the background.
    m_label.setText(QString());
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SeedProgramRandomForTests(seed);
        // The order matters: the colour is set after the random background and has to replace it
        // completely. Several seeds are tried because each may lead to a different random choice.
        m_label.ChangeRandomBack(true).ChangeBackColour(QColor(10, 200, 30));
        // The second paint would reveal a random choice that is made again while painting.
        for (int paint = 0; paint < 2; ++paint) {
            const QImage image = Grab(m_label);
            EXPECT_EQ(CountPixels(image, QColor(10, 200, 30)), image.width() * image.height())
                << "seed " << seed;
        }
    }
}

TEST_F(LabelTest, RandomSchemeTakesANewTableRowOnEveryPaint) {
    m_label.setText(QString());
    // The three blacks are placeholders. With the random background on, the corner must show a
    // colour from the scheme table, not the colour passed here.
    m_label.ChangeRandomBack(true).ChangeBackFill(Qt::black, Qt::black, Qt::black, 1);
    std::set<QRgb> schemeA;
    for (const ColourScheme& row : ColourSchemeTable()) {
        // The table keeps red in the lowest byte, while QRgb keeps blue there, so the values need
        // converting before they can be compared with pixels.
        schemeA.insert(CPPDrawManager::ToQColor(row.a).rgb());
    }
    // The first band of a left-to-right gradient is exactly colour A.
    std::set<QRgb> seen;
    for (int paint = 0; paint < 12; ++paint) {
        const QRgb corner = Grab(m_label).pixel(0, 0);
        EXPECT_TRUE(schemeA.count(corner)) << std::hex << corner;
        seen.insert(corner);
    }
    // Rows are drawn at random and may repeat, so twelve paints only have to show two different
    // ones.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(LabelTest, RandomBackWithPlainTypeKeepsItsColour) {
    m_label.setText(QString());
    // Find a seed whose random fill type is plain, so the colour must stay across paints.
    for (std::uint32_t seed = 1; seed < 400; ++seed) {
        SeedProgramRandomForTests(seed);
        m_label.ChangeRandomBack(true);
        const QImage first = Grab(m_label);
        const QRgb colour = first.pixel(0, 0);
        // More than one colour in the image means that this seed gave a fill that is not plain, so
        // the next seed is tried. The first single-coloured result decides the test.
        if (CountPixels(first, QColor::fromRgb(colour)) != first.width() * first.height()) {
            continue;
        }
        EXPECT_EQ(Grab(m_label), first);
        return;
    }
    FAIL() << "no seed gave a plain random background";
}

TEST_F(LabelTest, PaletteChangeRepaintsTheSystemBrush) {
    // A fresh label is used because the fixture's label already has a back colour of its own,
    // which would hide the palette's Button colour.
    CLabel label;
    label.resize(30, 20);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Button, QColor(0, 0, 200));
    label.setPalette(palette);
    const QImage image = Grab(label);
    EXPECT_EQ(CountPixels(image, QColor(0, 0, 200)), image.width() * image.height());
}

TEST(LabelLook, TransparentLabelShowsItsParent) {
    QWidget parent;
    parent.resize(100, 60);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 0));
    parent.setPalette(palette);
    // Makes the parent paint its Window colour, which is what should show through the label.
    parent.setAutoFillBackground(true);
    CLabel label(QString(), &parent);
    label.setGeometry(10, 10, 80, 40);
    label.ChangeBackColour(Qt::white).ChangeTransparent(true);
    // The parent is grabbed, not the label, because only that picture has the label composed over
    // its parent. The label's rectangle is then cut out, and the white set above must not appear
    // in it.
    const QImage image = Grab(parent).copy(label.geometry());
    EXPECT_EQ(CountPixels(image, QColor(200, 0, 0)), image.width() * image.height());
}

TEST(LabelLook, BorderAndSunkenEdgeFrameTheClientArea) {
    struct Case {
        bool sunken;
        bool border;
        int frameWidth;
    };
    // The expected frame is nothing, one pixel for a border and two for a sunken edge. For the
    // sunken case, (2, 2) must already be background while (1, 15), the innermost frame column at
    // half height, must not be.
    for (const Case& c : {Case{false, false, 0}, Case{false, true, 1}, Case{true, false, 2}}) {
        CLabel label;
        label.resize(40, 30);
        label.ChangeBackColour(QColor(0, 160, 0)).ChangeSunken(c.sunken).ChangeBorder(c.border);
        const QImage image = Grab(label);
        const QRgb green = QColor(0, 160, 0).rgb();
        EXPECT_EQ(image.pixel(c.frameWidth, c.frameWidth), green) << c.frameWidth;
        if (c.frameWidth > 0) {
            EXPECT_NE(image.pixel(c.frameWidth - 1, 15), green) << c.frameWidth;
        }
    }
}

// Where the ink lands for each alignment style, in a 200 x 100 label.
TEST(LabelLook, AlignmentStyleGivesTheTextFormat) {
    struct Case {
        Qt::Alignment alignment;
        bool wordWrap;
        const char* text;
        // Expected horizontal and vertical place: -1 start, 0 centre, +1 end.
        int horizontal;
        int vertical;
    };
    // Two results are easy to miss. Text with a line break is centred only horizontally and starts
    // at the top, while left plus vertical centre puts a single line in the middle both ways.
    const Case cases[] = {
        {Qt::AlignLeft | Qt::AlignTop, true, "Hi", -1, -1},
        {Qt::AlignLeft | Qt::AlignTop, false, "Hi", -1, -1},
        {Qt::AlignHCenter | Qt::AlignTop, true, "Hi", 0, -1},
        {Qt::AlignRight | Qt::AlignTop, true, "Hi", 1, -1},
        {Qt::AlignCenter, true, "Hi", 0, 0},       // centre image, one line
        {Qt::AlignCenter, true, "Hi\nHo", 0, -1},  // centre image with a line break
        {Qt::AlignLeft | Qt::AlignVCenter, true, "Hi", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CLabel label(QString::fromUtf8(c.text));
        label.resize(200, 100);
        label.setAlignment(c.alignment);
        label.setWordWrap(c.wordWrap);
        label.ChangeBackColour(Qt::white).ChangeTextColour(Qt::black);
        const QRect ink = InkBox(Grab(label), Qt::white);
        // An empty box has left 0 and right -1, whose middle is 0, and would pass for text at the
        // start.
        ASSERT_FALSE(ink.isEmpty());
        // Sorts the middle of the ink into thirds of the label. For a width of 200 the limits are
        // 66 and 133: a middle of 20 gives -1, 100 gives 0 and 180 gives 1.
        const auto place = [](int low, int high, int size) {
            const int middle = (low + high) / 2;
            if (middle < size / 3) return -1;
            if (middle > 2 * size / 3) return 1;
            return 0;
        };
        EXPECT_EQ(place(ink.left(), ink.right(), 200), c.horizontal) << int(c.alignment);
        EXPECT_EQ(place(ink.top(), ink.bottom(), 100), c.vertical) << int(c.alignment);
    }
}

TEST(LabelLook, RotatedTextStartsAtTheCentre) {
    CLabel label(QStringLiteral("WWWW"));
    label.resize(200, 200);
    label.ChangeBackColour(Qt::white).ChangeTextColour(Qt::black);
    label.ChangeAngle(90, true);
    const QRect ink = InkBox(Grab(label), Qt::white);
    ASSERT_FALSE(ink.isEmpty());
    // Turned a quarter counter-clockwise, the text runs upward from the centre, its glyphs
    // standing left of the baseline.
    EXPECT_LE(ink.bottom(), 101);
    // The centre is at 100, so the run of letters must reach at least 20 pixels upward. The width
    // limits below show that the text really stands upright, since its width is now only the
    // height of the glyphs.
    EXPECT_LT(ink.top(), 80);
    EXPECT_LE(ink.right(), 105);
    EXPECT_GT(ink.width(), 3);
    EXPECT_LT(ink.width(), 40);
}

TEST(LabelFont, PointsGivePixelsAtTheScreenResolution) {
    CLabel label;
    label.ChangeFontPoints(14);
    // A point is 1/72 inch. At 96 dots per inch, 14 points are 14 * 96 / 72 = 18.67, rounded to 19
    // pixels.
    EXPECT_EQ(label.font().pixelSize(), qRound(14 * label.logicalDpiY() / 72.0));
    label.ChangeFontPoints(0);  // no size: the font stays
    EXPECT_EQ(label.font().pixelSize(), qRound(14 * label.logicalDpiY() / 72.0));
    label.ChangeFontBold(true).ChangeFontItalic(true).ChangeFontUnderline(true);
    EXPECT_EQ(label.font().weight(), QFont::Bold);
    EXPECT_TRUE(label.font().italic());
    EXPECT_TRUE(label.font().underline());
}

// A label at an odd place and size in its parent, on a screen of each test ratio.
class LabelAtRatio : public ::testing::TestWithParam<qreal> {
protected:
    static constexpr QRgb kParentColour = 0xC80000;

    LabelAtRatio() : m_label(QStringLiteral("永W 提醒 reminder"), &m_parent) {
        QPalette palette = m_parent.palette();
        palette.setColor(QPalette::Window, QColor(kParentColour));
        m_parent.setPalette(palette);
        m_parent.setAutoFillBackground(true);
        m_parent.resize(101, 61);
        // At fractional ratios the odd numbers put edges between device pixels: at 1.5, for
        // instance, the left edge at 7 falls on 10.5. That is where a rounding slip would leave a
        // strip unpainted or spill over.
        m_label.setGeometry(7, 9, 77, 41);
        MoveToRatio(m_parent, GetParam());
        m_parent.show();
    }

    // Declared before the label, so it exists when the label is built with it as parent. It is
    // also destroyed after the label, which by then has removed itself from the parent's children.
    QWidget m_parent;
    CLabel m_label;
};

TEST_P(LabelAtRatio, TheBackgroundReachesEveryEdgeAndNoFurther) {
    // Guards the premise of the test: at a wrong ratio the checks below could pass without proving
    // anything.
    ASSERT_EQ(m_parent.screen(), TestScreen(GetParam()));
    m_label.ChangeText(QString());
    const QRect place = m_label.geometry();
    const QPoint centre = place.center();
    // A plain colour and a fill, each in another colour than the paint before it, so that an
    // edge left unpainted shows.
    const struct {
        int fillType;
        QColor colour;
    } cases[] = {{0, QColor(0, 0, 200)}, {1, QColor(0, 200, 0)}, {0, QColor(0, 0, 200)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fillType);
        m_label.ChangeBackFill(c.colour, c.colour, c.colour, c.fillType);
        const QImage shown = m_parent.grab().toImage();
        // Each path must meet the label's colour and then the parent's, with nothing else between.
        // The mask drops the alpha byte, which kParentColour does not have either.
        const std::vector<QRgb> expected{c.colour.rgb() & 0xFFFFFF, kParentColour};
        // The end points lie three pixels outside the label but still inside the 101 x 61 parent.
        // The right edge is 7 + 77 - 1 = 83, so this path ends at 86.
        EXPECT_EQ(ColoursAlong(shown, centre, {place.right() + 3, centre.y()}), expected);
        EXPECT_EQ(ColoursAlong(shown, centre, {place.left() - 3, centre.y()}), expected);
        EXPECT_EQ(ColoursAlong(shown, centre, {centre.x(), place.top() - 3}), expected);
        EXPECT_EQ(ColoursAlong(shown, centre, {centre.x(), place.bottom() + 3}), expected);
    }
}

TEST_P(LabelAtRatio, TextIsAsSharpAsTextPaintedStraightOnTheScreen) {
    QFont font = m_label.font();
    font.setPixelSize(17);
    m_label.ChangeFontAll(font);
    m_label.ChangeBackColour(Qt::white).ChangeTextColour(Qt::black);
    const qreal ratio = m_label.devicePixelRatioF();

    QPixmap reference(m_label.size() * ratio);
    // With the ratio set, the painter works in logical units, so the label's own rectangle and
    // font size apply unchanged while the glyphs are drawn at full device resolution.
    reference.setDevicePixelRatio(ratio);
    reference.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixmap is read.
        QPainter painter(&reference);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(m_label.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         m_label.text());
    }
    const QImage shown = Grab(m_label);
    ASSERT_GT(CountPixels(shown, Qt::black), 20);
    // The images must agree in every pixel. Text drawn at ratio 1 and then enlarged would have
    // blurred edges and fail.
    EXPECT_EQ(shown, reference.toImage().convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(Ratios, LabelAtRatio, ::testing::ValuesIn(kTestRatios), RatioName);

// Records what the label asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, "Open", so it has to remain a slot taking a QUrl.
    // The class needs Q_OBJECT for that, and the .moc include at the end of the file supplies the
    // generated code.
    void Open(const QUrl& url) { opened.push_back(url); }
};

class LabelLinkTest : public ::testing::Test {
protected:
    LabelLinkTest() : m_label(QStringLiteral("https://example.org/a"), &m_window) {
        for (const char* scheme : kSchemes) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_recorder, "Open");
        }
        m_window.resize(300, 100);
        m_label.setGeometry(0, 0, 300, 100);
        m_label.SetControlId(1019);
        m_window.show();
        // A click sent to a window that is not yet on screen may go nowhere.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    // The handlers are global to the process and point to m_recorder. The destructor's body runs
    // before members are destroyed, so they are removed while the recorder still exists.
    ~LabelLinkTest() override {
        for (const char* scheme : kSchemes) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }

    // Through the window, so the click goes wherever the window system would route it.
    void Click() {
        // The label fills the 300 x 100 window, so this point is its centre.
        QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 50));
    }

    static constexpr const char* kSchemes[] = {"http", "https", "file", "mailto"};
    UrlRecorder m_recorder;
    QWidget m_window;
    CLabel m_label;
};

TEST_F(LabelLinkTest, OpenLinkOpensTheTargetOrElseTheText) {
    // The second argument chooses between opening the link (false) and only sending a notification
    // (true). With no target set, the label's text is what gets opened.
    m_label.ChangeLinkOpen(true, false);
    Click();
    m_label.ChangeLinkTarget(QStringLiteral("https://example.org/target"));
    Click();
    // Fatal on purpose, because the lines below index into the list.
    ASSERT_EQ(m_recorder.opened.size(), 2u);
    EXPECT_EQ(m_recorder.opened[0], QUrl(QStringLiteral("https://example.org/a")));
    EXPECT_EQ(m_recorder.opened[1], QUrl(QStringLiteral("https://example.org/target")));
}

TEST_F(LabelLinkTest, MailLinkStartsAMailToTheText) {
    m_label.ChangeText(QStringLiteral("someone@example.org")).ChangeLinkMail(true, false);
    Click();
    ASSERT_EQ(m_recorder.opened.size(), 1u);
    // The text holds only the address. The label has to put the mailto: scheme in front.
    EXPECT_EQ(m_recorder.opened[0].toString(), QStringLiteral("mailto:someone@example.org"));
}

TEST_F(LabelLinkTest, NotifyModeSendsTheClickAndOpensNothing) {
    QSignalSpy notified(&m_label, &CLabel::Notified);
    m_label.ChangeLinkOpen(true, true);
    Click();
    m_label.ChangeLinkMail(true, true);
    Click();
    EXPECT_TRUE(m_recorder.opened.empty());
    ASSERT_EQ(notified.count(), 2);
    // The signal carries the notification code and then the control id, which the fixture set to
    // 1019.
    EXPECT_EQ(notified[0][0].toUInt(), LCN_CLICK);
    EXPECT_EQ(notified[0][1].toInt(), 1019);
}

TEST_F(LabelLinkTest, WithoutALinkClicksFallThrough) {
    QSignalSpy notified(&m_label, &CLabel::Notified);
    // Switching on and off again must leave nothing behind: although notify mode is still
    // requested, the click neither signals nor opens anything.
    m_label.ChangeLinkOpen(true, true).ChangeLinkOpen(false, true);
    Click();
    EXPECT_TRUE(m_recorder.opened.empty());
    EXPECT_EQ(notified.count(), 0);
}

}  // namespace

#include "CLabelTest.moc"
