#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/ProgramIcon.h"

namespace {

// The icon as QIcon makes it from the files, every one decoded up front.
QIcon IconOfFiles() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/tockwell-%1.png").arg(size));
    return icon;
}

QImage Image(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

// Read when asked for, the icon still gives what the decoded files give: the same sizes, the
// same pixels at the files' own sizes and scaled between and beyond them, in every mode.
TEST(ProgramIcon, GivesWhatTheDecodedFilesGive) {
    const QIcon lazy = ProgramIcon();
    const QIcon files = IconOfFiles();
    ASSERT_FALSE(lazy.isNull());
    EXPECT_EQ(lazy.availableSizes(), files.availableSizes());
    for (int side : {16, 20, 24, 32, 40, 48, 64, 100, 128, 256, 300}) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
            const QSize size(side, side);
            EXPECT_EQ(lazy.actualSize(size, mode), files.actualSize(size, mode)) << side;
            const QPixmap got = lazy.pixmap(size, 1.0, mode);
            const QPixmap want = files.pixmap(size, 1.0, mode);
            ASSERT_EQ(got.size(), want.size()) << side << " mode " << mode;
            EXPECT_EQ(Image(got), Image(want)) << side << " mode " << mode;
        }
    }
    // At twice the pixel ratio the pixels are those of twice the size.
    const QPixmap sharp = lazy.pixmap(QSize(24, 24), 2.0);
    EXPECT_EQ(sharp.size(), QSize(48, 48));
    EXPECT_EQ(Image(sharp), Image(files.pixmap(QSize(24, 24), 2.0)));
    // Painted into a rectangle, it looks as the icon of the files painted there does.
    const auto painted = [](const QIcon& icon) {
        QImage image(QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, QRect(4, 4, 32, 32));
        return image;
    };
    EXPECT_EQ(painted(lazy), painted(files));
}
