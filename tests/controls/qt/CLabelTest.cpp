#include "controls/qt/CLabel.h"

#include <gtest/gtest.h>
#include <QDesktopServices>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>
#include <QUrl>

#include <set>
#include <vector>

#include "controls/ColourScheme.h"
#include "controls/qt/CPPDrawManager.h"
#include "platform/ProgramRandom.h"

namespace {

QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int CountPixels(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour.rgb();
    }
    return count;
}

// Bounding box of the pixels that differ from the background colour.
QRect InkBox(const QImage& image, QColor background) {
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
    LabelTest() : label_(QStringLiteral("永W")) {
        SeedProgramRandomForTests(20261215);
        label_.resize(120, 60);
        QFont font = label_.font();
        font.setPixelSize(40);
        font.setBold(true);
        label_.ChangeFontAll(font);
        label_.ChangeBackColour(Qt::white).ChangeTextColour(Qt::black);
    }

    void TickBlink() {
        QTimer* timer = label_.findChild<QTimer*>(QStringLiteral("blinkTimer"));
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(timer->isActive());
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
    }

    CLabel label_;
};

TEST_F(LabelTest, RaisedTextIsASecondDrawingOffsetByOnePixel) {
    const QImage plain = Grab(label_);
    ASSERT_GT(CountPixels(plain, Qt::black), 50);

    for (const bool downRight : {true, false}) {
        SCOPED_TRACE(downRight ? "down right" : "up left");
        const int offset = downRight ? 1 : -1;
        // First drawing invisible (white on white): what remains is the second drawing alone.
        label_.ChangeTextColour(Qt::white).ChangeRaisedColour(Qt::black);
        label_.ChangeRaisedText(true, downRight);
        const QImage raisedOnly = Grab(label_);
        for (int y = 1; y < plain.height() - 1; ++y) {
            for (int x = 1; x < plain.width() - 1; ++x) {
                ASSERT_EQ(raisedOnly.pixel(x + offset, y + offset), plain.pixel(x, y))
                    << "at " << x << "," << y;
            }
        }

        // Where both drawings cover a pixel fully, the second one lies on top.
        label_.ChangeTextColour(Qt::red).ChangeRaisedColour(Qt::blue);
        const QImage both = Grab(label_);
        int checked = 0;
        for (int y = 1; y < plain.height() - 1; ++y) {
            for (int x = 1; x < plain.width() - 1; ++x) {
                if (plain.pixel(x, y) == qRgb(0, 0, 0) &&
                    plain.pixel(x - offset, y - offset) == qRgb(0, 0, 0)) {
                    ASSERT_EQ(both.pixel(x, y), QColor(Qt::blue).rgb()) << x << "," << y;
                    ++checked;
                }
            }
        }
        EXPECT_GT(checked, 20);
        label_.ChangeTextColour(Qt::black);
    }
}

TEST_F(LabelTest, BlinkingTextHidesInBlackWithoutCustomBrush) {
    label_.ChangeBackFill(Qt::white, Qt::white, Qt::white, 1);  // a fill: no custom brush
    label_.ChangeTextColour(Qt::red).BlinkText(true);
    QTimer* timer = label_.findChild<QTimer*>(QStringLiteral("blinkTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 500);

    const QImage hidden = Grab(label_);
    EXPECT_GT(CountPixels(hidden, Qt::black), 50);
    EXPECT_EQ(CountPixels(hidden, Qt::red), 0);

    TickBlink();
    const QImage shown = Grab(label_);
    EXPECT_EQ(CountPixels(shown, Qt::black), 0);
    EXPECT_GT(CountPixels(shown, Qt::red), 50);

    TickBlink();
    EXPECT_EQ(Grab(label_), hidden);

    label_.BlinkText(false);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(Grab(label_), shown);
}

TEST_F(LabelTest, BlinkingTextHidesInTheCustomBrushColour) {
    label_.ChangeBackColour(Qt::green).ChangeTextColour(Qt::red).BlinkText(true);
    const QImage hidden = Grab(label_);
    EXPECT_EQ(CountPixels(hidden, Qt::green), hidden.width() * hidden.height());
    TickBlink();
    EXPECT_GT(CountPixels(Grab(label_), Qt::red), 50);
}

TEST_F(LabelTest, BlinkingBackgroundChangesNothingDrawn) {
    const QImage before = Grab(label_);
    label_.BlinkBack(true);
    TickBlink();
    EXPECT_EQ(Grab(label_), before);
    TickBlink();
    EXPECT_EQ(Grab(label_), before);
}

TEST_F(LabelTest, BackColourAfterRandomBackIsPlain) {
    label_.setText(QString());
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SeedProgramRandomForTests(seed);
        label_.ChangeRandomBack(true).ChangeBackColour(QColor(10, 200, 30));
        for (int paint = 0; paint < 2; ++paint) {
            const QImage image = Grab(label_);
            EXPECT_EQ(CountPixels(image, QColor(10, 200, 30)), image.width() * image.height())
                << "seed " << seed;
        }
    }
}

TEST_F(LabelTest, RandomSchemeTakesANewTableRowOnEveryPaint) {
    label_.setText(QString());
    label_.ChangeRandomBack(true).ChangeBackFill(Qt::black, Qt::black, Qt::black, 1);
    std::set<QRgb> schemeA;
    for (const ColourScheme& row : ColourSchemeTable()) {
        schemeA.insert(CPPDrawManager::ToQColor(row.a).rgb());
    }
    // The first band of a left-to-right gradient is exactly colour A.
    std::set<QRgb> seen;
    for (int paint = 0; paint < 12; ++paint) {
        const QRgb corner = Grab(label_).pixel(0, 0);
        EXPECT_TRUE(schemeA.count(corner)) << std::hex << corner;
        seen.insert(corner);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(LabelTest, RandomBackWithPlainTypeKeepsItsColour) {
    label_.setText(QString());
    // Find a seed whose random fill type is plain, so the colour must stay across paints.
    for (std::uint32_t seed = 1; seed < 400; ++seed) {
        SeedProgramRandomForTests(seed);
        label_.ChangeRandomBack(true);
        const QImage first = Grab(label_);
        const QRgb colour = first.pixel(0, 0);
        if (CountPixels(first, QColor::fromRgb(colour)) != first.width() * first.height()) {
            continue;
        }
        EXPECT_EQ(Grab(label_), first);
        return;
    }
    FAIL() << "no seed gave a plain random background";
}

TEST_F(LabelTest, PaletteChangeRepaintsTheSystemBrush) {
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
    parent.setAutoFillBackground(true);
    CLabel label(QString(), &parent);
    label.setGeometry(10, 10, 80, 40);
    label.ChangeBackColour(Qt::white).ChangeTransparent(true);
    const QImage image = Grab(parent).copy(label.geometry());
    EXPECT_EQ(CountPixels(image, QColor(200, 0, 0)), image.width() * image.height());
}

TEST(LabelLook, BorderAndSunkenEdgeFrameTheClientArea) {
    struct Case {
        bool sunken;
        bool border;
        int frameWidth;
    };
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
        ASSERT_FALSE(ink.isEmpty());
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
    EXPECT_LT(ink.top(), 80);
    EXPECT_LE(ink.right(), 105);
    EXPECT_GT(ink.width(), 3);
    EXPECT_LT(ink.width(), 40);
}

TEST(LabelFont, PointsGivePixelsAtTheScreenResolution) {
    CLabel label;
    label.ChangeFontPoints(14);
    EXPECT_EQ(label.font().pixelSize(), qRound(14 * label.logicalDpiY() / 72.0));
    label.ChangeFontPoints(0);  // no size: the font stays
    EXPECT_EQ(label.font().pixelSize(), qRound(14 * label.logicalDpiY() / 72.0));
    label.ChangeFontBold(true).ChangeFontItalic(true).ChangeFontUnderline(true);
    EXPECT_EQ(label.font().weight(), QFont::Bold);
    EXPECT_TRUE(label.font().italic());
    EXPECT_TRUE(label.font().underline());
}

// Records what the label asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened.push_back(url); }
};

class LabelLinkTest : public ::testing::Test {
protected:
    LabelLinkTest() : label_(QStringLiteral("https://example.org/a"), &window_) {
        for (const char* scheme : kSchemes) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder_, "Open");
        }
        window_.resize(300, 100);
        label_.setGeometry(0, 0, 300, 100);
        label_.SetControlId(1019);
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    ~LabelLinkTest() override {
        for (const char* scheme : kSchemes) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }

    // Through the window, so the click goes wherever the window system would route it.
    void Click() { QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, QPoint(150, 50)); }

    static constexpr const char* kSchemes[] = {"http", "https", "file", "mailto"};
    UrlRecorder recorder_;
    QWidget window_;
    CLabel label_;
};

TEST_F(LabelLinkTest, OpenLinkOpensTheTargetOrElseTheText) {
    label_.ChangeLinkOpen(true, false);
    Click();
    label_.ChangeLinkTarget(QStringLiteral("https://example.org/target"));
    Click();
    ASSERT_EQ(recorder_.opened.size(), 2u);
    EXPECT_EQ(recorder_.opened[0], QUrl(QStringLiteral("https://example.org/a")));
    EXPECT_EQ(recorder_.opened[1], QUrl(QStringLiteral("https://example.org/target")));
}

TEST_F(LabelLinkTest, MailLinkStartsAMailToTheText) {
    label_.ChangeText(QStringLiteral("someone@example.org")).ChangeLinkMail(true, false);
    Click();
    ASSERT_EQ(recorder_.opened.size(), 1u);
    EXPECT_EQ(recorder_.opened[0].toString(), QStringLiteral("mailto:someone@example.org"));
}

TEST_F(LabelLinkTest, NotifyModeSendsTheClickAndOpensNothing) {
    QSignalSpy notified(&label_, &CLabel::Notified);
    label_.ChangeLinkOpen(true, true);
    Click();
    label_.ChangeLinkMail(true, true);
    Click();
    EXPECT_TRUE(recorder_.opened.empty());
    ASSERT_EQ(notified.count(), 2);
    EXPECT_EQ(notified[0][0].toUInt(), LCN_CLICK);
    EXPECT_EQ(notified[0][1].toInt(), 1019);
}

TEST_F(LabelLinkTest, WithoutALinkClicksFallThrough) {
    QSignalSpy notified(&label_, &CLabel::Notified);
    label_.ChangeLinkOpen(true, true).ChangeLinkOpen(false, true);
    Click();
    EXPECT_TRUE(recorder_.opened.empty());
    EXPECT_EQ(notified.count(), 0);
}

}  // namespace

#include "CLabelTest.moc"
