// Draws the card window's icon strip: four 16 x 16 icons side by side on 0xF5F5F5, the colour
// the card takes as its transparency mask. Drawn without antialiasing so that every pixel is
// either exactly the mask colour or a solid part of an icon.
// usage: make_card_icons OUT.png   (the strip is kept as res/CardIcons.png)
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "cards/qt/CardIconArt.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_card_icons OUT.png\n");
        return 2;
    }
    const QImage strip = DrawCardIconStrip();
    if (!strip.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "make_card_icons: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
