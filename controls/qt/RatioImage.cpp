/*
 * Creates and checks off-screen images under a single round-up rule. MakeWidgetImage builds on
 * MakeRatioImage, which takes its size from RatioImagePixelSize; RatioImageFits compares with that
 * same size, so an image just made for a size and ratio passes the check.
 */
#include "controls/qt/RatioImage.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <QtMath>

namespace {

// value × factor, rounded up. The small allowance keeps 10 × 1.1 (10.000000000000002) at 11.
int RoundedUp(int value, qreal factor) {
    return static_cast<int>(qCeil(value * factor - 1e-6));
}

}  // namespace

QSize RatioImagePixelSize(QSize logical, qreal ratio) {
    if (logical.isEmpty() || ratio <= 0) return {};
    return {RoundedUp(logical.width(), ratio), RoundedUp(logical.height(), ratio)};
}

QImage MakeRatioImage(QSize logical, qreal ratio, QImage::Format format) {
    const QSize pixels = RatioImagePixelSize(logical, ratio);
    // An empty size or a ratio of zero or less ends here as a null image, which MakeWidgetImage
    // passes on to its caller.
    if (pixels.isEmpty()) return {};
    QImage image(pixels, format);
    // From here on a QPainter on the image works in logical coordinates.
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage MakeWidgetImage(const QWidget& widget, QSize logical, QImage::Format format) {
    QImage image = MakeRatioImage(logical, widget.devicePixelRatioF(), format);
    if (image.isNull()) return image;
    // Qt stores resolution per metre, and an inch is 0.0254 m: 96 dpi becomes 3780.
    image.setDotsPerMeterX(qRound(widget.logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(widget.logicalDpiY() / 0.0254));
    return image;
}

bool RatioImageFits(const QImage& image, QSize logical, qreal ratio) {
    return !image.isNull() && image.devicePixelRatio() == ratio &&
           image.size() == RatioImagePixelSize(logical, ratio);
}

QRect RatioImageRect(const QImage& image) {
    if (image.isNull()) return {};
    const qreal ratio = image.devicePixelRatio();
    // 17 pixels at ratio 1.25 are 13.6 logical units, so the rectangle is 14 wide.
    return {0, 0, RoundedUp(image.width(), 1 / ratio), RoundedUp(image.height(), 1 / ratio)};
}

bool IsPixelRatioChange(const QEvent& event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // This event type exists only from Qt 6.6 on; older versions rely on the screen change below.
    if (event.type() == QEvent::DevicePixelRatioChange) return true;
#endif
    return event.type() == QEvent::ScreenChangeInternal;
}

void FillFrame(QPainter& painter, const QRect& rect, const QColor& colour) {
    if (rect.isEmpty()) return;
    const int w = rect.width();
    const int h = rect.height();
    painter.fillRect(QRect(rect.left(), rect.top(), w, 1), colour);
    // QRect::bottom() is top + height - 1, so this line stays inside the rectangle, as does the
    // one at right().
    painter.fillRect(QRect(rect.left(), rect.bottom(), w, 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, h), colour);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, h), colour);
}
