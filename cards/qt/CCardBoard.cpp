#include "cards/qt/CCardBoard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

#include "cards/qt/CardPlacement.h"
#include "cards/qt/FitWrappedText.h"
#include "controls/qt/CPPDrawManager.h"
#include "controls/qt/CellHeightFont.h"
#include "controls/qt/RatioImage.h"
#include "platform/ProgramRandom.h"

namespace {

constexpr int kNewCardWidth = 200;
// A new card's top-left corner leaves this much of the board (at least) to its right and below.
constexpr int kPlacementSpan = 200;
constexpr int kMeasuredTextExtraHeight = 50;
constexpr int kMinCardWidth = 100;
constexpr int kMinCardHeight = 50;
constexpr int kRedrawMargin = 3;
constexpr int kCardFontCellHeight = 18;
// The text is drawn 3 pixels inside each side of its card.
constexpr int kTextSideInsets = 6;

QRect ToQRect(const CardRect& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// Where a card's text is drawn: 3 pixels inside its sides, below its title band.
QRect TextBox(const QRect& whole) {
    return QRect(
        QPoint(whole.left() + kTextSideInsets / 2, whole.top() + CCardBoard::kTitleBandHeight + 1),
        QPoint(whole.right() - kTextSideInsets / 2, whole.bottom()));
}

CardRect Grown(const CardRect& rect, int by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

}  // namespace

CCardBoard::CCardBoard(QWidget* parent)
    : QFrame(parent),
      m_cardFont(FontOfCellHeight(QStringLiteral("Arial"), kCardFontCellHeight)),
      m_cardMenu(new QMenu(this)),
      m_deleteAction(m_cardMenu->addAction(QString())) {
    setWindowTitle(QStringLiteral("CardBoard"));
    setObjectName(QStringLiteral("CardBoard"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setCursor(Qt::ArrowCursor);
    // A click gives the board the keyboard, so that Escape can cancel a drag.
    setFocusPolicy(Qt::ClickFocus);
    connect(m_deleteAction, &QAction::triggered, this, &CCardBoard::DeleteMenuCard);
}

CCardBoard::~CCardBoard() = default;

void CCardBoard::SetBackgroundColour(ColourRef colour) {
    m_backgroundColour = colour;
    RedrawArea({0, 0, contentsRect().width(), contentsRect().height()});
}

void CCardBoard::SetDragEnabled(bool enabled) {
    m_dragEnabled = enabled;
}

void CCardBoard::SetSkipBackgroundFill(bool skip) {
    m_skipBackgroundFill = skip;
}

void CCardBoard::AddCard(const QString& title, const QString& text) {
    auto card = std::make_unique<CardItem>();
    card->title = title.toStdString();
    card->text = text.toStdString();

    const int width = std::max(contentsRect().width(), kPlacementSpan);
    const int height = std::max(contentsRect().height(), kPlacementSpan);
    const int x =
        static_cast<int>(RandomBelow(static_cast<std::uint32_t>(width - kPlacementSpan + 1)));
    const int y =
        static_cast<int>(RandomBelow(static_cast<std::uint32_t>(height - kPlacementSpan + 1)));

    // Measured in the card font and the width the text is drawn in: the board's own font is
    // smaller, and measuring with it cut the last lines of a longer text off.
    const QRect measured = QFontMetrics(m_cardFont)
                               .boundingRect(QRect(x, y, kNewCardWidth - kTextSideInsets, 0),
                                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    // A long text is cut to fit a card of at most half the width and two thirds of the height
    // of the screen's free area; its tooltip shows it whole.
    const QSize size = QSize(std::max(measured.width() + kTextSideInsets, kNewCardWidth),
                             measured.height() + kMeasuredTextExtraHeight)
                           .boundedTo(SizeLimit());
    card->rect = {x, y, x + size.width(), y + size.height()};

    CardItem* placed = card.get();
    m_cards.push_back(std::move(card));
    PlaceCard(placed);
}

QSize CCardBoard::SizeLimit() const {
    const QScreen* own = screen();
    if (own == nullptr) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return CardSizeLimit(own->availableGeometry());
}

int CCardBoard::GetCardCount() const {
    return static_cast<int>(m_cards.size());
}

std::vector<const CardItem*> CCardBoard::Cards() const {
    const std::vector<CardItem*> all = m_grid.ListAll();
    return {all.begin(), all.end()};
}

void CCardBoard::PlaceCard(CardItem* card) {
    CardRect& rect = card->rect;
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
    const std::int32_t width = std::max(rect.right - rect.left, kMinCardWidth);
    const std::int32_t height = std::max(rect.bottom - rect.top, kMinCardHeight);
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    m_grid.Insert(card);
    BringToFront(card);
}

void CCardBoard::BringToFront(CardItem* card) {
    // A canvas rebuilt for a new size restamps every card; this card's stamp must come after.
    EnsureCanvas();
    DrawCard(card, ++m_stampCounter);
    update(WidgetRect(card->rect));
}

void CCardBoard::DrawCard(CardItem* card, std::int32_t stamp) {
    card->stamp = stamp;
    if (m_canvas.isNull()) return;

    QPainter painter(&m_canvas);
    painter.setFont(m_cardFont);
    const QRect whole = ToQRect(card->rect);
    const QColor frame = CPPDrawManager::ToQColor(card->frameColour);
    painter.fillRect(whole, CPPDrawManager::ToQColor(card->bodyColour));
    FillFrame(painter, whole, frame);

    const QRect band(whole.left(), whole.top(), whole.width(), kTitleBandHeight);
    painter.fillRect(band, CPPDrawManager::ToQColor(card->titleColour));
    FillFrame(painter, band, frame);

    const QRect titleBox = band.adjusted(1, 1, 0, 0);
    const QString title = painter.fontMetrics().elidedText(QString::fromStdString(card->title),
                                                           Qt::ElideRight, titleBox.width());
    painter.setPen(Qt::black);
    painter.drawText(titleBox, Qt::AlignCenter | Qt::TextSingleLine, title);

    const QRect textBox = TextBox(whole);
    painter.setPen(CPPDrawManager::ToQColor(card->textColour));
    bool cut = false;
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     FitWrappedText(QString::fromStdString(card->text), m_cardFont, textBox.size(),
                                    &cut, &m_canvas));
}

QString CCardBoard::CutCardText(const CardItem& card) const {
    bool cut = false;
    FitWrappedText(QString::fromStdString(card.text), m_cardFont,
                   TextBox(ToQRect(card.rect)).size(), &cut);
    return cut ? QString::fromStdString(card.text) : QString();
}

void CCardBoard::RedrawArea(CardRect area) {
    if (!EnsureCanvas()) {
        update();  // the first paint makes the canvas and draws everything
        return;
    }
    update(PaintArea(Grown(area, kRedrawMargin)).translated(contentsRect().topLeft()));
}

QRegion CCardBoard::PaintArea(const CardRect& area) {
    if (!m_skipBackgroundFill) {
        QPainter painter(&m_canvas);
        painter.fillRect(ToQRect(area), CPPDrawManager::ToQColor(m_backgroundColour));
    }
    QRegion painted(ToQRect(area));
    std::vector<CardItem*> found = m_grid.QueryRect(area);
    std::stable_sort(found.begin(), found.end(),
                     [](const CardItem* a, const CardItem* b) { return a->stamp < b->stamp; });
    for (CardItem* card : found) {
        DrawCard(card, ++m_stampCounter);
        painted += ToQRect(card->rect);
    }
    return painted;
}

CardHit CCardBoard::HitTest(int x, int y) const {
    CardItem* front = nullptr;
    for (CardItem* card : m_grid.QueryPoint(x, y)) {
        if (front == nullptr || card->stamp > front->stamp) front = card;
    }
    if (front == nullptr) return {};
    // Both bands grown by one pixel; the body is tested first, so it takes the row just above
    // the title band's lower edge.
    const CardRect& rect = front->rect;
    const CardRect body =
        Grown({rect.left, rect.top + kTitleBandHeight, rect.right, rect.bottom}, 1);
    const CardRect title = Grown({rect.left, rect.top, rect.right, rect.top + kTitleBandHeight}, 1);
    if (body.Contains(x, y)) return {front, HIT_BODY};
    if (title.Contains(x, y)) return {front, HIT_TITLE};
    return {front, HIT_NONE};
}

void CCardBoard::ShowCardMenu(CardItem* card, const QPoint& globalPos) {
    m_menuCard = card;
    m_deleteAction->setText(QStringLiteral("%1:%2").arg(QStringLiteral("删除卡片:"),
                                                        QString::fromStdString(card->title)));
    m_cardMenu->popup(globalPos);
}

void CCardBoard::DeleteMenuCard() {
    if (m_menuCard == nullptr) return;
    emit CardDeleting(m_menuCard);

    CardItem* card = m_menuCard;
    m_menuCard = nullptr;
    const CardRect kept = card->rect;
    m_grid.Remove(card);
    std::erase_if(m_cards,
                  [card](const std::unique_ptr<CardItem>& owned) { return owned.get() == card; });
    RedrawArea(kept);
}

void CCardBoard::StartDrag(CardItem* card, const QPoint& clientPos) {
    m_dragCard = card;
    m_dragStart = clientPos;
    m_dragOutline = card->rect;
    update(WidgetRect(Grown(m_dragOutline, 1)));
}

void CCardBoard::FinishDrag(const QPoint& clientPos) {
    CardItem* card = m_dragCard;
    const QPoint offset = clientPos - m_dragStart;
    EndDrag();
    if (!offset.isNull()) {
        const CardRect old = card->rect;
        m_grid.Remove(card);
        RedrawArea(old);
        card->rect = {old.left + offset.x(), old.top + offset.y(), old.right + offset.x(),
                      old.bottom + offset.y()};
        PlaceCard(card);
    }
    BringToFront(card);
}

void CCardBoard::CancelDrag() {
    CardItem* card = m_dragCard;
    EndDrag();
    BringToFront(card);
}

void CCardBoard::EndDrag() {
    update(WidgetRect(Grown(m_dragOutline, 1)));
    m_dragCard = nullptr;
}

void CCardBoard::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = ClientPos(event);
    if (m_dragCard != nullptr) {
        CancelDrag();
        if (event->button() == Qt::RightButton) return;
        // A left press during a drag means its release went to another window: that drag is
        // over, and this press starts afresh.
    }
    const CardHit hit = HitTest(pos.x(), pos.y());
    if (event->button() == Qt::LeftButton && hit.code != HIT_NONE) {
        if (hit.code != HIT_BODY && m_dragEnabled) {
            StartDrag(hit.card, pos);  // brought to the front when the drag ends
        } else {
            BringToFront(hit.card);
        }
        return;
    }
    if (event->button() == Qt::RightButton && hit.code == HIT_TITLE) {
        ShowCardMenu(hit.card, event->globalPosition().toPoint());
    }
    QFrame::mousePressEvent(event);
}

void CCardBoard::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragCard == nullptr) return QFrame::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton)) {  // released where the board could not see it
        CancelDrag();
        return;
    }
    const QPoint offset = ClientPos(event) - m_dragStart;
    const CardRect& rect = m_dragCard->rect;
    update(WidgetRect(Grown(m_dragOutline, 1)));
    m_dragOutline = {rect.left + offset.x(), rect.top + offset.y(), rect.right + offset.x(),
                     rect.bottom + offset.y()};
    update(WidgetRect(Grown(m_dragOutline, 1)));
}

void CCardBoard::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragCard != nullptr && event->button() == Qt::LeftButton) {
        FinishDrag(ClientPos(event));
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void CCardBoard::keyPressEvent(QKeyEvent* event) {
    if (m_dragCard != nullptr && event->key() == Qt::Key_Escape) {
        CancelDrag();
        return;
    }
    QFrame::keyPressEvent(event);
}

void CCardBoard::contextMenuEvent(QContextMenuEvent* event) {
    // The title band's own menu is already up from the button press; the parent must not add
    // its menu on top of it.
    const QPoint pos = event->pos() - contentsRect().topLeft();
    if (HitTest(pos.x(), pos.y()).code == HIT_TITLE) {
        event->accept();
        return;
    }
    QFrame::contextMenuEvent(event);
}

void CCardBoard::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!EnsureCanvas(true)) return;
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawImage(contentsRect().topLeft(), m_canvas);
    if (m_dragCard != nullptr) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(WidgetRect(m_dragOutline).adjusted(0, 0, -1, -1));
    }
}

void CCardBoard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    EnsureCanvas();
}

bool CCardBoard::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QPoint pos = help->pos() - contentsRect().topLeft();
        const CardHit hit = HitTest(pos.x(), pos.y());
        const QString full = hit.code != HIT_NONE ? CutCardText(*hit.card) : QString();
        if (full.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // A text of many screens would make a tooltip past the screen; it gets the room a
            // card may take at most.
            bool cut = false;
            QToolTip::showText(help->globalPos(),
                               FitWrappedText(full, QToolTip::font(), SizeLimit(), &cut), this,
                               WidgetRect(hit.card->rect));
        }
        return true;
    }
    if (IsPixelRatioChange(*event)) {
        EnsureCanvas();
        update();
    }
    // The board loses the mouse in the middle of a drag when it is hidden (Ctrl+Tab, the hot
    // key) or a prompt blocks its window; the release never comes, so the drag ends here.
    const bool lost = event->type() == QEvent::Hide || event->type() == QEvent::WindowBlocked;
    if (lost && m_dragCard != nullptr) CancelDrag();
    return QFrame::event(event);
}

QPoint CCardBoard::ClientPos(const QMouseEvent* event) const {
    return event->position().toPoint() - contentsRect().topLeft();
}

QRect CCardBoard::WidgetRect(const CardRect& rect) const {
    return ToQRect(rect).translated(contentsRect().topLeft());
}

bool CCardBoard::EnsureCanvas(bool painting) {
    const QSize size = contentsRect().size();
    if (size.isEmpty()) {
        m_canvas = QImage();
        return false;
    }
    if (m_canvas.isNull() && !painting) return false;
    if (RatioImageFits(m_canvas, size, devicePixelRatioF())) return true;
    // A new size or pixel ratio repaints everything, as erasing the background of a resized
    // window does. The repaint goes straight to the new canvas: going through RedrawArea
    // would come back here.
    m_canvas = MakeWidgetImage(*this, size);
    m_canvas.fill(CPPDrawManager::ToQColor(m_backgroundColour));
    PaintArea({0, 0, size.width(), size.height()});
    return true;
}
