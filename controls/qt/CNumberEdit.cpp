#include "controls/qt/CNumberEdit.h"

#include <QKeyEvent>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const QString kNumberChars = QStringLiteral("-+0123456789");

// The leading integer of a text: optional sign, then digits, saturating at the int range.
// Returns nothing when the text holds no digits there; sets whole when nothing follows.
std::optional<int> LeadingInteger(const QString& text, bool* whole = nullptr) {
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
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
    minimum_ = minimum;
    maximum_ = maximum;
    setAlignment(Qt::AlignCenter);
    if (!spinBound_) {
        spinBound_ = true;
        SetAllowedChars(kNumberChars);
        SetTipText(kNumberChars);
    }
    position_ = minimum;
    ShowPosition();
}

int CNumberEdit::GetValue() const {
    return std::max(LeadingInteger(text()).value_or(0), minimum_);
}

bool CNumberEdit::AcceptsChar(QChar c) const {
    if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !text().isEmpty()) return false;
    return CCHeckEdit::AcceptsChar(c);
}

void CNumberEdit::keyPressEvent(QKeyEvent* event) {
    if (spinBound_ && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        Step(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    CCHeckEdit::keyPressEvent(event);
}

void CNumberEdit::RemoveDigitAboveMaximum() {
    if (GetValue() > maximum_) backspace();
}

void CNumberEdit::Step(int delta) {
    // The field's text counts when it holds a whole number in range; otherwise the
    // position stays where the last step or SetRange left it.
    bool whole = false;
    const std::optional<int> typed = LeadingInteger(text(), &whole);
    if (typed && whole && *typed >= minimum_ && *typed <= maximum_) position_ = *typed;
    if (delta > 0) {
        position_ = position_ >= maximum_ ? minimum_ : position_ + 1;
    } else {
        position_ = position_ <= minimum_ ? maximum_ : position_ - 1;
    }
    ShowPosition();
}

void CNumberEdit::ShowPosition() {
    setText(QString::number(position_));
}
