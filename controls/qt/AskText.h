#pragma once

#include <QString>

class QWidget;

inline constexpr int kAskTextOk = 1;
inline constexpr int kAskTextCancel = 2;

// Asks for one line of text in a small modal dialog with the caption, the prompt, a text
// field showing *buffer, and the buttons "OK" and "CANCEL", centred on the screen. Enter acts
// as "OK"; Escape and the close box as "CANCEL".
//
// Returns kAskTextOk or kAskTextCancel; in both cases *buffer receives the field's text, cut
// to bufferSize - 1 characters. Returns 0, showing nothing, without a buffer or without room
// in it (bufferSize < 1), and -1 when no dialog can be shown (no QApplication).
int AskText(const QString& caption, const QString& prompt, QString* buffer, int bufferSize,
            QWidget* parent = nullptr);
