/*
 * Serves the program icon through an icon engine that keeps no pixmaps. Each request is cut down
 * to a square, loaded from the nearest suitable resource file, scaled if needed and, for modes
 * other than Normal, restyled. paint uses the same path in device pixels.
 */
#include "ui/ProgramIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>

namespace {

// Must stay ascending: the binary search in pixmap relies on it, and the last entry is the upper
// limit in actualSize.
constexpr std::array<int, 7> kSides = {16, 24, 32, 48, 64, 128, 256};

class ResourceIconEngine : public QIconEngine {
public:
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // The shorter side decides, up to the largest file: 40x30 gives 30x30, and 300x300 gives
        // 256x256.
        const int side = std::min({size.width(), size.height(), kSides.back()});
        return {side, side};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize actual = actualSize(size, mode, state);
        if (actual.isEmpty()) return {};
        // The smallest file at least as large, or the largest of all.
        const auto larger = std::lower_bound(kSides.begin(), kSides.end(), actual.width());
        const int file = larger == kSides.end() ? kSides.back() : *larger;
        QPixmap pixmap(QStringLiteral(":/icons/tockwell-%1.png").arg(file));
        // A request for 40 loads the 48 file and shrinks it here; one for 48 is used as loaded.
        if (pixmap.size() != actual)
            pixmap = pixmap.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal) return pixmap;
        // Disabled, active and selected forms as the style makes them for any icon.
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }

    // QIcon has already multiplied the size by the scale.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        // At ratio 2 a 30x20 rectangle asks for 60x40 and gets 40x40 pixels, which is 20x20 in
        // painter units and so is drawn 5 units in from the left.
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        const QSize shown = drawn.size() / ratio;
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                          (rect.height() - shown.height()) / 2),
                                  shown),
                            drawn);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : kSides) sizes.append(QSize(side, side));
        return sizes;
    }

    QString key() const override { return QStringLiteral("ResourceIconEngine"); }
    QIconEngine* clone() const override { return new ResourceIconEngine(*this); }
};

}  // namespace

QIcon ProgramIcon() {
    // QIcon takes ownership of the engine.
    return QIcon(new ResourceIconEngine);
}
