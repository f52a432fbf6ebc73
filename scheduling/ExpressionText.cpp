/*
 * Brings a typed condition into a compact form, ranks its operators and reads its set literals.
 * Preparation rewrites the text in place and reports no errors. It leaves two-character
 * comparisons as single characters, which is what lets OperatorLevel rank an operator by one char.
 * ParseSet expects a literal already free of blanks, since it refuses them.
 */
#include "scheduling/ExpressionText.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int OperatorLevel(char c) {
    switch (c) {
        case '(':
        case ')':
            return 1;
        case '&':
        case '|':
            return 2;
        case '>':
        case '<':
        case '@':
        case '$':
        case '=':
        case '#':
            return 3;
        case '+':
        case '-':
            return 4;
        case '*':
        case '/':
        case '%':
            return 5;
        case '!':
            return 6;
        default:
            return 0;
    }
}

void RemoveSpaces(std::string& text) {
    text.erase(std::remove_if(text.begin(), text.end(), IsBlank), text.end());
}

int ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return 0;
    int count = 0;
    std::size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        ++count;
        // Resuming one past the match can leave a new pair standing: "===" becomes "==", and
        // preparing the text again would make it "=".
        at = text.find(from, at + 1);
    }
    return count;
}

void PrepareExpressionText(std::string& text) {
    // Blanks go first so that "> =" also joins into one operator.
    RemoveSpaces(text);
    ReplaceAll(text, ">=", "@");
    ReplaceAll(text, "<=", "$");
    ReplaceAll(text, "==", "=");
    ReplaceAll(text, "!=", "#");
    // People type the logical operators doubled, as in most programming languages.
    ReplaceAll(text, "&&", "&");
    ReplaceAll(text, "||", "|");
}

std::optional<std::vector<std::int32_t>> ParseSet(const std::string& set) {
    const std::size_t length = set.size();
    if (length <= 2 || set.front() != '{' || set.back() != '}') return std::nullopt;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = set[i];
        if (!IsDigit(c) && c != '{' && c != '}' && c != ',') return std::nullopt;
        if (c == ',' && i + 1 < length && set[i + 1] == ',') return std::nullopt;
    }
    std::vector<std::int32_t> items;
    std::size_t i = 1;
    while (i < length - 1) {
        // Long digit runs wrap in 32 bits, as all arithmetic of the language does.
        std::uint32_t number = 0;
        while (IsDigit(set[i])) number = number * 10u + static_cast<std::uint32_t>(set[i++] - '0');
        items.push_back(static_cast<std::int32_t>(number));
        // Catches a brace inside the literal: {1{2} fails here, while {,5} gives 0 and 5, and
        // {8,12,} gives 8 and 12.
        if (set[i] != ',' && i != length - 1) return std::nullopt;
        ++i;
    }
    return items;
}
