#pragma once

#include <QLineEdit>
#include <QString>

#include <optional>

class QLabel;

// A single-line edit that takes only the characters of its allowed set. Backspace always
// works; any other typed character, control characters such as Ctrl+V included, is dropped
// silently unless it is in the set. Keys that type nothing (arrows, Delete, Enter, Tab,
// Escape) keep their usual meaning. Text that arrives whole (pasted, dropped, committed by an
// input method) is refused unless the field's whole text then keeps to the rules.
class CCHeckEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CCHeckEdit(QWidget* parent = nullptr);

    // The set becomes the distinct characters of text, in the order of first occurrence.
    void SetAllowedChars(const QString& text);
    const QString& AllowedChars() const { return m_allowed; }

    // The tip shown while the mouse rests on the field; null until one is created.
    QLabel* Tip() const { return m_tip; }

protected:
    // Creates the tip on first use, then sets its text.
    void SetTipText(const QString& text);
    // Whether a typed character may enter the field.
    virtual bool AcceptsChar(QChar c) const;
    // Whether the field may hold the text after a change that did not come from one key.
    virtual bool AcceptsText(const QString& text) const;

    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The character a key press types, as the platform's character message would carry it.
    static std::optional<QChar> TypedChar(const QKeyEvent& event);

    QString m_allowed;
    QLabel* m_tip = nullptr;
};
