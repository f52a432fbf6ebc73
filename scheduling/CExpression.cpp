#include "scheduling/CExpression.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "scheduling/ExpressionText.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Index of a letter in the variable table, or -1 for any other character.
int LetterIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 26 + (c - 'a');
    return -1;
}

bool IsBinaryOperator(char c) {
    const int level = OperatorLevel(c);
    return level >= 2 && level <= 5;
}

// Arithmetic of the language: 32-bit signed with wrap-around, comparisons and logic give 0 or 1.
bool ApplyBinary(char op, std::int32_t left, std::int32_t right, std::int32_t& result) {
    const auto l = static_cast<std::uint32_t>(left);
    const auto r = static_cast<std::uint32_t>(right);
    switch (op) {
        case '*':
            result = static_cast<std::int32_t>(l * r);
            return true;
        case '+':
            result = static_cast<std::int32_t>(l + r);
            return true;
        case '-':
            result = static_cast<std::int32_t>(l - r);
            return true;
        case '/':
            if (right == 0) return false;
            result = (left == INT32_MIN && right == -1) ? INT32_MIN : left / right;
            return true;
        case '%':
            if (right == 0) return false;
            result = (right == -1) ? 0 : left % right;
            return true;
        case '>':
            result = left > right;
            return true;
        case '<':
            result = left < right;
            return true;
        case '@':
            result = left >= right;
            return true;
        case '$':
            result = left <= right;
            return true;
        case '=':
            result = left == right;
            return true;
        case '#':
            result = left != right;
            return true;
        case '&':
            result = left != 0 && right != 0;
            return true;
        case '|':
            result = left != 0 || right != 0;
            return true;
        default:
            return false;
    }
}

}  // namespace

void CExpression::SetText(std::string text) {
    m_text = std::move(text);
}

bool CExpression::SetVariable(char name, std::int32_t value) {
    const int index = LetterIndex(name);
    if (index < 0) return false;
    m_values[index] = value;
    m_defined |= std::uint64_t{1} << index;
    return true;
}

void CExpression::SetDateVariables(const CDateTime& t) {
    const std::optional<CDateTime::Parts> parts = t.GetParts();
    SetVariable('Y', parts ? parts->year : -1);
    SetVariable('M', parts ? parts->month : -1);
    SetVariable('D', parts ? parts->day : -1);
    SetVariable('W', parts ? parts->dayOfWeek : -2);
    SetVariable('H', parts ? parts->hour : -1);
}

bool CExpression::IsVariable(char c) const {
    const int index = LetterIndex(c);
    return index >= 0 && (m_defined >> index & 1) != 0;
}

bool CExpression::Evaluate(std::int32_t& value) {
    const bool cached =
        m_hasProgram && m_compiledFor == m_defined &&
        (m_text == m_compiledFrom || (m_preparedIsFixed && m_text == m_preparedText));
    if (!cached) {
        m_compiledFrom = m_text;
        m_compiledFor = m_defined;
        m_preparedText = m_text;
        PrepareExpressionText(m_preparedText);
        std::string again = m_preparedText;
        PrepareExpressionText(again);
        m_preparedIsFixed = again == m_preparedText;
        m_structureValid = Compile(m_preparedText);
        m_hasProgram = true;
    }
    m_text = m_preparedText;
    return m_structureValid && Run(value);
}

// Walks the prepared text with an operator stack exactly as an evaluation does, but records
// the operand pushes and operator applications instead of computing them. Everything that can
// go wrong in the walk except a division by zero depends on the text alone, so it is found
// here; the operand stack's height is tracked to find the rest.
bool CExpression::Compile(const std::string& prepared) {
    m_program.clear();
    m_setItems.clear();

    for (std::size_t i = 0; i + 1 < prepared.size(); ++i) {
        const char a = prepared[i];
        const char b = prepared[i + 1];
        const bool variableA = IsVariable(a);
        const bool variableB = IsVariable(b);
        if ((variableA && (variableB || IsDigit(b))) || (variableB && IsDigit(a))) return false;
    }

    std::vector<char> operators{'^'};
    std::size_t depth = 0;
    std::size_t maxDepth = 0;
    const auto pushOperand = [&](Step step) {
        m_program.push_back(step);
        maxDepth = std::max(maxDepth, ++depth);
    };
    const auto apply = [&](char op) {
        if (depth == 0) return false;
        if (op == '!') {
            m_program.push_back({Step::Not});
            return true;
        }
        if (depth < 2 || !IsBinaryOperator(op)) return false;
        m_program.push_back({Step::Binary, op});
        --depth;
        return true;
    };

    std::size_t i = 0;
    while (i < prepared.size()) {
        const char c = prepared[i];
        if (IsDigit(c)) {
            std::uint32_t number = 0;
            while (i < prepared.size() && IsDigit(prepared[i]))
                number = number * 10u + static_cast<std::uint32_t>(prepared[i++] - '0');
            pushOperand({Step::Number, 0, static_cast<std::int32_t>(number)});
            continue;
        }
        if (IsVariable(c)) {
            pushOperand({Step::Variable, 0, LetterIndex(c)});
        } else if (c == '(' || c == '!') {
            operators.push_back(c);
        } else if (c == ')') {
            for (;;) {
                if (operators.empty()) return false;
                const char top = operators.back();
                operators.pop_back();
                if (top == '(') break;
                if (!apply(top)) return false;
            }
        } else if (c == '}') {
            return false;
        } else if (c == '{') {
            const std::size_t close = prepared.find('}', i);
            if (close == std::string::npos || operators.empty()) return false;
            const std::optional<std::vector<std::int32_t>> items =
                ParseSet(prepared.substr(i, close - i + 1));
            i = close;
            const char op = operators.back();
            operators.pop_back();
            if (depth == 0 || !items) return false;
            switch (op) {
                case '=':
                case '#':
                    m_program.push_back({op == '=' ? Step::InSet : Step::NotInSet, 0,
                                         static_cast<std::int32_t>(m_setItems.size()),
                                         static_cast<std::int32_t>(items->size())});
                    m_setItems.insert(m_setItems.end(), items->begin(), items->end());
                    break;
                case '>':
                case '@':
                case '<':
                    pushOperand({Step::Number, 0, items->back()});
                    apply(op);
                    break;
                case '$':
                    pushOperand({Step::Number, 0, items->front()});
                    apply(op);
                    break;
                default:
                    return false;
            }
        } else {
            const int level = OperatorLevel(c);
            if (OperatorLevel(operators.back()) == 0 && depth == 0) return false;
            while (level <= OperatorLevel(operators.back())) {
                if (!apply(operators.back())) return false;
                operators.pop_back();
                if (operators.empty()) return false;
            }
            operators.push_back(c);
        }
        ++i;
    }
    while (operators.back() != '^') {
        if (!apply(operators.back())) return false;
        operators.pop_back();
        if (operators.empty()) return false;
    }
    m_operands.resize(maxDepth);
    return depth == 1;
}

bool CExpression::Run(std::int32_t& value) {
    std::int32_t* const stack = m_operands.data();
    std::size_t top = 0;
    for (const Step& step : m_program) {
        switch (step.kind) {
            case Step::Number:
                stack[top++] = step.value;
                break;
            case Step::Variable:
                stack[top++] = m_values[step.value];
                break;
            case Step::Not:
                stack[top - 1] = stack[top - 1] == 0;
                break;
            case Step::Binary:
                --top;
                if (!ApplyBinary(step.op, stack[top - 1], stack[top], stack[top - 1])) return false;
                break;
            case Step::InSet:
            case Step::NotInSet: {
                bool found = false;
                for (std::int32_t k = 0; k < step.count && !found; ++k)
                    found = m_setItems[step.value + k] == stack[top - 1];
                stack[top - 1] = found == (step.kind == Step::InSet);
                break;
            }
        }
    }
    value = stack[0];
    return true;
}
