#include "scheduling/NormalizeHourExpr.h"

#include <cstdint>

#include "scheduling/CExpression.h"

namespace {

void UpperCaseAscii(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

}  // namespace

bool NormalizeHourExpr(std::string& text, const CDateTime& now) {
    UpperCaseAscii(text);
    const bool hasOperator = text.find_first_of("+-*/%&|!=#<>()") != std::string::npos;
    const bool hasHour = text.find('H') != std::string::npos;
    if (!hasOperator) {
        // A bare list of hours; a bare H names no hour.
        if (hasHour) return false;
        text = "H={" + text + "}";
        return true;
    }
    // The evaluation works on its own copy, so the text keeps the characters as typed.
    CExpression check;
    if (hasHour) check.SetDateVariables(now);
    check.SetText(text);
    std::int32_t value = 0;
    if (!check.Evaluate(value)) return false;
    text = hasHour ? "(" + text + ")" : "H=" + std::to_string(value);
    return true;
}

bool NormalizeHourExpr(std::string& text) {
    return NormalizeHourExpr(text, CDateTime::Now());
}
