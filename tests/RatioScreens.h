#pragma once

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QScreen>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// The offscreen test platform has one screen per ratio, side by side (qt_test_main.cpp): a
// widget shown on one of them paints at that pixel ratio. 1.25 matters beside 1.5: a size
// times 1.5 rounds the same way up or to the nearest, a size times 1.25 need not.
inline constexpr qreal kTestRatios[] = {1.0, 1.25, 1.5};

// The test screen of this ratio (named "ratio-1", "ratio-1.25", "ratio-1.5").
inline QScreen* TestScreen(qreal ratio) {
    const QString name = QStringLiteral("ratio-%1").arg(ratio);
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) return screen;
    }
    ADD_FAILURE() << "no test screen " << name.toStdString();
    return QGuiApplication::primaryScreen();
}

// Moves a window onto the test screen of this ratio, at an offset from its top-left corner.
inline void MoveToRatio(QWidget& window, qreal ratio, QPoint offset = {40, 40}) {
    window.move(TestScreen(ratio)->geometry().topLeft() + offset);
}

// The colour a grabbed image shows for a logical pixel: the device pixel under its centre.
inline QRgb ShownPixel(const QImage& image, QPoint logical) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixel(qFloor((logical.x() + 0.5) * ratio), qFloor((logical.y() + 0.5) * ratio)) &
           0xFFFFFF;
}

// The colours met along a straight line of device pixels of a grabbed image, from one logical
// pixel's centre to another's, with repeats merged: where edges meet at a fractional ratio.
inline std::vector<QRgb> ColoursAlong(const QImage& shown, QPoint from, QPoint to) {
    const qreal ratio = shown.devicePixelRatio();
    const QPoint a(qFloor((from.x() + 0.5) * ratio), qFloor((from.y() + 0.5) * ratio));
    const QPoint b(qFloor((to.x() + 0.5) * ratio), qFloor((to.y() + 0.5) * ratio));
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    const QPoint step((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
    std::vector<QRgb> colours;
    for (int i = 0; i <= steps; ++i) {
        const QRgb colour = shown.pixel(a + step * i) & 0xFFFFFF;
        if (colours.empty() || colours.back() != colour) colours.push_back(colour);
    }
    return colours;
}

// Names the instances of a test parametrised by a ratio: "ratio1", "ratio1_25", "ratio1_5".
inline std::string RatioName(const ::testing::TestParamInfo<qreal>& info) {
    return "ratio" +
           QString::number(info.param).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
}
