#pragma once

#include <string>

#include "scheduling/CDateTime.h"

// Turns the text of the hour field into an expression in H, upper-cased: a bare list of hours
// becomes a membership test (8,20 -> H={8,20}); a condition in H is checked and wrapped in
// parentheses; an operator expression without H becomes a fixed hour (3*4 -> H=12). False when
// the text is not acceptable (a bare H, an expression that fails to evaluate). `now` gives the
// variables the check of a condition in H runs with.
bool NormalizeHourExpr(std::string& text, const CDateTime& now);
// The same, checked against the clock's current time.
bool NormalizeHourExpr(std::string& text);
