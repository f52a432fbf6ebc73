#pragma once

#include <QString>

class QWidget;

// The questions and messages the main dialog puts to the user. The program uses the modal
// boxes of QtPromptsOf; tests answer in their place.
class DialogPrompts {
public:
    virtual ~DialogPrompts() = default;
    // Yes/No question with a question icon; true for Yes.
    virtual bool AskYesNo(const QString& caption, const QString& text) = 0;
    // A message with an OK button.
    virtual void Inform(const QString& caption, const QString& text) = 0;
    // The pause prompt: seconds to pause, or -1 for "do not pause".
    virtual int AskPauseSeconds() = 0;
};

class ModalPrompts final : public DialogPrompts {
public:
    explicit ModalPrompts(QWidget* parent) : m_parent(parent) {}
    bool AskYesNo(const QString& caption, const QString& text) override;
    void Inform(const QString& caption, const QString& text) override;
    int AskPauseSeconds() override;

private:
    QWidget* m_parent;
};
