/*
 * Tests the helpers that size, create, match and measure images for a widget at fractional screen
 * scales. One test pins the rounding of the pixel size; the others build on MakeRatioImage and
 * match its result against sizes and ratios, draw it onto a target of the same ratio, or fill it
 * over RatioImageRect. Colours then show whether a device pixel at the edge was left out.
 */
#include "controls/qt/RatioImage.h"

#include <gtest/gtest.h>

#include <QPainter>

TEST(RatioImageTest, PixelSizeIsRoundedUpSoTheImageCoversTheWidget) {
    struct Case {
        QSize logical;
        qreal ratio;
        QSize pixels;
    };
    // Each side is rounded up by itself: 13 × 1.25 = 16.25 gives 17, and 7 × 1.25 = 8.75 gives 9.
    // A zero side or a zero ratio gives the default QSize, which Qt treats as invalid.
    const Case cases[] = {
        {{13, 7}, 1.0, {13, 7}},   {{13, 7}, 1.25, {17, 9}},  {{13, 7}, 1.5, {20, 11}},
        {{13, 7}, 1.75, {23, 13}}, {{10, 10}, 1.1, {11, 11}}, {{13, 7}, 2.0, {26, 14}},
        {{0, 7}, 1.5, {}},         {{13, 7}, 0.0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RatioImagePixelSize(c.logical, c.ratio), c.pixels)
            << c.logical.width() << "x" << c.logical.height() << " @" << c.ratio;
    }
}

TEST(RatioImageTest, AnImageFitsOnlyTheSizeAndRatioItWasMadeFor) {
    for (const qreal ratio : {1.0, 1.25, 1.5}) {
        const QImage image = MakeRatioImage({13, 7}, ratio);
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        EXPECT_TRUE(RatioImageFits(image, {13, 7}, ratio)) << ratio;
        EXPECT_FALSE(RatioImageFits(image, {14, 7}, ratio)) << ratio;
        EXPECT_FALSE(RatioImageFits(image, {13, 7}, ratio + 0.5)) << ratio;
    }
    EXPECT_FALSE(RatioImageFits(QImage(), {13, 7}, 1.0));
}

TEST(RatioImageTest, DrawnAtAFractionalRatioTheImageFillsTheLastDevicePixel) {
    // The target stands for a 13 × 7 widget on a 1.25 screen (17 × 9 device pixels).
    QImage target(17, 9, QImage::Format_RGB32);
    target.fill(Qt::white);
    // From here a painter works in logical units: the 17 × 9 pixels span 13.6 × 7.2 units, and the
    // image needs the same ratio to land pixel for pixel.
    target.setDevicePixelRatio(1.25);
    QImage image = MakeRatioImage({13, 7}, 1.25);
    image.fill(Qt::red);
    {
        QPainter painter(&target);
        painter.drawImage(QPoint(0, 0), image);
    }
    EXPECT_EQ(target.pixelColor(16, 8), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(0, 0), QColor(Qt::red));
}

TEST(RatioImageTest, ABackgroundPaintedOverTheImageRectCoversEveryPixel) {
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75}) {
        for (const QSize logical : {QSize(13, 7), QSize(77, 41), QSize(1, 1)}) {
            QImage image = MakeRatioImage(logical, ratio);
            image.fill(Qt::red);
            const QRect area = RatioImageRect(image);
            EXPECT_TRUE(area.contains(QRect(QPoint(0, 0), logical))) << ratio;
            // 17 pixels at 1.25 are 13.6 logical units, so the whole-number rectangle is 14 wide,
            // one more than the widget.
            EXPECT_LE(area.width(), logical.width() + 1) << ratio;
            {
                QPainter painter(&image);
                painter.fillRect(area, Qt::blue);
            }
            int red = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) red += image.pixelColor(x, y) == Qt::red;
            }
            EXPECT_EQ(red, 0) << logical.width() << "x" << logical.height() << " @" << ratio;
        }
    }
    EXPECT_EQ(RatioImageRect(MakeRatioImage({13, 7}, 1.0)), QRect(0, 0, 13, 7));
}
