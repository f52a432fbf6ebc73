/*
 * Paints a table header into an off-screen image and then copies that image to the viewport.
 * paintEvent sets up the image, and PaintHeader walks the visible items, giving each a gradient
 * and then a caption on top, before filling the space to their right. The header's own model
 * supplies only the number of items; the painted captions and alignments come from the protected
 * members, looked up by item index.
 */
#include "controls/qt/CHeaderCtrlCl.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStandardItemModel>
#include <algorithm>

#include "controls/qt/CPPDrawManager.h"
#include "controls/qt/CellHeightFont.h"
#include "controls/qt/RatioImage.h"

namespace {

constexpr int kCaptionMargin = 3;

}  // namespace

CHeaderCtrlCl::CHeaderCtrlCl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_items(new QStandardItemModel(0, 0, this)) {
    setModel(m_items);
    // A minimum of 0 lets InsertItem create items of width 0.
    setMinimumSectionSize(0);
}

void CHeaderCtrlCl::InsertItem(int index, int width, const QString& text) {
    const int column = std::clamp(index, 0, m_items->columnCount());
    // The column has to exist before its caption and width can be set. Later items move up by one
    // index, but the text list and alignments are not shifted here.
    m_items->insertColumn(column);
    m_items->setHeaderData(column, Qt::Horizontal, text);
    resizeSection(column, std::max(width, 0));
}

QSize CHeaderCtrlCl::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(static_cast<int>(static_cast<float>(size.height()) * m_heightFactor));
    return size;
}

void CHeaderCtrlCl::paintEvent(QPaintEvent*) {
    const QSize size = viewport()->size();
    if (size.isEmpty()) return;
    QImage image = MakeWidgetImage(*viewport(), size);
    // What no item covers (each item's first column) shows the button face.
    image.fill(palette().color(QPalette::Button));
    {
        // The inner block ends this painter before the image is drawn on the viewport.
        QPainter painter(&image);
        // The gradients reach the image's last device pixels, which lie partly beyond the
        // header at a fractional ratio and still show.
        const QRect covered = RatioImageRect(image);
        PaintHeader(painter, covered.width(), covered.height(), size.height());
    }
    QPainter screen(viewport());
    screen.drawImage(QPoint(0, 0), image);
}

void CHeaderCtrlCl::PaintHeader(QPainter& painter, int width, int height, int itemHeight) {
    const QFont font = CaptionFont();
    // -1 means that no visible item was found, in which case the header keeps the plain button
    // colour.
    int lastRight = -1;
    for (int item = 0; item < count(); ++item) {
        if (isSectionHidden(item)) continue;
        const int left = sectionViewportPosition(item);
        const int right = left + sectionSize(item);
        PaintGradient(painter, left, right, 0, height);
        PaintCaption(painter, item, QRect(left, 0, right - left, itemHeight), font);
        // The maximum is needed because items are visited by index, and a moved section may not be
        // the rightmost one.
        lastRight = std::max(lastRight, right);
    }
    // The area right of the last item, past one unpainted column like every item's first.
    if (lastRight >= 0) PaintGradient(painter, lastRight, width, 0, height);
}

void CHeaderCtrlCl::PaintGradient(QPainter& painter, int left, int right, int top,
                                  int bottom) const {
    if (right - left <= 1) return;
    Rgb colour = m_gradientStart;
    const auto lower = [this](int channel) { return std::max(channel - m_gradientStep, 0); };
    // The top row gets the start colour itself. With the default values red goes 171, 163, 155 and
    // so on, is 3 in row 21 and stays at 0 from row 22.
    for (int y = top; y < bottom; ++y) {
        painter.fillRect(QRect(left + 1, y, right - left - 1, 1),
                         QColor(colour.red, colour.green, colour.blue));
        colour = {lower(colour.red), lower(colour.green), lower(colour.blue)};
    }
}

void CHeaderCtrlCl::PaintCaption(QPainter& painter, int item, const QRect& rect,
                                 const QFont& font) const {
    if (item >= m_textList.size()) return;
    const QChar alignment = item < m_alignment.size() ? m_alignment.at(item) : QChar();
    QRect box = rect;
    int flags = Qt::AlignHCenter;
    if (alignment == QLatin1Char('0')) {
        flags = Qt::AlignLeft;
        box.setLeft(box.left() + kCaptionMargin);
    } else if (alignment == QLatin1Char('2')) {
        flags = Qt::AlignRight;
        box.setRight(box.right() - kCaptionMargin);
    }
    // Centres the line vertically by moving the top edge: a font 15 pixels high in an item of 25
    // starts 5 pixels down.
    box.setTop(box.top() + (rect.height() - QFontMetrics(font).height()) / 2);
    painter.setFont(font);
    painter.setPen(CPPDrawManager::ToQColor(m_textColour));
    painter.drawText(box, flags | Qt::AlignTop | Qt::TextSingleLine, m_textList.at(item));
}

QFont CHeaderCtrlCl::CaptionFont() const {
    QFont font = FontOfCellHeight(QStringLiteral("宋体"), m_fontHeight);
    if (m_fontWidth > 0) {
        const int natural = QFontMetrics(font).averageCharWidth();
        // The stretch is a percentage of the natural width: 10 wanted over 8 natural gives 125.
        // The clamp keeps it in the 1..4000 range that setStretch accepts.
        if (natural > 0) font.setStretch(std::clamp(100 * m_fontWidth / natural, 1, 4000));
    }
    return font;
}
