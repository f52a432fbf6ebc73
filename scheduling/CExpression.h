#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/ChineseDayConverter.h"
#include "scheduling/CDateTime.h"

// The lunar letters that SetDateVariables sets beside Y M D W H: y lunar year, m lunar month
// (1 to 12), d lunar day (1 to 30), r 1 in a leap month and 0 otherwise, n the days of the lunar
// month (29 or 30), j the number of the solar term on the day (1 小寒 to 24 冬至) or 0. Outside
// the lunar tables y m d r n are -1, and j outside the years the terms are computed for.
inline constexpr std::string_view kLunarVariables = "ymdrnj";

// One evaluator of the condition language over the calendar variables Y M D W H. Each
// evaluator carries its own variable table, so evaluations on different threads never meet:
// an evaluation sees exactly the variables its caller set on this object, and a letter that
// was never set is a character outside the language.
//
// The text is prepared (blanks removed, two-character operators rewritten) and walked with an
// operator stack once; the walk is recorded as a small program that later evaluations of the
// same text under the same set of variables replay with the current values.
class CExpression {
public:
    CExpression() = default;

    // The letters a day gives besides H: Y M D W, and the lunar letters in the order of
    // kLunarVariables. A plan over many tasks works them out once for each day.
    struct DayLetters {
        std::int32_t year = -1;
        std::int32_t month = -1;
        std::int32_t day = -1;
        std::int32_t dayOfWeek = -2;
        std::array<std::int32_t, kLunarVariables.size()> lunar{};
    };
    // The letters SetDateVariables sets for a time with these parts (nullopt: no parts).
    static DayLetters LettersOfDay(const std::optional<CDateTime::Parts>& parts,
                                   ChineseDayConverter& converter);

    void SetText(const std::string& text);
    const std::string& Text() const { return m_text; }

    // Refuses a name that is not an ASCII letter.
    bool SetVariable(char name, std::int32_t value);
    // Y, M, D, W and H from t, and the lunar letters of t's date; when t has no parts Y M D H
    // become -1, W -2 and the lunar letters -1.
    void SetDateVariables(const CDateTime& t);
    // The same from parts already split off a time (nullopt: a time without parts).
    void SetDateVariables(const std::optional<CDateTime::Parts>& parts);
    // The same as SetDateVariables at the day's midnight, from letters worked out before.
    void SetDayLetters(const DayLetters& letters);
    // True when evaluating again walks exactly as setting the text given last and evaluating
    // would: it has been prepared, and preparing it again changes nothing. A caller evaluating
    // one text day after day then need not set (and compare) it again.
    // Whether the walk recorded last reads a lunar letter.
    bool ReadsLunarLetters() const { return m_programReadsLunar; }
    bool RepeatsItsWalk() const { return m_hasProgram && m_preparedIsFixed && m_programFitsText; }

    // True and the value on success, false on any error. Rewrites the text in place the way
    // the preparation does (blanks removed, ">=" "<=" "==" "!=" rewritten).
    bool Evaluate(std::int32_t& value);
    // The first hour from `from` to 23 at which the text holds with H set to it, as evaluating
    // hour after hour would find it: false when an hour fails to evaluate first, or none holds.
    // Where the text evaluates the same way every time, all 24 hours are evaluated in one walk
    // (what does not change with H only once), and a day that gives the parts of the text that
    // meet H the values they had on a day seen recently reuses that day's walk.
    bool FirstHourThatHolds(int from, int& hour);
    // The same found the simple way, by evaluating hour after hour (each evaluation preparing
    // the text it finds): what the search above must agree with.
    bool FirstHourThatHoldsHourByHour(int from, int& hour);

private:
    static constexpr std::size_t kLetterSlots = 52;
    static constexpr std::size_t kHoursPerDay = 24;

    // One recorded action of the walk. Each step takes its right (or only) operand from the
    // stack, or directly from a slot (a variable, or a number of the text) when the walk pushed
    // one just before it; a push, a "!" and a set test push their result, a binary operator
    // replaces its left operand on the stack with the result.
    struct Step {
        enum Kind : std::uint8_t {
            Push,
            Not,
            InSet,
            NotInSet,
            Multiply,
            Divide,
            Remainder,
            Add,
            Subtract,
            Greater,
            Less,
            GreaterEqual,
            LessEqual,
            Equal,
            NotEqual,
            And,
            Or,
        } kind;
        bool fromStack = true;
        std::int32_t slot = 0;  // in m_slots, when not from the stack
        // Whether the result, the right (or only) operand and the left operand differ from
        // hour to hour, so that a walk over all hours needs them in every lane.
        bool varies = false;
        bool rightVaries = false;
        bool leftVaries = false;
        // Set tests: the items in m_setItems, and as a bit mask when all lie in 0 ... 63.
        std::int32_t firstItem = 0;
        std::int32_t itemCount = 0;
        bool itemsInMask = false;
        std::uint64_t itemMask = 0;
    };

    // The step that applies a binary operator character; nullopt for any other character.
    static std::optional<Step::Kind> BinaryStep(char op);
    bool IsVariable(char c) const;
    void StoreVariable(int index, std::int32_t value);
    // Works out the lunar letters of the date SetDateVariables was given last.
    void SetLunarVariables();
    bool Compile(const std::string& prepared);
    // Makes the recorded walk fit the text and the variables set, as each evaluation does first.
    void PrepareProgram();
    bool Run(std::int32_t& value);
    // Replays the walk for `Lanes` values side by side: with more than one lane, H takes the
    // lane's number in every lane and every other variable its one value. What does not depend
    // on H is worked out once, in the first lane of its group. Bit k of `failed` marks a lane
    // whose walk failed (a division by zero).
    template <std::size_t Lanes>
    void RunLanes(std::int32_t* values, std::uint32_t& failed);
    // Marks the steps whose operands and result depend on H, and finds the day key's length.
    void MarkStepsThatVary();

    std::string m_text;
    // The 52 letters' values, followed by the numbers of the compiled text.
    std::vector<std::int32_t> m_slots = std::vector<std::int32_t>(kLetterSlots);
    std::uint64_t m_defined = 0;  // one bit per letter that was set
    // Converting a date to the lunar calendar costs more than reading its parts, so the lunar
    // letters are set only when an evaluation reads one of them.
    std::optional<CDateTime::Parts> m_lunarDate;
    bool m_lunarPending = false;
    ChineseDayConverter m_chineseDays;
    bool m_programReadsLunar = false;

    // The recorded walk of m_compiledFrom under the variable set m_compiledFor.
    std::string m_compiledFrom;
    std::string m_preparedText;
    std::uint64_t m_compiledFor = 0;
    bool m_hasProgram = false;
    bool m_preparedIsFixed = false;  // preparing m_preparedText again changes nothing
    bool m_programFitsText = false;  // preparing m_text gives m_preparedText
    bool m_textIsPrepared = false;   // m_text is m_preparedText
    bool m_structureValid = false;
    std::vector<Step> m_program;

    // The hours at which the recorded walk holds and fails on days whose key had the values of
    // `key`. The key is what the hours depend on besides H: each value that does not change with
    // H where it meets one that does (and the result, when it does not change with H), in the
    // order the walk meets them. A plan meets the same key day after day: a text on weekdays
    // sees two (the day is one of them or not), whatever the date. Emptied whenever the walk is
    // recorded again.
    static constexpr std::size_t kMaxKeyValues = 8;
    static constexpr std::size_t kRememberedDays = 8;
    struct DayHours {
        std::array<std::int32_t, kMaxKeyValues> key{};
        std::uint32_t holds = 0;
        std::uint32_t failed = 0;
    };
    // The walk over all hours, or its remembered outcome for the same key.
    void HoursOfDay(std::uint32_t& holds, std::uint32_t& failed);
    // Walks the steps that do not change with H, one value each, and gathers the day's key;
    // false when one of them fails (a division by zero), which fails every hour.
    bool KeyOfDay(std::int32_t* key);
    // The language's binary operators other than division: calls visit(op) with the operator
    // of the step as a function of the left and right operand.
    template <typename Visit>
    static void WithOperator(typename Step::Kind kind, Visit visit);
    // A unary step ("!", a set test, a push) on one value.
    std::int32_t UnaryValue(const Step& step, std::int32_t operand) const;
    // A binary step on one pair of values; false for a division by zero (the result is 0).
    static bool BinaryValue(typename Step::Kind kind, std::int32_t& left, std::int32_t right);
    static bool IsUnary(typename Step::Kind kind) {
        return kind == Step::Push || kind == Step::Not || kind == Step::InSet ||
               kind == Step::NotInSet;
    }
    std::size_t m_keyLength = 0;
    bool m_daysRememberable = false;  // a key of few values
    std::vector<DayHours> m_rememberedDays;
    std::size_t m_nextForgotten = 0;
    std::vector<std::int32_t> m_setItems;
    std::vector<std::int32_t> m_operands;
};
