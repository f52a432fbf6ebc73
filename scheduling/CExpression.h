#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scheduling/CDateTime.h"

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

    void SetText(std::string text);
    const std::string& Text() const { return m_text; }

    // Refuses a name that is not an ASCII letter.
    bool SetVariable(char name, std::int32_t value);
    // Y, M, D, W and H from t; when t has no parts Y M D H become -1 and W -2.
    void SetDateVariables(const CDateTime& t);

    // True and the value on success, false on any error. Rewrites the text in place the way
    // the preparation does (blanks removed, ">=" "<=" "==" "!=" rewritten).
    bool Evaluate(std::int32_t& value);

private:
    // One recorded action of the walk: push a number or a variable, apply an operator, or
    // test membership in a set's items.
    struct Step {
        enum Kind : std::uint8_t { Number, Variable, Not, Binary, InSet, NotInSet } kind;
        char op = 0;             // Binary: the operator character
        std::int32_t value = 0;  // Number: the value; Variable: table index; sets: first item
        std::int32_t count = 0;  // sets: number of items
    };

    bool IsVariable(char c) const;
    bool Compile(const std::string& prepared);
    bool Run(std::int32_t& value);

    std::string m_text;
    std::int32_t m_values[52] = {};
    std::uint64_t m_defined = 0;  // one bit per letter of m_values

    // The recorded walk of m_compiledFrom under the variable set m_compiledFor.
    std::string m_compiledFrom;
    std::string m_preparedText;
    std::uint64_t m_compiledFor = 0;
    bool m_hasProgram = false;
    bool m_preparedIsFixed = false;  // preparing m_preparedText again changes nothing
    bool m_structureValid = false;
    std::vector<Step> m_program;
    std::vector<std::int32_t> m_setItems;
    std::vector<std::int32_t> m_operands;
};
