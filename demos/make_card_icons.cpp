// Draws the card window's icon strip: four 16 x 16 icons side by side on 0xF5F5F5, the colour
// the card takes as its transparency mask. Drawn without antialiasing so that every pixel is
// either exactly the mask colour or a solid part of an icon.
// usage: make_card_icons OUT.png   (the strip is kept as res/CardIcons.png)
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cstdio>

namespace {

constexpr int kIcon = 16;
const QColor kMask(0xF5, 0xF5, 0xF5);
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

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_card_icons OUT.png\n");
        return 2;
    }
    QImage strip(4 * kIcon, kIcon, QImage::Format_RGB32);
    strip.fill(kMask);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    using Draw = void (*)(QPainter&);
    const Draw icons[] = {DrawPinStuckIn, DrawPinOnSide, DrawFrameWithHandles, DrawArrowOverBar};
    for (int index = 0; index < 4; ++index) {
        painter.save();
        painter.translate(index * kIcon, 0);
        painter.setClipRect(QRect(0, 0, kIcon, kIcon));
        icons[index](painter);
        painter.restore();
    }
    painter.end();
    if (!strip.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "make_card_icons: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
