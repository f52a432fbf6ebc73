#pragma once

#include <QString>
#include <cstdint>

class CNoteWnd;
class CNoteWndMap;

// Key under which every tip card is listed.
constexpr std::uint32_t kTipCardKey = 0x1111;
// A tip card stays this long, unless the mouse rests on it.
constexpr int kTipCardMs = 4000;

// A short message card at the bottom-right corner of the free area of the main window's screen
// (CardArea), pinned on top, that closes itself after four seconds. It is listed in the main
// window's registry (CNoteWndMap::ForMainWindow); without one it frees itself when it closes.
// Returns the card, or nullptr when it could not be created.
CNoteWnd* ShowTipCard(const QString& text, const QString& title);
