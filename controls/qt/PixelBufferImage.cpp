/*
 * Converts pixels one at a time between two 32-bit layouts that hold red and blue in opposite
 * places, so rows cannot simply be copied whole.
 */
#include "controls/qt/PixelBufferImage.h"

QImage ToImage(const PixelBuffer& buffer) {
    QImage image(buffer.Width(), buffer.Height(), QImage::Format_RGB32);
    for (int y = 0; y < buffer.Height(); ++y) {
        const ColourRef* source = buffer.Row(y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < buffer.Width(); ++x) {
            // qRgb also sets the top byte to 0xFF, as Format_RGB32 expects: 0x00F4E4D8 becomes
            // 0xFFD8E4F4.
            line[x] = qRgb(RedOf(source[x]), GreenOf(source[x]), BlueOf(source[x]));
        }
    }
    return image;
}

PixelBuffer ToPixelBuffer(const QImage& image) {
    // The loop below reads each row as 32-bit QRgb words, which only holds once other formats have
    // been converted.
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    PixelBuffer buffer(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            buffer.Set(x, y,
                       MakeColourRef(static_cast<std::uint8_t>(qRed(line[x])),
                                     static_cast<std::uint8_t>(qGreen(line[x])),
                                     static_cast<std::uint8_t>(qBlue(line[x]))));
        }
    }
    return buffer;
}
