#pragma once

#include <cstddef>
#include <string_view>

#include "calendar/ITreeTextMeasure.h"

// Line breaking of the tree's node texts. The tree draws every line on its own, with carriage
// returns, line feeds and tabs shown as blanks: they never start a new line, but like a blank
// they are places where a line may end, and the blanks that end a line stay on it.

// The index of the last character of the first line of a non-empty text at the width: the whole
// text (length - 1) when it fits (blanks at its end may hang past the width) or the width is not
// positive; else the last of the blanks after which the next word still fits; else, when even the
// first word is too wide, the last character that fits (at least one character, and never half of a
// surrogate pair).
std::size_t WrapPoint(std::u16string_view text, int width, const ITreeTextMeasure& measure);

// The length of the first line of a non-empty text: WrapPoint + 1.
std::size_t FirstLineLength(std::u16string_view text, int width, const ITreeTextMeasure& measure);

// How many lines the text takes at the width; an empty text still takes one.
int CountTreeLines(std::u16string_view text, int width, const ITreeTextMeasure& measure);
