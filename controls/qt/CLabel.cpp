#include "controls/qt/CLabel.h"

#include <QDesktopServices>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "controls/qt/RatioImage.h"
#include "platform/ProgramRandom.h"

namespace {

// Random colours stay below white, as the background picker always did.
constexpr std::uint32_t kRandomColourBound = 0xFFFFFF;
// A face name holds at most 31 characters, as in the font description it stands for.
constexpr int kMaxFaceLength = 31;
constexpr int kWeightBold = 700;
constexpr int kWeightNormal = 400;

QColor RandomColour() {
    return CPPDrawManager::ToQColor(RandomBelow(kRandomColourBound));
}

}  // namespace

CLabel::CLabel(QWidget* parent) : CLabel(QString(), parent) {}

CLabel::CLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent),
      textColour_(palette().color(QPalette::WindowText)),
      systemBrush_(palette().color(QPalette::Button)) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    blinkTimer_.setInterval(kBlinkPeriodMs);
    blinkTimer_.setObjectName(QStringLiteral("blinkTimer"));
    connect(&blinkTimer_, &QTimer::timeout, this, &CLabel::OnBlinkTick);
}

CLabel& CLabel::ChangeBackFill(const QColor& a, const QColor& b, const QColor& c, int fillType) {
    colourA_ = a;
    colourB_ = b;
    colourC_ = c;
    fillType_ = fillType;
    if (fillType == 0) {
        customBrush_ = a;
    } else {
        customBrush_.reset();
    }
    RefreshLabel();
    return *this;
}

CLabel& CLabel::ChangeBackColour(const QColor& colour) {
    fillType_ = 0;
    customBrush_ = colour;
    transparent_ = false;
    RefreshLabel();
    return *this;
}

CLabel& CLabel::ChangeRandomBack(bool on) {
    randomScheme_ = on;
    if (on) {
        transparent_ = false;
        colourC_ = RandomColour();
        colourA_ = RandomColour();
        colourB_ = RandomColour();
        fillType_ = static_cast<int>(RandomBelow(FillEngine::kFillTypeCount));
        customBrush_.reset();
        if (fillType_ == 0) customBrush_ = RandomColour();
    }
    RefreshLabel();
    return *this;
}

CLabel& CLabel::ChangeTextColour(const QColor& colour) {
    textColour_ = colour;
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
    sunken_ = on;
    UpdateFrame();
    return *this;
}

CLabel& CLabel::ChangeBorder(bool on) {
    border_ = on;
    UpdateFrame();
    return *this;
}

CLabel& CLabel::ChangeTransparent(bool on) {
    transparent_ = on;
    RefreshLabel();
    return *this;
}

CLabel& CLabel::BlinkText(bool on) {
    StartBlink(kBlinkText, on);
    if (!on) blinkKind_ = kBlinkNone;
    return *this;
}

CLabel& CLabel::BlinkBack(bool on) {
    StartBlink(kBlinkBack, on);
    return *this;
}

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
    raisedText_ = on;
    raisedDownRight_ = downRight;
    RefreshLabel();
    return *this;
}

CLabel& CLabel::ChangeAngle(int degrees, bool rotated) {
    escapement_ = degrees * 10;
    rotated_ = rotated;
    RefreshLabel();
    return *this;
}

CLabel& CLabel::ChangeRaisedColour(const QColor& colour) {
    raisedColour_ = colour;
    RefreshLabel();
    return *this;
}

CLabel& CLabel::ChangeFontAll(const QFont& font, int escapement) {
    escapement_ = escapement;
    ApplyFont(font);
    return *this;
}

CLabel& CLabel::ChangeLinkMail(bool on, bool notify) {
    SetLinkMode(on ? kLinkMail : kLinkNone, notify);
    return *this;
}

CLabel& CLabel::ChangeLinkTarget(const QString& target) {
    linkTarget_ = target;
    return *this;
}

void CLabel::RefreshLabel() {
    repaint();
    if (QWidget* parent = parentWidget()) parent->repaint(geometry());
}

void CLabel::paintEvent(QPaintEvent*) {
    QPainter screen(this);
    const QRect client = contentsRect();
    if (transparent_) {
        PaintContent(screen, client);
    } else if (!client.isEmpty()) {
        // The image has the screen's pixel density and resolution, so text drawn into it
        // looks as it would drawn on the label itself.
        QImage image = MakeWidgetImage(*this, client.size());
        {
            QPainter offscreen(&image);
            PaintContent(offscreen, QRect(QPoint(0, 0), client.size()));
        }
        screen.drawImage(client.topLeft(), image);
    }
    drawFrame(&screen);
}

void CLabel::PaintContent(QPainter& painter, const QRect& rect) {
    if (!transparent_) PaintBackground(painter, rect);
    painter.setFont(font());
    PaintText(painter, rect);
}

void CLabel::PaintBackground(QPainter& painter, const QRect& rect) {
    if (fillType_ != 0) {
        if (randomScheme_) {
            drawManager_.RandomSchemeFill(painter, fillType_, rect);
        } else {
            drawManager_.FillArea(rect, painter, fillType_, CPPDrawManager::FromQColor(colourA_),
                                  CPPDrawManager::FromQColor(colourB_),
                                  CPPDrawManager::FromQColor(colourC_));
        }
        return;
    }
    painter.fillRect(rect, customBrush_.value_or(systemBrush_));
}

void CLabel::PaintText(QPainter& painter, const QRect& rect) {
    const QString content = text();
    painter.setPen(CurrentTextColour());
    if (rotated_) {
        painter.save();
        painter.translate(rect.center());
        painter.rotate(-escapement_ / 10.0);
        painter.drawText(QPoint(0, 0), content);
        painter.restore();
        return;
    }
    const int format = TextFormat(content);
    painter.drawText(rect, format, content);
    if (raisedText_) {
        const int offset = raisedDownRight_ ? 1 : -1;
        painter.setPen(raisedColour_);
        painter.drawText(rect.translated(offset, offset), format, content);
    }
}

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

QColor CLabel::CurrentTextColour() const {
    // The hidden phase of a blinking text: drawn in the background colour.
    if (!blinkPhase_ && blinkKind_ == kBlinkText) return customBrush_.value_or(QColor(Qt::black));
    return textColour_;
}

void CLabel::ApplyFont(const QFont& changed) {
    setFont(changed);
    RefreshLabel();
}

void CLabel::StartBlink(BlinkKind kind, bool on) {
    blinkTimer_.stop();
    if (!on) return;
    blinkPhase_ = false;
    blinkTimer_.start();
    blinkKind_ = kind;
}

void CLabel::OnBlinkTick() {
    blinkPhase_ = !blinkPhase_;
    RefreshLabel();
}

void CLabel::SetLinkMode(LinkMode mode, bool notify) {
    linkMode_ = mode;
    notify_ = notify;
    // Without a link the label is a plain static: clicks fall through to its parent.
    setAttribute(Qt::WA_TransparentForMouseEvents, mode == kLinkNone);
}

void CLabel::UpdateFrame() {
    if (sunken_) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    } else if (border_) {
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
    if (notify_) {
        emit Notified(LCN_CLICK, controlId_);
    } else {
        OpenLink();
    }
    event->accept();
}

void CLabel::OpenLink() {
    // A failed open is not reported.
    if (linkMode_ == kLinkOpen) {
        const QString target = linkTarget_.isEmpty() ? text() : linkTarget_;
        QDesktopServices::openUrl(QUrl::fromUserInput(target));
    } else if (linkMode_ == kLinkMail) {
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + text(), QUrl::TolerantMode));
    }
}

void CLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        systemBrush_ = palette().color(QPalette::Button);
        RefreshLabel();
    }
    QLabel::changeEvent(event);
}
