// Draws the background picture of the day detail's tree: 32 x 30 pixels of the single colour
// RGB(228, 243, 254), which the tree stretches over its client area.
// usage: make_tree_background OUT.png   (the picture is kept as res/TreeBackground.png)
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tree_background OUT.png\n");
        return 2;
    }
    QImage picture(32, 30, QImage::Format_RGB32);
    picture.fill(QColor(228, 243, 254));
    if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "make_tree_background: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
