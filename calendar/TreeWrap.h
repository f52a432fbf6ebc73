#pragma once

#include <cstddef>
#include <string_view>

#include "calendar/ITreeTextMeasure.h"

// Line breaking of the tree's node texts. Only blanks break a line; a blank that ends a line
// stays on it. Carriage returns and line feeds are characters like any other, so a text always
// reads on as one paragraph.

// The index of the last character of the first line of a non-empty text at the width: the whole
// text (length - 1) when it fits or the width is not positive; else the last blank after which
// the next word still fits; else, when even the first word is too wide, the last character that
// fits (at least one character, and never half of a surrogate pair).
std::size_t WrapPoint(std::u16string_view text, int width, const ITreeTextMeasure& measure);

// The length of the first line of a non-empty text: WrapPoint + 1.
std::size_t FirstLineLength(std::u16string_view text, int width, const ITreeTextMeasure& measure);

// How many lines the text takes at the width; an empty text still takes one.
int CountTreeLines(std::u16string_view text, int width, const ITreeTextMeasure& measure);
