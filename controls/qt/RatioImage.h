#pragma once

#include <QImage>
#include <QSize>

class QEvent;
class QPainter;
class QColor;
class QWidget;

// Off-screen images for widgets that paint themselves. A widget of a logical size is painted
// into an image of that size times the screen's pixel ratio and then drawn at its top-left
// corner, so the result is as sharp as painting on the widget itself.
//
// The one rounding rule lives here: the pixel size is rounded up, so at a fractional ratio the
// image always covers the whole widget (a 13-pixel-wide widget at 1.25 gets 17 pixels, not 16,
// and has no seam at its right edge). The screen may show that last row and column, so the
// background goes over all of the image (RatioImageRect), the content over the widget's size.
// Compare images by their pixel size and ratio (RatioImageFits), never by the logical size
// read back from the image: that one is the pixel size divided by the ratio and need not be a
// whole number. Lines and frames at a fractional ratio are filled (FillFrame), not stroked.

// Pixel size of an image for a logical size at a ratio.
QSize RatioImagePixelSize(QSize logical, qreal ratio);
// An image for a logical size at a ratio, its contents undefined.
QImage MakeRatioImage(QSize logical, qreal ratio, QImage::Format format = QImage::Format_RGB32);
// An image for a logical area of the widget, at the widget's ratio and with its resolution,
// so text drawn into it has the size it would have on the widget.
QImage MakeWidgetImage(const QWidget& widget, QSize logical,
                       QImage::Format format = QImage::Format_RGB32);
// Whether the image was made for this logical size at this ratio.
bool RatioImageFits(const QImage& image, QSize logical, qreal ratio);
// The logical rectangle at the origin that covers every pixel of the image. Paint the
// background over this one, not over the widget's size: at a fractional ratio the image's last
// row and column lie partly beyond the widget, the screen still shows them, and an image's
// memory starts out holding anything.
QRect RatioImageRect(const QImage& image);
// Whether the event tells a widget that its pixel ratio may have changed: its window moved to a
// screen with another scale factor. A widget that keeps an image between paints makes it again
// at the new ratio.
bool IsPixelRatioChange(const QEvent& event);

// A one-pixel outline along the inside edge of the rectangle, filled rather than stroked: a
// stroked one-pixel line at a fractional ratio covers other device pixels than a fill of the
// same rectangle does, and leaves a sliver of the fill showing outside the outline.
void FillFrame(QPainter& painter, const QRect& rect, const QColor& colour);
