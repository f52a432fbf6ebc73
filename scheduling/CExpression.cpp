/*
 * Evaluates a text formula over single-letter variables, such as date, hour and lunar values, to a
 * 32-bit integer, and finds the first hour of a day for which it is not zero. Text and letters are
 * set first; PrepareProgram then rewrites the text and compiles it into steps, which are reused
 * while the text and the set of defined letters stay the same. Letters and number constants share
 * m_slots, so a letter's new value needs no compiling. The lunar letters of a date are put off
 * until a program reads them or one of them is set by hand.
 */
#include "scheduling/CExpression.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "scheduling/ExpressionText.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Index of a letter in the variable table, or -1 for any other character.
int LetterIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    // Lower case follows the 26 capitals, so case matters: 'B' is 1 and 'b' is 27.
    if (c >= 'a' && c <= 'z') return 26 + (c - 'a');
    return -1;
}

bool IsLunarLetter(char c) {
    return kLunarVariables.find(c) != std::string_view::npos;
}

}  // namespace

void CExpression::SetText(const std::string& text) {
    m_text = text;  // into the capacity it has: a plan sets the same text day after day
    // Even when the program is kept, PrepareProgram has to put the prepared form back into m_text.
    m_textIsPrepared = false;
    // A text assigned again, or its prepared form, walks as before.
    m_programFitsText = m_hasProgram && (m_text == m_compiledFrom ||
                                         (m_preparedIsFixed && m_text == m_preparedText));
}

bool CExpression::SetVariable(char name, std::int32_t value) {
    const int index = LetterIndex(name);
    if (index < 0) return false;
    // The other lunar letters keep the values of the date they were set for.
    if (m_lunarPending && IsLunarLetter(name)) SetLunarVariables();
    // Stored after the pending letters are filled in; the other way round they would overwrite
    // this value.
    StoreVariable(index, value);
    return true;
}

// A letter's first value changes m_defined, which makes PrepareProgram compile again; later values
// only change the slot. The index must belong to a letter, since -1 would be outside the table and
// an undefined shift.
void CExpression::StoreVariable(int index, std::int32_t value) {
    m_slots[static_cast<std::size_t>(index)] = value;
    m_defined |= std::uint64_t{1} << index;
}

void CExpression::SetDateVariables(const CDateTime& t) {
    SetDateVariables(t.GetParts());
}

void CExpression::SetDateVariables(const std::optional<CDateTime::Parts>& parts) {
    SetVariable('Y', parts ? parts->year : -1);
    SetVariable('M', parts ? parts->month : -1);
    SetVariable('D', parts ? parts->day : -1);
    SetVariable('W', parts ? parts->dayOfWeek : -2);
    SetVariable('H', parts ? parts->hour : -1);
    m_lunarDate = parts;
    // The lunar conversion waits, but its letters count as defined at once, so that Compile takes
    // them as operands.
    m_lunarPending = true;
    for (const char letter : kLunarVariables) m_defined |= std::uint64_t{1} << LetterIndex(letter);
}

CExpression::DayLetters CExpression::LettersOfDay(const std::optional<CDateTime::Parts>& parts,
                                                  ChineseDayConverter& converter) {
    DayLetters letters;
    ChineseDay day;
    if (parts) {
        letters.year = parts->year;
        letters.month = parts->month;
        letters.day = parts->day;
        letters.dayOfWeek = parts->dayOfWeek;
        // The converter takes a 16-bit year. For other years, and for a time without parts, the
        // five letters read from day.lunar become -1.
        if (parts->year >= 1 && parts->year <= UINT16_MAX) {
            day = converter.Of({static_cast<std::uint16_t>(parts->year),
                                static_cast<std::uint16_t>(parts->month),
                                static_cast<std::uint16_t>(parts->day)});
        }
    }
    const std::optional<LunarDayDetail>& lunar = day.lunar;
    letters.lunar = {lunar ? lunar->date.year : -1,   lunar ? lunar->date.month : -1,
                     lunar ? lunar->date.day : -1,    lunar ? lunar->leapMonth : -1,
                     lunar ? lunar->monthLength : -1, day.solarTerm};
    return letters;
}

void CExpression::SetDayLetters(const DayLetters& letters) {
    // A conversion still pending for an earlier date would otherwise run later and overwrite the
    // lunar letters stored here.
    m_lunarPending = false;
    StoreVariable(LetterIndex('Y'), letters.year);
    StoreVariable(LetterIndex('M'), letters.month);
    StoreVariable(LetterIndex('D'), letters.day);
    StoreVariable(LetterIndex('W'), letters.dayOfWeek);
    StoreVariable(LetterIndex('H'), 0);
    for (std::size_t i = 0; i < kLunarVariables.size(); ++i)
        StoreVariable(LetterIndex(kLunarVariables[i]), letters.lunar[i]);
}

void CExpression::SetLunarVariables() {
    m_lunarPending = false;
    const DayLetters letters = LettersOfDay(m_lunarDate, m_chineseDays);
    for (std::size_t i = 0; i < kLunarVariables.size(); ++i)
        StoreVariable(LetterIndex(kLunarVariables[i]), letters.lunar[i]);
}

// Each operator is one character here: '@' is >=, '$' is <= and '#' is not equal. '(' and the '^'
// at the bottom of the operator stack have no step, so applying them fails; Compile finds
// unbalanced brackets that way.
std::optional<CExpression::Step::Kind> CExpression::BinaryStep(char op) {
    switch (op) {
        case '*':
            return Step::Multiply;
        case '/':
            return Step::Divide;
        case '%':
            return Step::Remainder;
        case '+':
            return Step::Add;
        case '-':
            return Step::Subtract;
        case '>':
            return Step::Greater;
        case '<':
            return Step::Less;
        case '@':
            return Step::GreaterEqual;
        case '$':
            return Step::LessEqual;
        case '=':
            return Step::Equal;
        case '#':
            return Step::NotEqual;
        case '&':
            return Step::And;
        case '|':
            return Step::Or;
        default:
            return std::nullopt;
    }
}

// A letter is an operand only once it has a value, so a program depends on m_defined as well as on
// its text.
bool CExpression::IsVariable(char c) const {
    const int index = LetterIndex(c);
    return index >= 0 && (m_defined >> index & 1) != 0;
}

void CExpression::PrepareProgram() {
    if (!m_programFitsText || m_compiledFor != m_defined) {
        m_compiledFrom = m_text;
        m_compiledFor = m_defined;
        m_preparedText = m_text;
        PrepareExpressionText(m_preparedText);
        std::string again = m_preparedText;
        PrepareExpressionText(again);
        m_preparedIsFixed = again == m_preparedText;
        m_structureValid = Compile(m_preparedText);
        m_hasProgram = true;
        m_textIsPrepared = false;
    }
    if (!m_textIsPrepared) {
        m_text = m_preparedText;
        m_textIsPrepared = true;
    }
    // The next evaluation prepares the rewritten text: the same walk unless preparing it again
    // would change it further.
    m_programFitsText = m_preparedIsFixed;
    if (m_lunarPending && m_programReadsLunar) SetLunarVariables();
}

bool CExpression::Evaluate(std::int32_t& value) {
    PrepareProgram();
    // Compile can stop halfway and leave a partial program, so Run must not be reached unless the
    // structure was found valid.
    return m_structureValid && Run(value);
}

bool CExpression::FirstHourThatHolds(int from, int& hour) {
    if (from > 23) return false;
    PrepareProgram();
    if (!m_structureValid) return false;
    if (!m_preparedIsFixed) {
        // Each evaluation prepares the text again and may walk it differently: hour by hour,
        // the first with the walk just prepared.
        for (int h = from; h <= 23; ++h) {
            SetVariable('H', h);
            std::int32_t value = 0;
            if (!(h == from ? Run(value) : Evaluate(value))) return false;
            if (value != 0) {
                hour = h;
                return true;
            }
        }
        return false;
    }
    // Bit h of each mask stands for hour h.
    std::uint32_t holds = 0;
    std::uint32_t failed = 0;
    HoursOfDay(holds, failed);
    // The first hour from `from` on that holds, unless one before it (or it) failed.
    const std::uint32_t fromOn = ~std::uint32_t{0} << std::max(from, 0);
    // With `from` 9, holding hours 8, 10 and 14 and a failure at 12, the mask drops 8 and the
    // answer is 10; a failure at 9 would give false. An empty mask counts 32 zeros, which the
    // limit below catches.
    const int firstHolding = std::countr_zero(holds & fromOn);
    if (firstHolding >= static_cast<int>(kHoursPerDay) ||
        std::countr_zero(failed & fromOn) <= firstHolding) {
        return false;
    }
    hour = firstHolding;
    return true;
}

// Sets H and evaluates anew for each hour, stopping at the first failure or nonzero result. H
// keeps the last hour tried.
bool CExpression::FirstHourThatHoldsHourByHour(int from, int& hour) {
    for (int h = from; h <= 23; ++h) {
        SetVariable('H', h);
        std::int32_t value = 0;
        if (!Evaluate(value)) return false;
        if (value != 0) {
            hour = h;
            return true;
        }
    }
    return false;
}

// Walks the prepared text with an operator stack exactly as an evaluation does, but records
// the operand pushes and operator applications instead of computing them. Everything that can
// go wrong in the walk except a division by zero depends on the text alone, so it is found
// here; the operand stack's height is tracked to find the rest.
bool CExpression::Compile(const std::string& prepared) {
    m_program.clear();
    m_setItems.clear();
    m_programReadsLunar = false;
    m_daysRememberable = false;
    m_rememberedDays.clear();
    m_nextForgotten = 0;

    // Two operands side by side, such as "MD" or "M1", have no operator between them. Writing i +
    // 1 < size() keeps an empty text out of the loop.
    for (std::size_t i = 0; i + 1 < prepared.size(); ++i) {
        const char a = prepared[i];
        const char b = prepared[i + 1];
        const bool variableA = IsVariable(a);
        const bool variableB = IsVariable(b);
        if ((variableA && (variableB || IsDigit(b))) || (variableB && IsDigit(a))) return false;
    }

    // The '^' marks the bottom of the stack, so that back() has something to read before the first
    // operator.
    std::vector<char> operators{'^'};
    std::size_t depth = 0;
    std::size_t maxDepth = 0;
    // Drops the constants of the last program and keeps the letters' values; new constants are
    // appended behind the letters.
    m_slots.resize(kLetterSlots);
    const auto pushOperand = [&](std::int32_t slot) {
        m_program.push_back({Step::Push, false, slot});
        maxDepth = std::max(maxDepth, ++depth);
    };
    const auto pushNumber = [&](std::int32_t number) {
        // The slot number is taken before push_back, while size() is still the index the constant
        // will get.
        pushOperand(static_cast<std::int32_t>(m_slots.size()));
        m_slots.push_back(number);
    };
    // Records a step that takes the top operand; a push recorded just before it is that operand.
    const auto record = [&](Step step) {
        // For "M=5" the pushes of M and 5 are recorded first; the comparison then absorbs the push
        // of 5 and reads its slot directly, leaving two steps instead of three.
        if (!m_program.empty() && m_program.back().kind == Step::Push) {
            step.fromStack = false;
            step.slot = m_program.back().slot;
            m_program.pop_back();
        }
        m_program.push_back(step);
    };
    const auto apply = [&](char op) {
        if (depth == 0) return false;
        if (op == '!') {
            // One operand gives one result, so depth stays the same; a binary operator turns two
            // into one.
            record({Step::Not});
            return true;
        }
        const std::optional<Step::Kind> binary = BinaryStep(op);
        if (depth < 2 || !binary) return false;
        record({*binary});
        --depth;
        return true;
    };

    std::size_t i = 0;
    while (i < prepared.size()) {
        const char c = prepared[i];
        if (IsDigit(c)) {
            // Unsigned arithmetic lets a long number wrap instead of overflowing: 4294967297
            // becomes 1.
            std::uint32_t number = 0;
            while (i < prepared.size() && IsDigit(prepared[i]))
                number = number * 10u + static_cast<std::uint32_t>(prepared[i++] - '0');
            pushNumber(static_cast<std::int32_t>(number));
            continue;
        }
        if (IsVariable(c)) {
            m_programReadsLunar = m_programReadsLunar || IsLunarLetter(c);
            pushOperand(LetterIndex(c));
        } else if (c == '(' || c == '!') {
            operators.push_back(c);
        } else if (c == ')') {
            // Applies what was stacked since the matching '('. Without one the walk reaches '^',
            // which apply refuses.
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
            // Continues behind the closing brace, so a '}' met by the main loop has no partner and
            // is rejected above.
            i = close;
            // The operator before the set is already stacked; it is taken off and applied to the
            // set at once.
            const char op = operators.back();
            operators.pop_back();
            if (depth == 0 || !items) return false;
            switch (op) {
                case '=':
                case '#': {
                    Step test{op == '=' ? Step::InSet : Step::NotInSet};
                    test.firstItem = static_cast<std::int32_t>(m_setItems.size());
                    test.itemCount = static_cast<std::int32_t>(items->size());
                    // Items 1 and 5 give the mask 2 + 32 = 34. One item outside 0 ... 63 clears
                    // the flag for good and leaves the mask incomplete, so the flag must be
                    // checked before the mask is used.
                    test.itemsInMask = true;
                    for (const std::int32_t item : *items) {
                        test.itemsInMask = test.itemsInMask && item >= 0 && item < 64;
                        if (test.itemsInMask) test.itemMask |= std::uint64_t{1} << item;
                    }
                    m_setItems.insert(m_setItems.end(), items->begin(), items->end());
                    record(test);
                    break;
                }
                case '>':
                case '@':
                case '<':
                    // The set acts as a single number here. With the operand checked above, this
                    // push makes at least two, so apply cannot fail.
                    pushNumber(items->back());
                    apply(op);
                    break;
                case '$':
                    pushNumber(items->front());
                    apply(op);
                    break;
                default:
                    return false;
            }
        } else {
            const int level = OperatorLevel(c);
            if (OperatorLevel(operators.back()) == 0 && depth == 0) return false;
            // Applying an equal level first groups from the left: 8-3-2 is (8-3)-2 = 3.
            while (level <= OperatorLevel(operators.back())) {
                if (!apply(operators.back())) return false;
                operators.pop_back();
                if (operators.empty()) return false;
            }
            operators.push_back(c);
        }
        ++i;
    }
    // A '(' left open is still stacked here and makes apply fail.
    while (operators.back() != '^') {
        if (!apply(operators.back())) return false;
        operators.pop_back();
        if (operators.empty()) return false;
    }
    // Room for kHoursPerDay values at each height of the operand stack. Absorbed pushes were
    // counted too, so maxDepth may be more than the steps need.
    m_operands.resize(maxDepth * kHoursPerDay);
    MarkStepsThatVary();
    // Exactly one value must remain: an empty text ends with none, "(5)(6)" with two.
    return depth == 1;
}
