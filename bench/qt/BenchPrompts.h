#pragma once

#include "ui/DialogPrompts.h"

// Answers every question of the main window with no, and says nothing.
class SilentPrompts : public DialogPrompts {
public:
    bool AskYesNo(const QString&, const QString&) override { return false; }
    void Inform(const QString&, const QString&) override {}
    int AskPauseSeconds() override { return -1; }
};

// Answers yes, for a command that asks before it acts.
class YesPrompts : public SilentPrompts {
public:
    bool AskYesNo(const QString&, const QString&) override { return true; }
};
