// The replay of a recorded walk: one value at a time, or every hour of a day at once.
#include <algorithm>
#include <array>
#include <climits>

#include "scheduling/CExpression.h"

namespace {

constexpr std::size_t kHours = 24;

// H in the lanes of an evaluation of every hour of a day at once.
constexpr std::array<std::int32_t, kHours> kHourLanes = [] {
    std::array<std::int32_t, kHours> hours{};
    for (std::size_t h = 0; h < kHours; ++h) hours[h] = static_cast<std::int32_t>(h);
    return hours;
}();

// Arithmetic of the language is 32-bit signed with wrap-around.
std::int32_t Wrapped(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}

// Slot 7. MarkStepsThatVary compares a step's slot with it, so H is the one letter treated as
// differing between lanes.
constexpr int kH = 'H' - 'A';

}  // namespace

template <typename Visit>
void CExpression::WithOperator(typename Step::Kind kind, Visit visit) {
    // Each case passes visit a lambda of its own type, so a generic visitor is compiled once per
    // operator and a loop inside it makes no choice per element. Kinds without a case never reach
    // visit, so division has to be handled by the caller beforehand.
    switch (kind) {
        case Step::Multiply:
            visit([](std::int32_t l, std::int32_t r) {
                // Unsigned operands keep an overflow defined: 2147483647 * 2 gives -2.
                return Wrapped(static_cast<std::uint32_t>(l) * static_cast<std::uint32_t>(r));
            });
            break;
        case Step::Add:
            visit([](std::int32_t l, std::int32_t r) {
                return Wrapped(static_cast<std::uint32_t>(l) + static_cast<std::uint32_t>(r));
            });
            break;
        case Step::Subtract:
            visit([](std::int32_t l, std::int32_t r) {
                return Wrapped(static_cast<std::uint32_t>(l) - static_cast<std::uint32_t>(r));
            });
            break;
        case Step::Greater:
            visit([](std::int32_t l, std::int32_t r) { return int{l > r}; });
            break;
        case Step::Less:
            visit([](std::int32_t l, std::int32_t r) { return int{l < r}; });
            break;
        case Step::GreaterEqual:
            visit([](std::int32_t l, std::int32_t r) { return int{l >= r}; });
            break;
        case Step::LessEqual:
            visit([](std::int32_t l, std::int32_t r) { return int{l <= r}; });
            break;
        case Step::Equal:
            visit([](std::int32_t l, std::int32_t r) { return int{l == r}; });
            break;
        case Step::NotEqual:
            visit([](std::int32_t l, std::int32_t r) { return int{l != r}; });
            break;
        case Step::And:
            visit([](std::int32_t l, std::int32_t r) { return int{l != 0 && r != 0}; });
            break;
        case Step::Or:
            visit([](std::int32_t l, std::int32_t r) { return int{l != 0 || r != 0}; });
            break;
        default:
            break;
    }
}

std::int32_t CExpression::UnaryValue(const Step& step, std::int32_t operand) const {
    switch (step.kind) {
        case Step::Push:
            return operand;
        case Step::Not:
            return operand == 0;
        default: {
            bool found = false;
            if (step.itemsInMask) {
                // The range test comes first because a shift by a negative count or by 64 and more
                // is undefined; 70 is simply not found.
                found = operand >= 0 && operand < 64 && (step.itemMask >> operand & 1) != 0;
            } else {
                const std::int32_t* const items = m_setItems.data() + step.firstItem;
                found = std::find(items, items + step.itemCount, operand) != items + step.itemCount;
            }
            // For {8,12} and operand 9 nothing is found, so InSet gives 0 and NotInSet gives 1.
            return found == (step.kind == Step::InSet);
        }
    }
}

bool CExpression::BinaryValue(typename Step::Kind kind, std::int32_t& left, std::int32_t right) {
    if (kind == Step::Divide || kind == Step::Remainder) {
        if (right == 0) {
            // A defined value lets the caller finish the walk after the failure has been noted.
            left = 0;
            return false;
        }
        if (kind == Step::Divide) {
            // INT32_MIN / -1 overflows in C++, so the wrapped result is given directly; the
            // remainder below avoids -1 for the same reason.
            left = (left == INT32_MIN && right == -1) ? INT32_MIN : left / right;
        } else {
            left = right == -1 ? 0 : left % right;
        }
        return true;
    }
    WithOperator(kind, [&](auto op) { left = op(left, right); });
    return true;
}

// Runs the walk on flags alone. For push H, > 8, push W, = 1, & the first two steps vary and the
// next two do not; the & then meets W's comparison as a right operand that is the same all day,
// which makes a key of one value.
void CExpression::MarkStepsThatVary() {
    m_keyLength = 0;
    // Follows the operands' places on the stack as the walk does.
    std::vector<bool> varies;
    for (Step& step : m_program) {
        if (step.fromStack) {
            if (varies.empty()) return;  // not a walk that runs
            step.rightVaries = varies.back();
            varies.pop_back();
        } else {
            step.rightVaries = step.slot == kH;
        }
        if (IsUnary(step.kind)) {
            step.varies = step.rightVaries;
            varies.push_back(step.varies);
            continue;
        }
        if (varies.empty()) return;
        step.leftVaries = varies.back();
        step.varies = step.leftVaries || step.rightVaries;
        varies.back() = step.varies;
        if (step.varies) {
            // A number of the text is the same on every day: no part of the key.
            m_keyLength += !step.leftVaries;
            m_keyLength += !step.rightVaries &&
                           (step.fromStack || step.slot < static_cast<std::int32_t>(kLetterSlots));
        }
    }
    if (!m_program.empty() && !m_program.back().varies) ++m_keyLength;
    // KeyOfDay writes without a bounds check into an array of kMaxKeyValues, so a longer key must
    // switch remembering off.
    m_daysRememberable = m_keyLength <= kMaxKeyValues;
}

// Gathers values under the same conditions by which MarkStepsThatVary counts them, left before
// right; a change to one needs the same change in the other, or m_keyLength no longer matches what
// is written here.
bool CExpression::KeyOfDay(std::int32_t* key) {
    // Groups of the stack that change with H hold a place only.
    std::int32_t* const stack = m_operands.data();
    const std::int32_t* const slots = m_slots.data();
    std::size_t top = 0;
    std::size_t length = 0;
    bool walked = true;
    for (const Step& step : m_program) {
        std::int32_t right = 0;
        if (step.fromStack) {
            right = stack[--top];
        } else if (!step.rightVaries) {
            right = slots[step.slot];
        }
        if (IsUnary(step.kind)) {
            stack[top++] = step.varies ? 0 : UnaryValue(step, right);
            continue;
        }
        std::int32_t& left = stack[top - 1];
        if (!step.varies) {
            // BinaryValue stands before && so that the step is still applied after an earlier
            // failure.
            walked = BinaryValue(step.kind, left, right) && walked;
            continue;
        }
        if (!step.leftVaries) key[length++] = left;
        if (!step.rightVaries &&
            (step.fromStack || step.slot < static_cast<std::int32_t>(kLetterSlots))) {
            key[length++] = right;
        }
        left = 0;
    }
    if (!m_program.empty() && !m_program.back().varies) key[length++] = stack[0];
    return walked;
}

void CExpression::HoursOfDay(std::uint32_t& holds, std::uint32_t& failed) {
    DayHours day;
    if (m_daysRememberable) {
        if (!KeyOfDay(day.key.data())) {
            holds = 0;
            // A division that does not depend on H fails alike in each hour: all 24 bits are set,
            // and nothing is remembered.
            failed = (std::uint32_t{1} << kHours) - 1;
            return;
        }
        for (const DayHours& seen : m_rememberedDays) {
            // Keys are a few values long: compared in place, not by a call.
            std::size_t same = 0;
            while (same < m_keyLength && seen.key[same] == day.key[same]) ++same;
            // With a key length of 0 the first remembered day matches at once, so a text that
            // depends on H alone is not walked over the hours again.
            if (same == m_keyLength) {
                holds = seen.holds;
                failed = seen.failed;
                return;
            }
        }
    }
    std::array<std::int32_t, kHours> values{};
    RunLanes<kHours>(values.data(), day.failed);
    // Bit h stands for hour h. A failed lane goes on with 0 as its quotient and may still end
    // non-zero, so `holds` means something only where `failed` has no bit.
    for (std::size_t h = 0; h < kHours; ++h) day.holds |= std::uint32_t{values[h] != 0} << h;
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

bool CExpression::Run(std::int32_t& value) {
    std::int32_t result = 0;
    std::uint32_t failed = 0;
    RunLanes<1>(&result, failed);
    if (failed != 0) return false;
    value = result;
    return true;
}

template <std::size_t Lanes>
void CExpression::RunLanes(std::int32_t* values, std::uint32_t& failed) {
    static_assert(Lanes <= 32, "one failure bit per lane");
    // A 32-bit shift by 32 is undefined, hence the separate case; 24 lanes give 0xFFFFFF.
    constexpr std::uint32_t kAllLanes = Lanes == 32 ? ~0u : (std::uint32_t{1} << Lanes) - 1;
    // The walk was checked when it was recorded: every step finds the operands it needs. A
    // group of the stack whose value is the same in every lane holds it in its first lane.
    std::int32_t* const stack = m_operands.data();
    const std::int32_t* const slots = m_slots.data();
    std::size_t top = 0;  // in groups of Lanes values
    bool resultVaries = false;
    for (const Step& step : m_program) {
        // With one lane the flags are ignored and H is read from its slot like the other letters,
        // so the value stored there counts.
        const bool varies = Lanes > 1 && step.varies;
        const bool rightVaries = Lanes > 1 && step.rightVaries;
        // The right operand: a group of the stack or the hours when it varies, else one value.
        const std::int32_t* lanes = kHourLanes.data();
        std::int32_t single = 0;
        if (step.fromStack) {
            // The place is popped before it is scaled: with top at 3 and 24 lanes the group starts
            // at 48. Its values stay readable until a result is written there.
            lanes = stack + --top * Lanes;
            single = lanes[0];
        } else {
            single = slots[step.slot];
        }
        resultVaries = varies;

        if (IsUnary(step.kind)) {
            std::int32_t* const out = stack + top++ * Lanes;
            if (!varies) {
                out[0] = UnaryValue(step, single);
            } else if (step.kind == Step::Push) {
                std::copy(lanes, lanes + Lanes, out);
            } else if (step.kind == Step::Not) {
                for (std::size_t k = 0; k < Lanes; ++k) out[k] = lanes[k] == 0;
            } else if (step.itemsInMask) {
                const bool in = step.kind == Step::InSet;
                for (std::size_t k = 0; k < Lanes; ++k) {
                    // As unsigned, -1 becomes 4294967295, so one comparison rejects negatives as
                    // well as values above 63.
                    const auto v = static_cast<std::uint32_t>(lanes[k]);
                    out[k] = (v < 64 && (step.itemMask >> v & 1) != 0) == in;
                }
            } else {
                for (std::size_t k = 0; k < Lanes; ++k) out[k] = UnaryValue(step, lanes[k]);
            }
            continue;
        }

        std::int32_t* const left = stack + (top - 1) * Lanes;
        if (!varies) {
            if (!BinaryValue(step.kind, left[0], single)) failed |= kAllLanes;
            continue;
        }
        // A left operand that does not vary lies in the first lane only and must be spread before
        // the lanes part: 8-H fills 24 lanes with 8, then leaves 8 down to -15.
        if (!(Lanes > 1 && step.leftVaries)) std::fill(left + 1, left + Lanes, left[0]);
        if (step.kind == Step::Divide || step.kind == Step::Remainder) {
            for (std::size_t k = 0; k < Lanes; ++k) {
                // Each lane fails by itself: 10/H marks bit 0 alone and gives 10 at hour 1.
                if (!BinaryValue(step.kind, left[k], rightVaries ? lanes[k] : single))
                    failed |= std::uint32_t{1} << k;
            }
            continue;
        }
        WithOperator(step.kind, [&](auto op) {
            if (rightVaries) {
                for (std::size_t k = 0; k < Lanes; ++k) left[k] = op(left[k], lanes[k]);
            } else {
                for (std::size_t k = 0; k < Lanes; ++k) left[k] = op(left[k], single);
            }
        });
    }
    // A complete walk leaves one group at the bottom of the stack; a result that does not vary is
    // copied from its first lane to all.
    for (std::size_t k = 0; k < Lanes; ++k) values[k] = resultVaries ? stack[k] : stack[0];
}
