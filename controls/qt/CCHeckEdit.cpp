#include "controls/qt/CCHeckEdit.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QValidator>

#include <functional>
#include <utility>

namespace {

constexpr int kTipMaxWidth = 150;
const QColor kTipBackground(0xFF, 0xFF, 0xD2);

// Key presses are filtered one character at a time; text also arrives whole, by paste (menu,
// middle click), drag and drop and input-method commits (how fcitx and ibus users type). The
// line edit asks its validator about every such change and refuses the ones it finds invalid.
class TextRules final : public QValidator {
public:
    TextRules(std::function<bool(const QString&)> accepts, QObject* parent)
        : QValidator(parent), m_accepts(std::move(accepts)) {}

    State validate(QString& input, int&) const override {
        return m_accepts(input) ? Acceptable : Invalid;
    }

private:
    std::function<bool(const QString&)> m_accepts;
};

}  // namespace

CCHeckEdit::CCHeckEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new TextRules([this](const QString& text) { return AcceptsText(text); }, this));
}

void CCHeckEdit::SetAllowedChars(const QString& text) {
    m_allowed.clear();
    for (const QChar c : text) {
        if (!m_allowed.contains(c)) m_allowed.append(c);
    }
}

void CCHeckEdit::SetTipText(const QString& text) {
    if (!m_tip) {
        m_tip = new QLabel(this, Qt::ToolTip);
        m_tip->setMaximumWidth(kTipMaxWidth);
        m_tip->setWordWrap(true);
        m_tip->setMargin(2);
        m_tip->setAutoFillBackground(true);
        QPalette colours = m_tip->palette();
        colours.setColor(QPalette::Window, kTipBackground);
        colours.setColor(QPalette::WindowText, Qt::black);
        m_tip->setPalette(colours);
    }
    m_tip->setText(text);
    m_tip->adjustSize();
}

bool CCHeckEdit::AcceptsChar(QChar c) const {
    return m_allowed.contains(c);
}

bool CCHeckEdit::AcceptsText(const QString& text) const {
    for (const QChar c : text) {
        if (!m_allowed.contains(c)) return false;
    }
    return true;
}

std::optional<QChar> CCHeckEdit::TypedChar(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return std::nullopt;
        default:
            break;
    }
    // Ctrl with a letter types a control character (Ctrl+V is code 22), which the set
    // decides on like any other character.
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        return QChar(key - Qt::Key_A + 1);
    }
    if (event.text().isEmpty()) return std::nullopt;
    return event.text().front();
}

void CCHeckEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Backspace) {
        const std::optional<QChar> typed = TypedChar(*event);
        if (typed && !AcceptsChar(*typed)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

bool CCHeckEdit::event(QEvent* event) {
    if (m_tip) {
        switch (event->type()) {
            case QEvent::ToolTip:
                m_tip->move(static_cast<QHelpEvent*>(event)->globalPos() + QPoint(2, 16));
                m_tip->show();
                return true;
            case QEvent::Leave:
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
            case QEvent::FocusOut:
            case QEvent::Hide:
                m_tip->hide();
                break;
            default:
                break;
        }
    }
    return QLineEdit::event(event);
}
