#include "scheduling/CExpression.h"

#include <algorithm>
#include <array>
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

bool IsLunarLetter(char c) {
    return kLunarVariables.find(c) != std::string_view::npos;
}

constexpr std::size_t kHoursPerDay = 24;

// H in the lanes of an evaluation of every hour of a day at once.
constexpr std::array<std::int32_t, kHoursPerDay> kHourLanes = [] {
    std::array<std::int32_t, kHoursPerDay> hours{};
    for (std::size_t h = 0; h < kHoursPerDay; ++h) hours[h] = static_cast<std::int32_t>(h);
    return hours;
}();

// Arithmetic of the language is 32-bit signed with wrap-around.
std::int32_t Wrapped(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}

}  // namespace

void CExpression::SetText(const std::string& text) {
    m_text = text;  // into the capacity it has: a plan sets the same text day after day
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
    StoreVariable(index, value);
    return true;
}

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
    m_lunarPending = true;
    for (const char letter : kLunarVariables) m_defined |= std::uint64_t{1} << LetterIndex(letter);
}

void CExpression::SetLunarVariables() {
    m_lunarPending = false;
    ChineseDay day;
    if (m_lunarDate && m_lunarDate->year >= 1 && m_lunarDate->year <= UINT16_MAX) {
        day = m_chineseDays.Of({static_cast<std::uint16_t>(m_lunarDate->year),
                                static_cast<std::uint16_t>(m_lunarDate->month),
                                static_cast<std::uint16_t>(m_lunarDate->day)});
    }
    const std::optional<LunarDayDetail>& lunar = day.lunar;
    StoreVariable(LetterIndex('y'), lunar ? lunar->date.year : -1);
    StoreVariable(LetterIndex('m'), lunar ? lunar->date.month : -1);
    StoreVariable(LetterIndex('d'), lunar ? lunar->date.day : -1);
    StoreVariable(LetterIndex('r'), lunar ? lunar->leapMonth : -1);
    StoreVariable(LetterIndex('n'), lunar ? lunar->monthLength : -1);
    StoreVariable(LetterIndex('j'), day.solarTerm);
}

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
    std::uint32_t holds = 0;
    std::uint32_t failed = 0;
    HoursOfDay(holds, failed);
    for (int h = std::max(from, 0); h <= 23; ++h) {
        if ((failed >> h & 1) != 0) return false;
        if ((holds >> h & 1) != 0) {
            hour = h;
            return true;
        }
    }
    return false;
}

void CExpression::HoursOfDay(std::uint32_t& holds, std::uint32_t& failed) {
    DayHours day;
    if (m_daysRememberable) {
        for (std::size_t i = 0; i < m_keyLetters.size(); ++i)
            day.key[i] = m_slots[static_cast<std::size_t>(m_keyLetters[i])];
        const std::size_t letters = m_keyLetters.size();
        for (const DayHours& seen : m_rememberedDays) {
            std::size_t same = 0;
            while (same < letters && seen.key[same] == day.key[same]) ++same;
            if (same == letters) {
                holds = seen.holds;
                failed = seen.failed;
                return;
            }
        }
    }
    std::array<std::int32_t, kHoursPerDay> values{};
    RunLanes<kHoursPerDay>(true, values.data(), day.failed);
    for (std::size_t h = 0; h < kHoursPerDay; ++h)
        if (values[h] != 0) day.holds |= std::uint32_t{1} << h;
    holds = day.holds;
    failed = day.failed;
    if (!m_daysRememberable) return;
    if (m_rememberedDays.size() < kRememberedDays) {
        m_rememberedDays.push_back(day);
    } else {
        m_rememberedDays[m_nextForgotten] = day;
        m_nextForgotten = (m_nextForgotten + 1) % kRememberedDays;
    }
}

// Walks the prepared text with an operator stack exactly as an evaluation does, but records
// the operand pushes and operator applications instead of computing them. Everything that can
// go wrong in the walk except a division by zero depends on the text alone, so it is found
// here; the operand stack's height is tracked to find the rest.
bool CExpression::Compile(const std::string& prepared) {
    m_program.clear();
    m_setItems.clear();
    m_programReadsLunar = false;
    m_lettersRead = 0;
    m_keyLetters.clear();
    m_daysRememberable = false;
    m_rememberedDays.clear();
    m_nextForgotten = 0;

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
    m_slots.resize(kLetterSlots);
    const auto pushOperand = [&](std::int32_t slot) {
        m_program.push_back({Step::Push, false, slot});
        maxDepth = std::max(maxDepth, ++depth);
    };
    const auto pushNumber = [&](std::int32_t number) {
        pushOperand(static_cast<std::int32_t>(m_slots.size()));
        m_slots.push_back(number);
    };
    // Records a step that takes the top operand; a push recorded just before it is that operand.
    const auto record = [&](Step step) {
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
            std::uint32_t number = 0;
            while (i < prepared.size() && IsDigit(prepared[i]))
                number = number * 10u + static_cast<std::uint32_t>(prepared[i++] - '0');
            pushNumber(static_cast<std::int32_t>(number));
            continue;
        }
        if (IsVariable(c)) {
            m_programReadsLunar = m_programReadsLunar || IsLunarLetter(c);
            m_lettersRead |= std::uint64_t{1} << LetterIndex(c);
            pushOperand(LetterIndex(c));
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
                case '#': {
                    Step test{op == '=' ? Step::InSet : Step::NotInSet};
                    test.firstItem = static_cast<std::int32_t>(m_setItems.size());
                    test.itemCount = static_cast<std::int32_t>(items->size());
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
    m_operands.resize(maxDepth * kHoursPerDay);
    for (int letter = 0; letter < static_cast<int>(kLetterSlots); ++letter) {
        if (letter != LetterIndex('H') && (m_lettersRead >> letter & 1) != 0)
            m_keyLetters.push_back(letter);
    }
    // The day of the month (or of the lunar month) differs from day to day within a month, and
    // the hours of the others would be remembered in vain.
    m_daysRememberable = m_keyLetters.size() <= kMaxKeyLetters &&
                         (m_lettersRead >> LetterIndex('D') & 1) == 0 &&
                         (m_lettersRead >> LetterIndex('d') & 1) == 0;
    return depth == 1;
}

bool CExpression::Run(std::int32_t& value) {
    std::int32_t result = 0;
    std::uint32_t failed = 0;
    RunLanes<1>(false, &result, failed);
    if (failed != 0) return false;
    value = result;
    return true;
}

template <std::size_t Lanes>
void CExpression::RunLanes(bool hourLanes, std::int32_t* values, std::uint32_t& failed) {
    static_assert(Lanes <= 32, "one failure bit per lane");
    // The walk was checked when it was recorded: every step finds the operands it needs.
    std::int32_t* const stack = m_operands.data();
    const std::int32_t* const slots = m_slots.data();
    std::size_t top = 0;  // in groups of Lanes values
    for (const Step& step : m_program) {
        // The right operand: a group of the stack, the hours, or one value for every lane.
        const std::int32_t* lanes = nullptr;
        std::int32_t single = 0;
        if (step.fromStack) {
            lanes = stack + --top * Lanes;
        } else if (Lanes > 1 && hourLanes && step.slot == LetterIndex('H')) {
            lanes = kHourLanes.data();
        } else {
            single = slots[step.slot];
        }
        const auto right = [&](std::size_t k) { return lanes ? lanes[k] : single; };
        // Applies op to every lane, with the right operand's one value where it has one.
        const auto each = [&](std::int32_t* out, auto op) {
            if (lanes) {
                for (std::size_t k = 0; k < Lanes; ++k) out[k] = op(out[k], lanes[k]);
            } else {
                for (std::size_t k = 0; k < Lanes; ++k) out[k] = op(out[k], single);
            }
        };
        if (step.kind == Step::Push || step.kind == Step::Not || step.kind == Step::InSet ||
            step.kind == Step::NotInSet) {
            std::int32_t* const out = stack + top++ * Lanes;
            each(out, [&](std::int32_t, std::int32_t operand) -> std::int32_t {
                if (step.kind == Step::Push) return operand;
                if (step.kind == Step::Not) return operand == 0;
                bool found = false;
                if (step.itemsInMask) {
                    found = operand >= 0 && operand < 64 && (step.itemMask >> operand & 1) != 0;
                } else {
                    const std::int32_t* const items = m_setItems.data() + step.firstItem;
                    for (std::int32_t i = 0; i < step.itemCount && !found; ++i)
                        found = items[i] == operand;
                }
                return found == (step.kind == Step::InSet);
            });
            continue;
        }
        std::int32_t* const left = stack + (top - 1) * Lanes;
        switch (step.kind) {
            case Step::Multiply:
                each(left, [](std::int32_t l, std::int32_t r) {
                    return Wrapped(static_cast<std::uint32_t>(l) * static_cast<std::uint32_t>(r));
                });
                break;
            case Step::Divide:
            case Step::Remainder:
                for (std::size_t k = 0; k < Lanes; ++k) {
                    const std::int32_t r = right(k);
                    if (r == 0) {
                        failed |= std::uint32_t{1} << k;
                        left[k] = 0;
                    } else if (step.kind == Step::Divide) {
                        left[k] = (left[k] == INT32_MIN && r == -1) ? INT32_MIN : left[k] / r;
                    } else {
                        left[k] = r == -1 ? 0 : left[k] % r;
                    }
                }
                break;
            case Step::Add:
                each(left, [](std::int32_t l, std::int32_t r) {
                    return Wrapped(static_cast<std::uint32_t>(l) + static_cast<std::uint32_t>(r));
                });
                break;
            case Step::Subtract:
                each(left, [](std::int32_t l, std::int32_t r) {
                    return Wrapped(static_cast<std::uint32_t>(l) - static_cast<std::uint32_t>(r));
                });
                break;
            case Step::Greater:
                each(left, [](std::int32_t l, std::int32_t r) { return int{l > r}; });
                break;
            case Step::Less:
                each(left, [](std::int32_t l, std::int32_t r) { return int{l < r}; });
                break;
            case Step::GreaterEqual:
                each(left, [](std::int32_t l, std::int32_t r) { return int{l >= r}; });
                break;
            case Step::LessEqual:
                each(left, [](std::int32_t l, std::int32_t r) { return int{l <= r}; });
                break;
            case Step::Equal:
                each(left, [](std::int32_t l, std::int32_t r) { return int{l == r}; });
                break;
            case Step::NotEqual:
                each(left, [](std::int32_t l, std::int32_t r) { return int{l != r}; });
                break;
            case Step::And:
                each(left, [](std::int32_t l, std::int32_t r) { return int{l != 0 && r != 0}; });
                break;
            case Step::Or:
                each(left, [](std::int32_t l, std::int32_t r) { return int{l != 0 || r != 0}; });
                break;
            case Step::Push:
            case Step::Not:
            case Step::InSet:
            case Step::NotInSet:
                break;
        }
    }
    for (std::size_t k = 0; k < Lanes; ++k) values[k] = stack[k];
}
