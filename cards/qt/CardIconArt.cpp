#include "cards/qt/CardIconArt.h"

#include <QIconEngine>
#include <QPainter>
#include <QPolygon>

namespace {

const QColor kPinRed(0xD0, 0x10, 0x10);
const QColor kPinDark(0x80, 0x00, 0x00);
const QColor kPinShine(0xFF, 0x90, 0x90);
const QColor kNeedle(0x50, 0x50, 0x50);
const QColor kInk(0x20, 0x20, 0x20);

// 0: a red push-pin stuck in, seen from the front: round head, collar, needle going down.
void DrawPinStuckIn(QPainter& p) {
    p.setPen(kPinDark);
    p.setBrush(kPinRed);
    p.drawEllipse(QRect(4, 0, 8, 7));
    p.fillRect(QRect(6, 7, 4, 2), kPinDark);
    p.fillRect(QRect(4, 9, 8, 1), kPinDark);
    p.fillRect(QRect(7, 10, 2, 6), kNeedle);
    p.fillRect(QRect(6, 2, 2, 2), kPinShine);
}

// 1: the same push-pin lying on its side, head to the left, needle to the right.
void DrawPinOnSide(QPainter& p) {
    p.setPen(kPinDark);
    p.setBrush(kPinRed);
    p.drawEllipse(QRect(0, 4, 7, 8));
    p.fillRect(QRect(7, 6, 2, 4), kPinDark);
    p.fillRect(QRect(9, 4, 1, 8), kPinDark);
    p.fillRect(QRect(10, 7, 6, 2), kNeedle);
    p.fillRect(QRect(2, 6, 2, 2), kPinShine);
}

// 2: a frame with handles at its corners ("the card is folded: open it again").
void DrawFrameWithHandles(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(2, 2, 11, 11));
    for (const QPoint corner : {QPoint(1, 1), QPoint(12, 1), QPoint(1, 12), QPoint(12, 12)}) {
        p.fillRect(QRect(corner, QSize(3, 3)), kInk);
    }
}

// 3: an upward arrow over a bar ("fold the card up to its title").
void DrawArrowOverBar(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(14, 7), QPoint(2, 7)}));
    p.fillRect(QRect(6, 7, 4, 4), kInk);
    p.fillRect(QRect(1, 13, 14, 2), kInk);
}

// Serves the resource picture where it fits pixel for pixel and a fresh drawing elsewhere.
class CardIconEngine : public QIconEngine {
public:
    CardIconEngine(const QPixmap& picture, int index) : m_picture(picture), m_index(index) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (size == m_picture.size()) return m_picture;
        if (size.isEmpty()) return {};
        QPixmap drawn(size);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.scale(size.width() / qreal(kCardIconSize), size.height() / qreal(kCardIconSize));
        painter.setClipRect(QRect(0, 0, kCardIconSize, kCardIconSize));
        DrawCardIcon(painter, m_index);
        return drawn;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), shown);
    }

    QIconEngine* clone() const override { return new CardIconEngine(m_picture, m_index); }

private:
    QPixmap m_picture;
    int m_index;
};

}  // namespace

void DrawCardIcon(QPainter& painter, int index) {
    using Draw = void (*)(QPainter&);
    static constexpr Draw kDraw[kCardIconCount] = {DrawPinStuckIn, DrawPinOnSide,
                                                   DrawFrameWithHandles, DrawArrowOverBar};
    if (index < 0 || index >= kCardIconCount) return;
    painter.save();
    kDraw[index](painter);
    painter.restore();
}

QImage DrawCardIconStrip() {
    QImage strip(kCardIconCount * kCardIconSize, kCardIconSize, QImage::Format_RGB32);
    strip.fill(QColor(kCardIconMask));
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int index = 0; index < kCardIconCount; ++index) {
        painter.save();
        painter.translate(index * kCardIconSize, 0);
        painter.setClipRect(QRect(0, 0, kCardIconSize, kCardIconSize));
        DrawCardIcon(painter, index);
        painter.restore();
    }
    return strip;
}

QIcon MakeCardIcon(const QPixmap& picture, int index) {
    return QIcon(new CardIconEngine(picture, index));
}
