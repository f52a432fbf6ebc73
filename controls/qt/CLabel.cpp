/*
 * Draws a text label from stored settings and turns clicks on it into opened links or
 * notifications. Colour, text and font setters store a value and call RefreshLabel, which paints
 * at once; paintEvent then builds background and text from those values, off-screen unless the
 * label is transparent, and draws the frame last. A timer flips m_blinkPhase, which
 * CurrentTextColour reads at the next paint. m_customBrush has two uses: it is the plain
 * background and the colour that hides blinking text.
 */
#include "controls/qt/CLabel.h"

#include <QDesktopServices>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "controls/RandomColour.h"
#include "controls/qt/RatioImage.h"
#include "platform/ProgramRandom.h"

namespace {

// A face name holds at most 31 characters, as in the font description it stands for.
constexpr int kMaxFaceLength = 31;
constexpr int kWeightBold = 700;
constexpr int kWeightNormal = 400;

QColor RandomQColor() {
    return CPPDrawManager::ToQColor(RandomColour());
}

}  // namespace

CLabel::CLabel(QWidget* parent) : CLabel(QString(), parent) {}

CLabel::CLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent),
      m_textColour(palette().color(QPalette::WindowText)),
      m_systemBrush(palette().color(QPalette::Button)) {
    setTextFormat(Qt::PlainText);
    // QLabel starts out vertically centred, which TextFormat would take for the centred
    // single-line style; AlignTop keeps a new label on the left, word-wrapped path.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_blinkTimer.setInterval(kBlinkPeriodMs);
    m_blinkTimer.setObjectName(QStringLiteral("blinkTimer"));
    connect(&m_blinkTimer, &QTimer::timeout, this, &CLabel::OnBlinkTick);
}

// Type 0 copies A into m_customBrush. Other types clear it, so hidden blinking text falls back to
// black. A transparent label stays transparent and only stores the fill.
CLabel& CLabel::ChangeBackFill(const QColor& a, const QColor& b, const QColor& c, int fillType) {
    m_colourA = a;
    m_colourB = b;
    m_colourC = c;
    m_fillType = fillType;
    if (fillType == 0) {
        m_customBrush = a;
    } else {
        m_customBrush.reset();
    }
    RefreshLabel();
    return *this;
}

CLabel& CLabel::ChangeBackColour(const QColor& colour) {
    m_fillType = 0;
    m_customBrush = colour;
    m_transparent = false;
    RefreshLabel();
    return *this;
}

// While this is on, a type other than 0 takes a random scheme row at each paint, and A, B and C
// wait unused. Switching off keeps the type and then paints with them. Type 0 paints
// m_customBrush, so it gets a colour of its own.
CLabel& CLabel::ChangeRandomBack(bool on) {
    m_randomScheme = on;
    if (on) {
        m_transparent = false;
        m_colourC = RandomQColor();
        m_colourA = RandomQColor();
        m_colourB = RandomQColor();
        m_fillType = static_cast<int>(RandomBelow(FillEngine::kFillTypeCount));
        m_customBrush.reset();
        if (m_fillType == 0) m_customBrush = RandomQColor();
    }
    RefreshLabel();
    return *this;
}

CLabel& CLabel::ChangeTextColour(const QColor& colour) {
    m_textColour = colour;
    RefreshLabel();
    return *this;
}

CLabel& CLabel::ChangeText(const QString& text) {
    setText(text);
    RefreshLabel();
    return *this;
}

CLabel& CLabel::ChangeFontBold(bool on) {
    QFont changed = font();
    changed.setWeight(QFont::Weight(on ? kWeightBold : kWeightNormal));
    ApplyFont(changed);
    return *this;
}

CLabel& CLabel::ChangeFontFace(const QString& face) {
    QFont changed = font();
    changed.setFamily(face.left(kMaxFaceLength));
    ApplyFont(changed);
    return *this;
}

CLabel& CLabel::ChangeFontUnderline(bool on) {
    QFont changed = font();
    changed.setUnderline(on);
    ApplyFont(changed);
    return *this;
}

CLabel& CLabel::ChangeFontItalic(bool on) {
    QFont changed = font();
    changed.setItalic(on);
    ApplyFont(changed);
    return *this;
}

CLabel& CLabel::ChangeFontPoints(int points) {
    // A point is 1/72 inch: 12 points at 96 dots per inch give 12 * 96 / 72 = 16 pixels. Zero and
    // negative sizes come out below 1 and are refused.
    const int pixels = qRound(points * logicalDpiY() / 72.0);
    if (pixels < 1) {
        qWarning("CLabel::ChangeFontPoints: %d points is no font size; font kept", points);
        return *this;
    }
    QFont changed = font();
    changed.setPixelSize(pixels);
    ApplyFont(changed);
    return *this;
}

CLabel& CLabel::ChangeSunken(bool on) {
    m_sunken = on;
    UpdateFrame();
    return *this;
}

CLabel& CLabel::ChangeBorder(bool on) {
    m_border = on;
    UpdateFrame();
    return *this;
}

CLabel& CLabel::ChangeTransparent(bool on) {
    m_transparent = on;
    RefreshLabel();
    return *this;
}

CLabel& CLabel::BlinkText(bool on) {
    StartBlink(kBlinkText, on);
    // The timer may have stopped in the hidden phase; clearing the kind lets the next paint use
    // m_textColour again.
    if (!on) m_blinkKind = kBlinkNone;
    return *this;
}

CLabel& CLabel::BlinkBack(bool on) {
    StartBlink(kBlinkBack, on);
    return *this;
}

// Open and mail links share m_linkMode, so switching either one off also ends the other.
CLabel& CLabel::ChangeLinkOpen(bool on, bool notify) {
    SetLinkMode(on ? kLinkOpen : kLinkNone, notify);
    return *this;
}

CLabel& CLabel::ChangeLinkCursor(std::optional<QCursor> cursor) {
    if (cursor) {
        setCursor(*cursor);
    } else {
        unsetCursor();
    }
    return *this;
}

CLabel& CLabel::ChangeRaisedText(bool on, bool downRight) {
    m_raisedText = on;
    m_raisedDownRight = downRight;
    RefreshLabel();
    return *this;
}

CLabel& CLabel::ChangeAngle(int degrees, bool rotated) {
    m_escapement = degrees * 10;
    m_rotated = rotated;
    RefreshLabel();
    return *this;
}

CLabel& CLabel::ChangeRaisedColour(const QColor& colour) {
    m_raisedColour = colour;
    RefreshLabel();
    return *this;
}

// The angle is stored first because ApplyFont paints at once. The default of 0 drops an angle set
// by ChangeAngle, but m_rotated keeps its value.
CLabel& CLabel::ChangeFontAll(const QFont& font, int escapement) {
    m_escapement = escapement;
    ApplyFont(font);
    return *this;
}

CLabel& CLabel::ChangeLinkMail(bool on, bool notify) {
    SetLinkMode(on ? kLinkMail : kLinkNone, notify);
    return *this;
}

CLabel& CLabel::ChangeLinkTarget(const QString& target) {
    m_linkTarget = target;
    return *this;
}

// repaint() runs paintEvent before it returns, so calling this from painting code would recurse,
// and a chain of setters on a visible label paints after each one.
void CLabel::RefreshLabel() {
    repaint();
    if (QWidget* parent = parentWidget()) parent->repaint(geometry());
}

void CLabel::paintEvent(QPaintEvent*) {
    QPainter screen(this);
    const QRect client = contentsRect();
    if (m_transparent) {
        PaintText(screen, client);
    } else if (!client.isEmpty()) {
        // The image has the screen's pixel density and resolution, so text drawn into it
        // looks as it would drawn on the label itself.
        QImage image = MakeWidgetImage(*this, client.size());
        {
            // The inner block ends this painter before the finished image is drawn to the screen.
            QPainter offscreen(&image);
            PaintBackground(offscreen, RatioImageRect(image));
            PaintText(offscreen, QRect(QPoint(0, 0), client.size()));
        }
        screen.drawImage(client.topLeft(), image);
    }
    drawFrame(&screen);
}

void CLabel::PaintBackground(QPainter& painter, const QRect& rect) {
    if (m_fillType != 0) {
        if (m_randomScheme) {
            m_drawManager.RandomSchemeFill(painter, m_fillType, rect);
        } else {
            m_drawManager.FillArea(rect, painter, m_fillType, CPPDrawManager::FromQColor(m_colourA),
                                   CPPDrawManager::FromQColor(m_colourB),
                                   CPPDrawManager::FromQColor(m_colourC));
        }
        return;
    }
    painter.fillRect(rect, m_customBrush.value_or(m_systemBrush));
}

void CLabel::PaintText(QPainter& painter, const QRect& rect) {
    const QString content = text();
    painter.setFont(font());
    painter.setPen(CurrentTextColour());
    if (m_rotated) {
        painter.save();
        painter.translate(rect.center());
        // Positive angles turn clockwise in Qt, so the sign is flipped: 450 tenths become -45
        // degrees. The baseline starts at the centre of the rectangle, without alignment, wrapping
        // or raised copy.
        painter.rotate(-m_escapement / 10.0);
        painter.drawText(QPoint(0, 0), content);
        painter.restore();
        return;
    }
    const int format = TextFormat(content);
    painter.drawText(rect, format, content);
    if (m_raisedText) {
        // The raised copy is drawn over the first text, one unit away on both axes, so the first
        // shows only along the edges.
        const int offset = m_raisedDownRight ? 1 : -1;
        painter.setPen(m_raisedColour);
        painter.drawText(rect.translated(offset, offset), format, content);
    }
}

// AlignVCenter is tested first and wins over the horizontal flags: even with AlignLeft the text
// comes out centred. Word wrap can be switched off only for left-aligned text.
int CLabel::TextFormat(const QString& content) const {
    const Qt::Alignment style = alignment();
    if (style & Qt::AlignVCenter) {
        if (content.contains(QLatin1Char('\n'))) return Qt::AlignHCenter;
        return Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    }
    int format = Qt::AlignLeft | Qt::TextWordWrap;
    if (style & Qt::AlignHCenter) {
        format = Qt::AlignHCenter | Qt::TextWordWrap;
    } else if (style & Qt::AlignRight) {
        format = Qt::AlignRight | Qt::TextWordWrap;
    } else if (!wordWrap()) {
        format = Qt::AlignLeft;
    }
    if (content.contains(QLatin1Char('\t'))) format |= Qt::TextExpandTabs;
    return format;
}

// m_blinkPhase is also false on a label that has never blinked, so the kind must be tested with
// it.
QColor CLabel::CurrentTextColour() const {
    // The hidden phase of a blinking text: drawn in the background colour.
    if (!m_blinkPhase && m_blinkKind == kBlinkText)
        return m_customBrush.value_or(QColor(Qt::black));
    return m_textColour;
}

void CLabel::ApplyFont(const QFont& changed) {
    setFont(changed);
    RefreshLabel();
}

// Both kinds share one timer, so starting one replaces the other. The phase starts false: paints
// before the first tick hide blinking text, and it appears after 500 ms.
void CLabel::StartBlink(BlinkKind kind, bool on) {
    m_blinkTimer.stop();
    if (!on) return;
    m_blinkPhase = false;
    m_blinkTimer.start();
    m_blinkKind = kind;
}

void CLabel::OnBlinkTick() {
    m_blinkPhase = !m_blinkPhase;
    RefreshLabel();
}

void CLabel::SetLinkMode(LinkMode mode, bool notify) {
    m_linkMode = mode;
    m_notify = notify;
    // Without a link the label is a plain static: clicks fall through to its parent.
    setAttribute(Qt::WA_TransparentForMouseEvents, mode == kLinkNone);
}

// Sunken wins over the border, but both flags are kept, so switching sunken off brings back a
// border set earlier. QFrame schedules its own repaint, and the frame's width reduces the
// contentsRect that paintEvent fills.
void CLabel::UpdateFrame() {
    if (m_sunken) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    } else if (m_border) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

void CLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // Notify mode replaces opening: the receiver of Notified decides what the click does.
    if (m_notify) {
        emit Notified(LCN_CLICK, m_controlId);
    } else {
        OpenLink();
    }
    event->accept();
}

void CLabel::OpenLink() {
    // A failed open is not reported.
    if (m_linkMode == kLinkOpen) {
        // fromUserInput also accepts loosely typed text, such as a host name without a scheme.
        const QString target = m_linkTarget.isEmpty() ? text() : m_linkTarget;
        QDesktopServices::openUrl(QUrl::fromUserInput(target));
    } else if (m_linkMode == kLinkMail) {
        // A mail link takes its address from the label's text; m_linkTarget plays no part.
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + text(), QUrl::TolerantMode));
    }
}

void CLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        m_systemBrush = palette().color(QPalette::Button);
        RefreshLabel();
    }
    QLabel::changeEvent(event);
}
