/*
 * Draws and scrolls a foldable text tree. The nodes, their layout and the hit test belong to
 * m_tree, while this widget supplies the font measure, the scroll bar and the painting. Changes
 * mostly just request an update, and paintEvent lays the tree out again before it draws into
 * m_buffer and copies that to the viewport. Bar actions and wheel turns both get their new
 * position from TreeScrollTarget. Layout needs m_measure, so the constructor already applies a
 * font.
 */
#include "calendar/qt/CStaticTreeCtrl.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "calendar/qt/TreeFontMeasure.h"
#include "controls/qt/CPPDrawManager.h"
#include "controls/qt/RatioImage.h"

namespace {

QRect ToQRect(const PixelRect& rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// Actions without a case, such as a jump to the minimum or maximum, become Other.
TreeScrollCode CodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return TreeScrollCode::LineUp;
        case QAbstractSlider::SliderSingleStepAdd:
            return TreeScrollCode::LineDown;
        case QAbstractSlider::SliderPageStepSub:
            return TreeScrollCode::PageUp;
        case QAbstractSlider::SliderPageStepAdd:
            return TreeScrollCode::PageDown;
        case QAbstractSlider::SliderMove:
            return TreeScrollCode::Track;
        default:
            return TreeScrollCode::Other;
    }
}

}  // namespace

CStaticTreeCtrl::CStaticTreeCtrl(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    // Qt then skips erasing the viewport before a paint, which avoids flicker because PaintClient
    // fills the whole buffer itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    // A wheel turn over the bar scrolls like one over the nodes.
    verticalScrollBar()->installEventFilter(this);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            &CStaticTreeCtrl::OnScrollAction);
    // Usable before the owner chooses a font: the widget's own.
    QFont initial = font();
    initial.setKerning(false);
    initial.setStyleStrategy(QFont::PreferNoShaping);
    ApplyFont(initial);
}

CStaticTreeCtrl::~CStaticTreeCtrl() = default;

void CStaticTreeCtrl::SetTextFont(int points, bool bold, bool italic, const QString& face) {
    // A point is 1/72 inch: 9 points at 96 dots per inch give 12 pixels. The minimum of 1 below is
    // there because QFont needs a pixel size above zero.
    const int pixels = qRound(points * logicalDpiY() / 72.0);
    ApplyFont(MakeTreeFont(face, std::max(pixels, 1), bold, italic));
}

// Everything derived from the font is renewed together: the measure, the line height, the line
// counts made with the old widths, and the bar's single step. The layout itself waits for the next
// UpdateLayout.
void CStaticTreeCtrl::ApplyFont(const QFont& font) {
    m_font = font;
    m_measure = std::make_unique<TreeFontMeasure>(m_font);
    const int lineHeight =
        QFontMetrics(m_font).size(Qt::TextSingleLine, QStringLiteral("X")).height() + kLineSpacing;
    m_tree.SetLineHeight(lineHeight);
    m_tree.ForgetLineCounts();
    verticalScrollBar()->setSingleStep(lineHeight);
    viewport()->update();
}

void CStaticTreeCtrl::SetDefaultTextColor(ColourRef colour) {
    m_defaultTextColour = colour;
}

// Does not request a repaint, so a caller can add many nodes and then call RepaintNow once.
CTreeNode* CStaticTreeCtrl::PrependNode(CTreeNode* parent, const QString& text) {
    return m_tree.PrependNode(parent, text.toStdU16String());
}

CTreeNode* CStaticTreeCtrl::PrependKeyedNode(CTreeNode* parent, std::uint32_t key) {
    return m_tree.PrependKeyedNode(parent, key);
}

void CStaticTreeCtrl::DeleteNode(CTreeNode* node, bool repaint) {
    m_tree.DeleteNode(node);
    // Runs after any delete that leaves no node, even if the tree was empty before.
    if (m_tree.IsEmpty()) TreeEmptied();
    if (repaint) viewport()->update();
}

QString CStaticTreeCtrl::NodeText(const CTreeNode& node) const {
    std::u16string buffer;
    // The view may point into buffer, so the QString below copies the characters before buffer
    // goes away.
    const std::u16string_view text = m_tree.TextOf(node, buffer);
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

void CStaticTreeCtrl::SetLineColour(ColourRef colour) {
    m_lineColour = colour;
    viewport()->update();
}

void CStaticTreeCtrl::SetShowLines(bool show) {
    m_showLines = show;
    viewport()->update();
}

void CStaticTreeCtrl::SetBackgroundImage(const QImage& image) {
    m_background = image;
    viewport()->update();
}

// repaint() does nothing on a hidden widget, so the explicit layout is what prepares the content
// height and scroll range before the first show.
void CStaticTreeCtrl::RepaintNow() {
    UpdateLayout();
    viewport()->repaint();
}

void CStaticTreeCtrl::PlaceViewport() {
    // A hidden area places its viewport only when asked. The owner fills the tree before it is
    // first shown, and the layout must be made for the width it will be shown at.
    if (!isVisible()) setViewportMargins(0, 0, 0, 0);
}

// Showing or hiding the bar changes the viewport width, and the width changes how the text is laid
// out. If the first pass uses 200 pixels and the bar then takes 17, the second lays out at 183 and
// stops once the width holds. The limit of three passes ends the loop even if the two keep
// changing each other.
void CStaticTreeCtrl::UpdateLayout() {
    PlaceViewport();
    for (int pass = 0; pass < 3; ++pass) {
        const int width = viewport()->width();
        m_contentHeight = m_tree.Layout(width, *m_measure);
        ResetScrollBar();
        if (viewport()->width() == width) break;
    }
}

void CStaticTreeCtrl::ResetScrollBar() {
    const TreeScrollRange range = TreeScrollRangeFor(m_contentHeight, viewport()->height());
    QScrollBar* bar = verticalScrollBar();
    // Changing the bar policy can resize the viewport at once; the flag keeps resizeEvent from
    // calling UpdateLayout again from inside it.
    m_inReset = true;
    if (range.visible) {
        // setRange also pulls the current value back into the new range, so a tree that got
        // shorter is not left scrolled past its end.
        bar->setRange(0, range.Limit());
        bar->setPageStep(range.page);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        bar->setRange(0, 0);
    }
    PlaceViewport();
    m_inReset = false;
}

void CStaticTreeCtrl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (!m_inReset) UpdateLayout();
}

void CStaticTreeCtrl::Scroll(TreeScrollCode code) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(TreeScrollTarget(code, bar->value(), bar->sliderPosition(), viewport()->height(),
                                   LineHeight(), bar->maximum()));
}

void CStaticTreeCtrl::OnScrollAction(int action) {
    // The bar has moved its slider already; the tree's own rule decides where it ends up.
    QScrollBar* bar = verticalScrollBar();
    // During this signal value() is still the old position and sliderPosition() the proposed one.
    // Qt takes the slider position as the new value once the signal returns, so the correction is
    // made there and not with setValue.
    bar->setSliderPosition(TreeScrollTarget(CodeOf(action), bar->value(), bar->sliderPosition(),
                                            viewport()->height(), LineHeight(), bar->maximum()));
}

void CStaticTreeCtrl::wheelEvent(QWheelEvent* event) {
    // One line a notch, whatever the size of the turn. A purely sideways turn is no vertical
    // scroll at all.
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    Scroll(delta > 0 ? TreeScrollCode::LineUp : TreeScrollCode::LineDown);
    event->accept();
}

bool CStaticTreeCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        // Consuming the event keeps the bar from scrolling a second time by its own rule.
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// The whole viewport is repainted instead of shifting its pixels, because the background and the
// frame stay in place while the nodes move.
void CStaticTreeCtrl::scrollContentsBy(int, int) {
    viewport()->update();
}

void CStaticTreeCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        CTreeNode* node = m_tree.NodeAt(at.x(), at.y(), verticalScrollBar()->value(),
                                        viewport()->width(), *m_measure);
        if (node != nullptr) {
            // Only the expanded state changes here; the new height and scroll range come from the
            // layout at the start of the next paint.
            m_tree.SetExpanded(node, !node->IsExpanded());
            viewport()->update();
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CStaticTreeCtrl::paintEvent(QPaintEvent*) {
    UpdateLayout();
    // Read after the layout, which may have shown or hidden the scroll bar and so changed the
    // size.
    const QSize client = viewport()->size();
    if (!RatioImageFits(m_buffer, client, viewport()->devicePixelRatioF())) {
        m_buffer = MakeWidgetImage(*viewport(), client);
    }
    if (m_buffer.isNull()) return;
    {
        // The inner block ends this painter before the buffer is drawn to the viewport.
        QPainter painter(&m_buffer);
        PaintClient(painter, client);
    }
    QPainter(viewport()).drawImage(QPoint(0, 0), m_buffer);
}

void CStaticTreeCtrl::PaintClient(QPainter& painter, QSize client) {
    // The background covers every pixel of the image, the last row and column at a fractional
    // ratio too; the nodes and the frame keep to the client area.
    const QRect covered = RatioImageRect(m_buffer);
    if (m_background.isNull()) {
        painter.fillRect(covered, Qt::white);
    } else {
        painter.drawImage(covered, m_background);
    }
    painter.setFont(m_font);
    const TreeFrame frame = m_tree.Paint(verticalScrollBar()->value(), client.width(),
                                         client.height(), m_showLines, *m_measure);
    for (const TreeTextLine& line : frame.lines) {
        const ColourRef colour =
            line.node->UsesDefaultColour() ? m_defaultTextColour : line.node->Colour();
        painter.setPen(CPPDrawManager::ToQColor(colour));
        painter.drawText(ToQRect(line.rect),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                         TreeDisplayText(line.text));
    }
    const QColor lineColour = CPPDrawManager::ToQColor(m_lineColour);
    // Fills go over the text and in list order, so a later hollow one whitens what an earlier one
    // painted beneath it.
    for (const TreeFill& fill : frame.fills) {
        painter.fillRect(ToQRect(fill.rect), fill.hollow ? QColor(Qt::white) : lineColour);
    }
    // Drawn last so that nodes reaching the edge do not cover the frame.
    FillFrame(painter, QRect(QPoint(0, 0), client), Qt::black);
}
