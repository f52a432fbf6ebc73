// Draws the card window's icon strip: four 16 x 16 icons side by side on 0xF5F5F5, the colour
// the card takes as its transparency mask. Drawn without antialiasing so that every pixel is
// either exactly the mask colour or a solid part of an icon.
// usage: make_card_icons OUT.png   (the strip is kept as res/CardIcons.png)
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "cards/qt/CardIconArt.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_card_icons OUT.png\n");
        return 2;
    }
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
    painter.end();
    if (!strip.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "make_card_icons: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
