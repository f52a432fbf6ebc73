#pragma once

#include <string>

// Removes white space from both ends of a UTF-8 text: the ASCII blanks and the Unicode spaces
// that a wide-character space test in a UTF-8 locale knows (the ideographic space that a
// Chinese keyboard types among them). Every field of a task is trimmed by this one rule.
std::string TrimWhiteSpace(const std::string& text);
