#include "controls/qt/ClockFaceArt.h"

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "controls/qt/RatioImage.h"

namespace {

const QPointF kCentre(kClockFaceWidth * 0.5, kClockFaceHeight * 0.5);
const QColor kFrameOuter(0x5C, 0x5C, 0x5C);
const QColor kFrameMiddle(0xB8, 0xB8, 0xB8);
const QColor kFrameInner(0x84, 0x84, 0x84);
const QColor kDial(0xFF, 0xFF, 0xFF);
const QColor kInk(0x10, 0x10, 0x10);

// Where the ray from the centre toward a dial position (0..59, clockwise from twelve) meets a
// rectangle around the centre with the given half sizes: the face is rectangular, so marks
// and numerals follow its sides rather than a circle.
QPointF OnRectangle(double position, double halfWidth, double halfHeight) {
    const double angle = position * 6 * std::numbers::pi / 180;
    const double dx = std::sin(angle);
    const double dy = -std::cos(angle);
    double reach = 1e9;
    if (std::abs(dx) > 1e-9) reach = std::min(reach, halfWidth / std::abs(dx));
    if (std::abs(dy) > 1e-9) reach = std::min(reach, halfHeight / std::abs(dy));
    return kCentre + QPointF(dx * reach, dy * reach);
}

void DrawFrame(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const struct {
        QRectF rect;
        double radius;
        QColor colour;
    } layers[] = {
        {QRectF(0, 0, kClockFaceWidth, kClockFaceHeight), 7, kFrameOuter},
        {QRectF(1, 1, kClockFaceWidth - 2, kClockFaceHeight - 2), 6, kFrameMiddle},
        {QRectF(3, 3, kClockFaceWidth - 6, kClockFaceHeight - 6), 4, kFrameInner},
        {QRectF(4, 4, kClockFaceWidth - 8, kClockFaceHeight - 8), 3, kDial},
    };
    for (const auto& layer : layers) {
        p.setBrush(layer.colour);
        p.drawRoundedRect(layer.rect, layer.radius, layer.radius);
    }
}

// A mark for every minute, longer and heavier for the hours, along the inside of the frame.
void DrawMarks(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int position = 0; position < 60; ++position) {
        const bool hour = position % 5 == 0;
        const QPointF outer = OnRectangle(position, 37.5, 46);
        const QPointF inner = OnRectangle(position, hour ? 34.5 : 36, hour ? 43 : 44.5);
        p.setPen(QPen(kInk, hour ? 1.4 : 0.8, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QLineF(inner, outer));
    }
}

// The letters of the numerals, five by seven pixels (I uses the first column only). On the
// small face they are set pixel by pixel, which reads better at this size than smoothed
// strokes; at twice the size the same strokes are drawn smoothed.
constexpr int kLetterHeight = 7;
constexpr int kLetterGap = 1;
const char* const kLetterV[kLetterHeight] = {"X...X", "X...X", "X...X", ".X.X.",
                                             ".X.X.", ".X.X.", "..X.."};
const char* const kLetterX[kLetterHeight] = {"X...X", "X...X", ".X.X.", "..X..",
                                             ".X.X.", "X...X", "X...X"};

int LetterWidth(QChar letter) {
    return letter == QLatin1Char('I') ? 1 : 5;
}

void DrawLetterPixels(QPainter& p, QChar letter, int left, int top) {
    if (letter == QLatin1Char('I')) {
        p.fillRect(QRect(left, top, 1, kLetterHeight), kInk);
        return;
    }
    const char* const* rows = letter == QLatin1Char('V') ? kLetterV : kLetterX;
    for (int row = 0; row < kLetterHeight; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (rows[row][column] == 'X') p.fillRect(QRect(left + column, top + row, 1, 1), kInk);
        }
    }
}

void DrawLetterStrokes(QPainter& p, QChar letter, int left, int top) {
    const double bottom = top + kLetterHeight;
    if (letter == QLatin1Char('I')) {
        p.drawLine(QLineF(left + 0.5, top, left + 0.5, bottom));
    } else if (letter == QLatin1Char('V')) {
        p.drawLine(QLineF(left + 0.5, top, left + 2.5, bottom - 0.3));
        p.drawLine(QLineF(left + 4.5, top, left + 2.5, bottom - 0.3));
    } else {
        p.drawLine(QLineF(left + 0.5, top + 0.5, left + 4.5, bottom - 0.5));
        p.drawLine(QLineF(left + 4.5, top + 0.5, left + 0.5, bottom - 0.5));
    }
}

// One Roman numeral, centred on `centre` and set on whole pixels of the small face.
void DrawNumeral(QPainter& p, const QString& text, QPointF centre, bool smooth) {
    int width = -kLetterGap;
    for (const QChar letter : text) width += LetterWidth(letter) + kLetterGap;
    int left = static_cast<int>(std::floor(centre.x() - width / 2.0 + 0.5));
    const int top = static_cast<int>(std::floor(centre.y() - kLetterHeight / 2.0 + 0.5));
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setPen(QPen(kInk, 1, Qt::SolidLine, Qt::FlatCap));
    for (const QChar letter : text) {
        if (smooth) {
            DrawLetterStrokes(p, letter, left, top);
        } else {
            DrawLetterPixels(p, letter, left, top);
        }
        left += LetterWidth(letter) + kLetterGap;
    }
}

void DrawNumerals(QPainter& p, bool smooth) {
    const char* const numerals[] = {"XII", "I",   "II",   "III", "IIII", "V",
                                    "VI",  "VII", "VIII", "IX",  "X",    "XI"};
    for (int hour = 0; hour < 12; ++hour) {
        DrawNumeral(p, QString::fromLatin1(numerals[hour]), OnRectangle(hour * 5, 26.5, 35.5),
                    smooth);
    }
}

// The hub the hands start from: they begin five pixels out from the centre.
void DrawHub(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(kFrameOuter);
    p.drawEllipse(kCentre, 3.5, 3.5);
}

}  // namespace

QImage DrawClockFace(qreal scale) {
    QImage face = MakeRatioImage(QSize(kClockFaceWidth, kClockFaceHeight), scale);
    if (face.isNull()) return face;
    face.setDevicePixelRatio(1);
    face.fill(QColor(kClockFaceTransparent));
    QPainter p(&face);
    p.scale(scale, scale);
    DrawFrame(p);
    DrawMarks(p);
    // On the small face the numerals are set pixel by pixel; larger, they are smoothed strokes.
    DrawNumerals(p, scale > 1);
    DrawHub(p);
    return face;
}

QImage DrawClockDateBox() {
    QImage box(kClockDateBoxWidth, kClockDateBoxHeight, QImage::Format_RGB32);
    box.fill(kDial);
    QPainter p(&box);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, kClockDateBoxWidth, 1), kFrameInner);
    p.fillRect(QRect(0, 0, 1, kClockDateBoxHeight), kFrameInner);
    p.fillRect(QRect(0, kClockDateBoxHeight - 1, kClockDateBoxWidth, 1), kFrameMiddle);
    p.fillRect(QRect(kClockDateBoxWidth - 1, 0, 1, kClockDateBoxHeight), kFrameMiddle);
    p.fillRect(QRect(1, 1, kClockDateBoxWidth - 2, 1), kFrameMiddle);
    return box;
}
