#include "controls/qt/CNumberEdit.h"

#include <QKeyEvent>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

bool IsSign(QChar c) {
    return c == QLatin1Char('-') || c == QLatin1Char('+');
}

const QString kNumberChars = QStringLiteral("-+0123456789");

// The leading integer of a text: optional sign, then digits, saturating at the int range.
// Returns nothing when the text holds no digits there; sets whole when nothing follows.
std::optional<int> LeadingInteger(const QString& text, bool* whole = nullptr) {
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (i < text.size() && IsSign(text[i])) ++i;
    const qsizetype firstDigit = i;
    long long magnitude = 0;
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        magnitude = std::min(magnitude * 10 + (text[i].unicode() - '0'), kLimit);
    }
    if (whole) *whole = i == text.size();
    if (i == firstDigit) return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

CNumberEdit::CNumberEdit(QWidget* parent) : CCHeckEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &CNumberEdit::RemoveDigitAboveMaximum);
}

void CNumberEdit::SetRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    setAlignment(Qt::AlignCenter);
    if (!m_spinBound) {
        m_spinBound = true;
        SetAllowedChars(kNumberChars);
        SetTipText(kNumberChars);
    }
    m_position = minimum;
    ShowPosition();
}

int CNumberEdit::GetValue() const {
    return std::max(LeadingInteger(text()).value_or(0), m_minimum);
}

bool CNumberEdit::AcceptsChar(QChar c) const {
    if (IsSign(c) && !text().isEmpty()) return false;
    return CCHeckEdit::AcceptsChar(c);
}

bool CNumberEdit::AcceptsText(const QString& text) const {
    // As typing allows: a sign only in front. A value above the maximum is taken in and then
    // loses the digit before the caret, as a typed digit does.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (IsSign(text[i])) return false;
    }
    return CCHeckEdit::AcceptsText(text);
}

void CNumberEdit::keyPressEvent(QKeyEvent* event) {
    if (m_spinBound && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        Step(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    CCHeckEdit::keyPressEvent(event);
}

void CNumberEdit::RemoveDigitAboveMaximum() {
    if (GetValue() > m_maximum) backspace();
}

void CNumberEdit::Step(int delta) {
    // The field's text counts when it holds a whole number in range; otherwise the
    // position stays where the last step or SetRange left it.
    bool whole = false;
    const std::optional<int> typed = LeadingInteger(text(), &whole);
    if (typed && whole && *typed >= m_minimum && *typed <= m_maximum) m_position = *typed;
    if (delta > 0) {
        m_position = m_position >= m_maximum ? m_minimum : m_position + 1;
    } else {
        m_position = m_position <= m_minimum ? m_maximum : m_position - 1;
    }
    ShowPosition();
}

void CNumberEdit::ShowPosition() {
    setText(QString::number(m_position));
}
