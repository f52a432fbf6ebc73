#pragma once

#include <QHeaderView>
#include <QString>
#include <QStringList>

#include "controls/ColourRef.h"

class QStandardItemModel;

// A horizontal header that paints itself: each item gets a vertical gradient that darkens row
// by row (its first column left unpainted, as a separator), its caption from the text list in
// the "宋体" face with the item's alignment, and the area right of the last item gets the same
// gradient. A derived class sets the attributes directly. The header's height in a view's
// layout is the usual one times the height factor.
class CHeaderCtrlCl : public QHeaderView {
    Q_OBJECT

public:
    struct Rgb {
        int red = 0;
        int green = 0;
        int blue = 0;
    };

    explicit CHeaderCtrlCl(QWidget* parent = nullptr);

    // Inserts an item of this width before the item at index (or at the end); the caption that
    // is painted comes from the text list, not from here.
    void InsertItem(int index, int width, const QString& text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

    // One caption an item, in item order.
    QStringList m_textList;
    // One character an item: '0' left, '2' right, anything else centred. A missing character
    // centres too: painting never fails on what a caller left out.
    QString m_alignment;
    Rgb m_gradientStart{171, 199, 235};
    // How much each channel drops from one row to the next, stopping at 0.
    int m_gradientStep = 8;
    float m_heightFactor = 1.0f;
    // Line height and average character width of the caption font in pixels; width 0 keeps
    // the face's own proportions.
    int m_fontHeight = 15;
    int m_fontWidth = 0;
    ColourRef m_textColour = 0;

private:
    void PaintHeader(QPainter& painter, int width, int height, int itemHeight);
    void PaintGradient(QPainter& painter, int left, int right, int top, int bottom) const;
    void PaintCaption(QPainter& painter, int item, const QRect& rect, const QFont& font) const;
    QFont CaptionFont() const;

    QStandardItemModel* m_items;
};
