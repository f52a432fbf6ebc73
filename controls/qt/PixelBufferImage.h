#pragma once

#include <QImage>

#include "controls/PixelBuffer.h"

// Copies between the core's pixel buffers (0x00BBGGRR words) and Qt images, for the pixel
// rules that draw without Qt and are shown with it.

// An RGB32 image of the buffer's size, with a pixel ratio of 1.
QImage ToImage(const PixelBuffer& buffer);
// The image's pixels, whatever its format; alpha is dropped.
PixelBuffer ToPixelBuffer(const QImage& image);
