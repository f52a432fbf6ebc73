// Writes the analog clock's pictures into a folder: ClockFace.png (88 x 105) and
// ClockDateBox.png (18 x 14), the drawings of ClockFaceArt at scale 1. The pictures are kept in
// res/; a test checks that they still match the drawing.
// usage: make_clock_faces DIR
#include <QImage>
#include <QString>
#include <cstdio>

#include "controls/qt/ClockFaceArt.h"

namespace {

bool Save(const QImage& image, const QString& dir, const char* name) {
    const QString path = dir + QLatin1Char('/') + QLatin1String(name);
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "make_clock_faces: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Shapes only, no text: painting on images needs no application object or display.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_clock_faces DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const bool saved = Save(DrawClockFace(), dir, "ClockFace.png") &&
                       Save(DrawClockDateBox(), dir, "ClockDateBox.png");
    return saved ? 0 : 1;
}
