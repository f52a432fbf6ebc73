#pragma once

#include <string>
#include <string_view>

// Columns a UTF-8 text takes in a terminal: East Asian wide and full-width characters (CJK
// ideographs among them) take two, everything else one.
int DisplayWidth(std::string_view utf8);

// The text with blanks on both sides to fill the width, the odd blank on the right; unchanged
// when it is already as wide.
std::string CenterInWidth(std::string_view utf8, int width);
