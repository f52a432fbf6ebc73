#pragma once

#include "controls/qt/CCHeckEdit.h"

// A field for an integer between a minimum and a maximum. After SetRange it shows centred
// text, takes only digits and signs (a sign only into an empty field), steps its value with
// the Up and Down keys, wrapping from the maximum to the minimum and back, and removes a
// typed digit that would take the value above the maximum.
class CNumberEdit : public CCHeckEdit {
    Q_OBJECT

public:
    explicit CNumberEdit(QWidget* parent = nullptr);

    // Also writes the minimum into the field.
    void SetRange(int minimum, int maximum);
    // The field's leading integer (optional sign, then digits; none read as 0), raised to the
    // minimum when below it. It is not lowered to the maximum.
    int GetValue() const;

    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }

protected:
    bool AcceptsChar(QChar c) const override;
    bool AcceptsText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RemoveDigitAboveMaximum();
    // Steps the value as a spin control bound to the field would, wrapping at the ends.
    void Step(int delta);
    void ShowPosition();

    int m_minimum = 0;
    int m_maximum = 100;
    bool m_spinBound = false;  // the Up and Down keys step once SetRange has run
    int m_position = 0;
};
