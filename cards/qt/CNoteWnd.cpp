#include "cards/qt/CNoteWnd.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "cards/SnoozeTask.h"
#include "cards/qt/CNoteWndMap.h"
#include "cards/qt/CardIconArt.h"
#include "cards/qt/CardPlacement.h"
#include "cards/qt/SetWindowAlpha.h"
#include "controls/qt/CLabel.h"
#include "controls/qt/CPPDrawManager.h"

namespace {

// The strip of the four 16 x 16 button pictures on their transparent colour.
const char* const kIconStrip = ":/cards/CardIcons.png";
enum IconIndex { kIconPinned = 0, kIconUnpinned = 1, kIconFolded = 2, kIconUnfolded = 3 };

constexpr int kTitleBarBottom = 22;  // a folded card is this high
constexpr int kMinOpacity = 50;
constexpr int kMaxOpacity = 255;
constexpr int kWheelStep = 5;

constexpr ColourRef kFrameColour = 0xB7761A;
constexpr ColourRef kTitleTextColour = 0xA8002E;
constexpr ColourRef kLabelBackground = 0x000000;

// The text is measured in this box before the card takes its size.
constexpr int kMeasureWidth = 250;
constexpr int kMeasureHeight = 100;
constexpr int kMinCardWidth = 200;
// The label sits 2 pixels inside each side edge.
constexpr int kLabelSideMargins = 4;
constexpr int kExtraHeight = 50;

}  // namespace

CNoteWnd::CNoteWnd(CNoteWndMap* registry) : m_registry(registry) {
    connect(&m_autoClose, &QTimer::timeout, this, &CNoteWnd::OnAutoCloseTimer);
}

bool CNoteWnd::Create(ColourRef titleColour, std::uint32_t key) {
    if (m_pinButton != nullptr) return false;  // already created
    m_key = key;
    m_titleColour = titleColour;
    m_fullSize = QSize(100, 40);
    if (!LoadIcons()) return false;

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // A card appears while the user works in another window: it must not take the keyboard
    // from there. A click on it still gives it the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("CardWnd"));
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::ClickFocus);
    setGeometry(0, 0, m_fullSize.width(), m_fullSize.height());
    m_opacity = kStartOpacity;
    SetWindowAlpha(m_opacity, this);

    m_pinButton = MakeButton("ID_CARD_PIN", QRect(1, 1, 20, 20), m_icons[kIconUnpinned]);
    m_foldButton = MakeButton("ID_CARD_FOLD", QRect(22, 1, 20, 20), m_icons[kIconUnfolded]);
    connect(m_pinButton, &QPushButton::clicked, this, &CNoteWnd::OnPin);
    connect(m_foldButton, &QPushButton::clicked, this, &CNoteWnd::OnFold);

    m_label = new CLabel(this);
    m_label->setObjectName(QStringLiteral("ID_CARD_TEXT"));
    m_label->setGeometry(1, 22, 98, 17);
    m_label->ChangeBackColour(CPPDrawManager::ToQColor(kLabelBackground));
    // Presses on the text move the card like presses anywhere else on it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    create();
    if (windowHandle() == nullptr) return false;
    show();
    return true;
}

bool CNoteWnd::LoadIcons() {
    QPixmap strip(QString::fromLatin1(kIconStrip));
    if (strip.width() < kCardIconCount * kCardIconSize || strip.height() < kCardIconSize) {
        return false;
    }
    strip.setMask(strip.createMaskFromColor(QColor(kCardIconMask), Qt::MaskInColor));
    for (int index = 0; index < kCardIconCount; ++index) {
        m_icons[index] =
            MakeCardIcon(strip.copy(index * kCardIconSize, 0, kCardIconSize, kCardIconSize), index);
    }
    return true;
}

QPushButton* CNoteWnd::MakeButton(const char* name, const QRect& place, const QIcon& icon) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(icon);
    button->setIconSize(QSize(kCardIconSize, kCardIconSize));
    button->setGeometry(place);
    return button;
}

void CNoteWnd::SetContent(const QString& title, const QString& text, ColourRef textColour,
                          int points, const QRect& area) {
    m_title = title;
    m_label->ChangeText(text);
    m_label->ChangeTextColour(CPPDrawManager::ToQColor(textColour));
    m_label->ChangeFontFace(QStringLiteral("Arial"));
    m_label->ChangeFontPoints(points);

    // Measured with the font the text is drawn in: the desktop's default font is smaller than
    // the label's, and measuring with it cut the last lines of a longer text off.
    const QRect measured =
        QFontMetrics(m_label->font())
            .boundingRect(QRect(0, 0, kMeasureWidth - kLabelSideMargins, kMeasureHeight),
                          Qt::AlignLeft | Qt::TextWordWrap, text);
    const QSize wanted(std::max(measured.width() + kLabelSideMargins, kMinCardWidth),
                       measured.height() + kExtraHeight);
    const QScreen* own = screen();
    const QSize limit = CardSizeLimit(!area.isEmpty()  ? area
                                      : own != nullptr ? own->availableGeometry()
                                                       : QRect(QPoint(0, 0), wanted));
    m_fullSize = wanted.boundedTo(limit);
    if (m_fullSize == wanted) {
        delete m_longText;
        m_longText = nullptr;
        m_label->show();
    } else {
        ShowLongText(text, textColour);
    }
    setGeometry(0, 0, m_fullSize.width(), m_fullSize.height());
    LayoutLabel();
    update();
}

void CNoteWnd::ShowLongText(const QString& text, ColourRef textColour) {
    // The label paints its whole text at once; a text of many screens is better served by a
    // view that lays it out once and paints only what shows.
    if (m_longText == nullptr) {
        m_longText = new QPlainTextEdit(this);
        m_longText->setObjectName(QStringLiteral("ID_CARD_LONG_TEXT"));
        m_longText->setReadOnly(true);
        m_longText->setTextInteractionFlags(Qt::NoTextInteraction);
        m_longText->setFocusPolicy(Qt::NoFocus);
        m_longText->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
        m_longText->setFrameShape(QFrame::NoFrame);
        m_longText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_longText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_longText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_longText->document()->setDocumentMargin(0);
        // As on the label, presses on the text move the card; the card passes the wheel on to
        // the scroll bar.
        m_longText->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QPalette colours = m_longText->palette();
    colours.setColor(QPalette::Base, CPPDrawManager::ToQColor(kLabelBackground));
    colours.setColor(QPalette::Text, CPPDrawManager::ToQColor(textColour));
    m_longText->setPalette(colours);
    m_longText->setFont(m_label->font());
    m_longText->setPlainText(text);
    m_label->hide();
    m_longText->show();
}

void CNoteWnd::LayoutLabel() {
    const QRect place(2, kTitleBarBottom, m_fullSize.width() - kLabelSideMargins,
                      m_fullSize.height() - 24);
    m_label->setGeometry(place);
    if (m_longText != nullptr) m_longText->setGeometry(place);
}

void CNoteWnd::SetSnooze(SnoozeHandler handler) {
    m_snooze = std::move(handler);
    if (m_menu != nullptr) return;
    // A child of the card, so that it goes with the card; shown with popup(), so that no
    // modal loop runs while the card may close.
    m_menu = new QMenu(this);
    QMenu* later = m_menu->addMenu(QStringLiteral("稍后提醒"));
    for (const SnoozeChoice& choice : kSnoozeChoices) {
        const int seconds = choice.seconds;
        later->addAction(QString::fromUtf8(choice.text), this,
                         [this, seconds] { Snooze(seconds); });
    }
    connect(m_menu, &QMenu::aboutToHide, this, &CNoteWnd::CloseIfPendingAndLeft,
            Qt::QueuedConnection);
}

void CNoteWnd::Snooze(int seconds) {
    // The card is on its way out once closed: the handler is taken aside first.
    const SnoozeHandler handler = m_snooze;
    close();
    if (handler) handler(seconds);
}

void CNoteWnd::StartAutoClose(int periodMs) {
    m_autoClose.start(periodMs);
}

void CNoteWnd::StopAutoClose() {
    m_autoClose.stop();
    m_closePending = false;
}

int CNoteWnd::AutoClosePeriod() const {
    return m_autoClose.isActive() ? m_autoClose.interval() : 0;
}

bool CNoteWnd::CursorOverCard() const {
    return frameGeometry().contains(QCursor::pos());
}

bool CNoteWnd::MenuOpen() const {
    return m_menu != nullptr && m_menu->isVisible();
}

void CNoteWnd::OnAutoCloseTimer() {
    // The user who opened the card's menu is still looking at the card.
    if (CursorOverCard() || MenuOpen()) {
        m_closePending = true;
    } else {
        PostClose();
    }
}

void CNoteWnd::PostClose() {
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

void CNoteWnd::OnPin() {
    SetPinned(!m_pinned);
    GiveFocus();
}

void CNoteWnd::SetPinned(bool pinned) {
    m_pinned = pinned;
    m_pinButton->setIcon(m_icons[m_pinned ? kIconPinned : kIconUnpinned]);
    // Change the flag on the native window only: going through setWindowFlags would hide and
    // re-create the window.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, m_pinned);
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle()) window->setFlags(flags);
    if (m_pinned) raise();
}

void CNoteWnd::OnFold() {
    m_folded = !m_folded;
    m_foldButton->setIcon(m_icons[m_folded ? kIconFolded : kIconUnfolded]);
    resize(m_fullSize.width(), m_folded ? kTitleBarBottom : m_fullSize.height());
    GiveFocus();
}

void CNoteWnd::GiveFocus() {
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void CNoteWnd::resizeEvent(QResizeEvent* event) {
    // A card placed over a whole screen too small for it keeps that size as its full size.
    if (!m_folded && m_label != nullptr) {
        m_fullSize = size();
        LayoutLabel();
    }
    QWidget::resizeEvent(event);
}

void CNoteWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    painter.fillRect(rect(), CPPDrawManager::ToQColor(kFrameColour));
    const QColor titleColour = CPPDrawManager::ToQColor(m_titleColour);
    painter.fillRect(QRect(QPoint(1, 1), QPoint(w - 2, kTitleBarBottom - 2)), titleColour);
    const QRect titleText(QPoint(45, 3), QPoint(w - 2, kTitleBarBottom - 2));
    painter.setPen(CPPDrawManager::ToQColor(kTitleTextColour));
    const QString shown =
        painter.fontMetrics().elidedText(m_title, Qt::ElideRight, titleText.width());
    painter.drawText(titleText, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, shown);
}

void CNoteWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    GiveFocus();
    if (event->modifiers() & Qt::ShiftModifier) {
        close();
        return;
    }
    // Without a window manager to take the move, the card follows the mouse by itself.
    QWindow* window = windowHandle();
    if (window != nullptr && window->startSystemMove()) return;
    m_manualMove = true;
    m_pressOffset = event->globalPosition().toPoint() - pos();
}

void CNoteWnd::mouseMoveEvent(QMouseEvent* event) {
    if (m_manualMove && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_pressOffset);
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void CNoteWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_manualMove = false;
    QWidget::mouseReleaseEvent(event);
}

void CNoteWnd::CloseIfPendingAndLeft() {
    if (m_closePending && !CursorOverCard() && !MenuOpen()) PostClose();
}

void CNoteWnd::leaveEvent(QEvent* event) {
    CloseIfPendingAndLeft();
    QWidget::leaveEvent(event);
}

void CNoteWnd::wheelEvent(QWheelEvent* event) {
    if (m_longText != nullptr && m_longText->geometry().contains(event->position().toPoint())) {
        // Over a text that scrolls the wheel scrolls it, also at either end.
        QCoreApplication::sendEvent(m_longText->verticalScrollBar(), event);
        event->accept();
        return;
    }
    const int distance = event->angleDelta().y();
    if (distance == 0) {  // a sideways scroll
        QWidget::wheelEvent(event);
        return;
    }
    const int step = distance > 0 ? kWheelStep : -kWheelStep;
    m_opacity = std::clamp(m_opacity + step, kMinOpacity, kMaxOpacity);
    SetWindowAlpha(m_opacity, this);
    event->accept();
}

void CNoteWnd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CNoteWnd::contextMenuEvent(QContextMenuEvent* event) {
    if (m_menu == nullptr) {
        event->ignore();
        return;
    }
    // No entry is chosen in advance: Enter on the fresh menu does nothing.
    m_menu->popup(event->globalPos());
    event->accept();
}

void CNoteWnd::closeEvent(QCloseEvent* event) {
    m_autoClose.stop();
    if (m_registry != nullptr && m_registry->Remove(this)) {
        event->accept();
        return;
    }
    QWidget::closeEvent(event);
}
