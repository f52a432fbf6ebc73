/*
 * Clamps an opacity to 0..255 and scales it to Qt's 0.0..1.0.
 */
#include "cards/qt/SetWindowAlpha.h"

#include <QWidget>
#include <algorithm>

void SetWindowAlpha(int opacity, QWidget* window) {
    if (window == nullptr) return;
    window->setWindowOpacity(std::clamp(opacity, 0, 255) / 255.0);
}
