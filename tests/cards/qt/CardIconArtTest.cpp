/*
 * Checks the card icons at three levels: the whole strip drawn in code against the PNG resource,
 * single icons rendered at fractional and whole device pixel ratios, and the buttons as they
 * appear in a grabbed card at each test ratio. The last two count pixels by alpha or colour, so
 * any smoothing between device pixels shows up as a failure.
 */
#include "cards/qt/CardIconArt.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <set>

#include "RatioScreens.h"
#include "cards/qt/CNoteWnd.h"

namespace {

TEST(CardIconArtTest, TheResourceStripIsTheDrawingAtScaleOne) {
    const QImage resource =
        QImage(QStringLiteral(":/cards/CardIcons.png")).convertToFormat(QImage::Format_RGB32);
    // QImage equality compares format and size as well as pixels, so the resource is converted to
    // RGB32 first.
    EXPECT_EQ(DrawCardIconStrip(), resource);
}

// At a fractional ratio a picture scaled up smoothly gets blended edge pixels; one drawn at the
// device size has only solid pixels.
TEST(CardIconArtTest, AtEveryRatioTheIconIsDrawnAtTheDeviceSizeWithSolidPixels) {
    // The picture handed in is fully transparent, so the solid pixels counted below must come from
    // the drawing chosen by index.
    QPixmap picture(kCardIconSize, kCardIconSize);
    picture.fill(Qt::transparent);
    for (int index = 0; index < kCardIconCount; ++index) {
        const QIcon icon = MakeCardIcon(picture, index);
        for (const qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
            SCOPED_TRACE(ratio);
            const QImage shown = icon.pixmap(QSize(kCardIconSize, kCardIconSize), ratio)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(shown.size(), QSize(kCardIconSize, kCardIconSize) * ratio);
            int solid = 0;
            int blended = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const int alpha = qAlpha(shown.pixel(x, y));
                    solid += alpha == 255;
                    blended += alpha != 0 && alpha != 255;
                }
            }
            // The minimum grows with the icon's area: more than 22.5 solid pixels at ratio 1.5,
            // more than 90 at ratio 3.
            EXPECT_GT(solid, 10 * ratio * ratio) << index;
            EXPECT_EQ(blended, 0) << index;
        }
    }
}

class CardIconOnCard : public ::testing::TestWithParam<qreal> {};

TEST_P(CardIconOnCard, TheButtonsShowTheIconsInTheirOwnColoursOnly) {
    CNoteWnd card(nullptr);
    ASSERT_TRUE(card.Create(0x3060C0, 1));
    MoveToRatio(card, GetParam());
    QCoreApplication::processEvents();
    const QImage shown = card.grab().toImage();
    // Create takes red and blue in the opposite order to QRgb, so 0x3060C0 above is seen here as
    // 0xC06030.
    const QRgb title = 0xC06030;
    const std::set<QRgb> art = {title, 0xD01010, 0x800000, 0xFF9090, 0x505050, 0x202020};
    // The pictures sit in the middle of the 20 x 20 buttons at (1, 1) and (22, 1).
    const qreal ratio = shown.devicePixelRatio();
    std::set<QRgb> foreign;
    for (const int left : {3, 24}) {
        // Rounding inwards keeps only device pixels wholly inside the picture. At ratio 1.25 the
        // rows run from 4 (3.75 rounded up) to 22, below 23.75 rounded down.
        for (int y = qCeil(3 * ratio); y < qFloor(19 * ratio); ++y) {
            for (int x = qCeil(left * ratio); x < qFloor((left + 16) * ratio); ++x) {
                const QRgb colour = shown.pixel(x, y) & 0xFFFFFF;
                if (!art.count(colour)) foreign.insert(colour);
            }
        }
    }
    EXPECT_TRUE(foreign.empty()) << foreign.size() << " colours that no picture has";
}

INSTANTIATE_TEST_SUITE_P(Ratios, CardIconOnCard, ::testing::ValuesIn(kTestRatios), RatioName);

}  // namespace
