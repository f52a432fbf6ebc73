#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Text helpers of the condition language.

// Level of an operator character: 1 ( ), 2 & |, 3 comparisons > < @ $ = #, 4 + -, 5 * / %,
// 6 !; every other character 0.
int OperatorLevel(char c);
// Deletes every space, tab, line feed, vertical tab, form feed and carriage return.
void RemoveSpaces(std::string& text);
// Replaces every occurrence of `from`; after each replacement the search resumes one character
// after the place where the match began. Returns the number of replacements.
int ReplaceAll(std::string& text, const std::string& from, const std::string& to);
// Blanks removed, ">=" "<=" "==" "!=" rewritten to "@" "$" "=" "#", in that order, then "&&"
// and "||" to "&" and "|".
void PrepareExpressionText(std::string& text);
// The items of a set literal such as {8,12,18}; an empty item is 0, a trailing comma is allowed.
// Fails on anything but braces, digits and commas, on {} and on two commas side by side.
std::optional<std::vector<std::int32_t>> ParseSet(const std::string& set);
