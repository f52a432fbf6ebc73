#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calendar/SolarDate.h"
#include "scheduling/CExpression.h"
#include "scheduling/ExpressionText.h"

namespace {

struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
};

// Variables as on Thursday 2010-03-18 14:05: Y 2010, M 3, D 18, W 4, H 14.
CExpression ThursdayAfternoon() {
    CExpression expression;
    expression.SetDateVariables(CDateTime::FromParts(2010, 3, 18, 14, 5, 0));
    return expression;
}

void ExpectCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        CExpression expression = ThursdayAfternoon();
        expression.SetText(c->text);
        std::int32_t value = -12345;
        EXPECT_EQ(expression.Evaluate(value), c->ok) << c->text;
        if (c->ok) {
            EXPECT_EQ(value, c->value) << c->text;
        }
    }
}

}  // namespace

TEST(CExpression, WorkedExamplesOnAThursdayAfternoon) {
    const Case cases[] = {
        {"H={8,12,18}", true, 0},   {"(H>=9&H<=17)", true, 1}, {"H>8&H<20|D=1", true, 1},
        {"W={1,2,3,4,5}", true, 1}, {"W={0,6}", true, 0},      {"D%2=0", true, 1},
        {"Y-2000>9", true, 1},      {"M=3&D=18", true, 1},     {"!(D>15)", true, 0},
        {"H<{20,10}", true, 0},     {"H<={20,10}", true, 1},   {"D/0=1", false, 0},
        {"2D", false, 0},           {"-1", false, 0},          {"{8}", false, 0},
        {"H={}", false, 0},         {"(H>3", false, 0},        {"H=8,9", false, 0},
    };
    ExpectCases(std::begin(cases), std::end(cases));

    CExpression expression = ThursdayAfternoon();
    expression.SetVariable('H', 12);
    expression.SetText("H={8,12,18}");
    std::int32_t value = 0;
    ASSERT_TRUE(expression.Evaluate(value));
    EXPECT_EQ(value, 1);
}

TEST(CExpression, OperatorsLevelsAndRewriting) {
    const Case cases[] = {
        {"7/2", true, 3},
        {"7%3", true, 1},
        {"2*3+4", true, 10},
        {"2+3*4", true, 14},
        {"(2+3)*4", true, 20},
        {"10-3-2", true, 5},
        {"8-3-2", true, 3},
        {"!0", true, 1},
        {"!5", true, 0},
        {"!!5", true, 1},
        {"1<2<3", true, 1},
        {"1+!0", true, 2},
        {"H==14", true, 1},
        {"H=14", true, 1},
        {"H@14", true, 1},
        {"H$13", true, 0},
        {"H#14", true, 0},
        {"H!=14", true, 0},
        {"H>=15", true, 0},
        {"H<=14", true, 1},
        {"(0-7)/2", true, -3},
        {"(0-7)%3", true, -1},
        {"7%(0-3)", true, 1},
        {"2147483647+1", true, INT32_MIN},
        {"4294967297", true, 1},
        {"(0-2147483647-1)/(0-1)", true, INT32_MIN},
        {"(0-2147483647-1)%(0-1)", true, 0},
        // Blanks anywhere are ignored, even inside numbers.
        {" H \t=\n{ 1 4 ,9 } ", true, 1},
        // Doubled logical operators are the single ones.
        {"H>8&&H<20||D=1", true, 1},
        {"0||0", true, 0},
        {"1&&0", true, 0},
        {"H=={13,14}&&!(D>20)", true, 1},
        {"1&&&1", false, 0},
        {"1|||1", false, 0},
    };
    ExpectCases(std::begin(cases), std::end(cases));
}

TEST(CExpression, SetRules) {
    const Case cases[] = {
        {"H>{20,10}", true, 1},
        {"H>={20,14}", true, 1},
        {"H#{1,2}", true, 1},
        {"H!={14}", true, 0},
        {"H={14,}", true, 1},
        {"H={,14}", true, 1},
        {"H={,}", true, 0},
        {"H={014}", true, 1},
        {"H+1={15}", true, 1},
        {"H={14}&D={18}", true, 1},
        // A set stands only right after a comparison with a complete left operand.
        {"H+{1}", false, 0},
        {"({1})", false, 0},
        {"H=({1})", false, 0},
        {"H={1,,2}", false, 0},
        {"H={1}}", false, 0},
        {"H={1", false, 0},
        {"H={a}", false, 0},
        {"H={-1}", false, 0},
    };
    ExpectCases(std::begin(cases), std::end(cases));
}

TEST(CExpression, MalformedTextFailsCleanly) {
    const Case cases[] = {
        {"", false, 0},       {"()", false, 0},  {")", false, 0},    {"1)", false, 0},
        {"1}", false, 0},     {"1,2", false, 0}, {"+1", false, 0},   {"1+", false, 0},
        {"(1)(2)", false, 0}, {"HH", false, 0},  {"H2", false, 0},   {"0%0", false, 0},
        {"^", false, 0},      {"1^2", false, 0}, {"h=14", false, 0}, {"1=中", false, 0},
        {"2!3", false, 0},    {"===", false, 0},
    };
    ExpectCases(std::begin(cases), std::end(cases));
}

TEST(CExpression, SeesOnlyTheVariablesItsCallerSet) {
    CExpression fresh;
    std::int32_t value = 0;
    fresh.SetText("1+1");
    ASSERT_TRUE(fresh.Evaluate(value));
    EXPECT_EQ(value, 2);
    // Before any variable is set every letter is outside the language.
    fresh.SetText("H=1");
    EXPECT_FALSE(fresh.Evaluate(value));

    EXPECT_FALSE(fresh.SetVariable('1', 5));
    EXPECT_FALSE(fresh.SetVariable('{', 5));
    EXPECT_TRUE(fresh.SetVariable('h', 3));
    fresh.SetText("h=3");
    ASSERT_TRUE(fresh.Evaluate(value));
    EXPECT_EQ(value, 1);
    // Names are case-sensitive; setting a letter later makes the same text valid.
    fresh.SetText("H=3");
    EXPECT_FALSE(fresh.Evaluate(value));
    fresh.SetVariable('H', 3);
    ASSERT_TRUE(fresh.Evaluate(value));
    EXPECT_EQ(value, 1);
    fresh.SetVariable('H', 4);
    ASSERT_TRUE(fresh.Evaluate(value));
    EXPECT_EQ(value, 0);
}

TEST(CExpression, TimeWithoutPartsGivesMinusOnes) {
    CExpression expression;
    expression.SetDateVariables(CDateTime(0.0, CDateTime::invalid));
    expression.SetText("Y=0-1&M=0-1&D=0-1&H=0-1&W=0-2");
    std::int32_t value = 0;
    ASSERT_TRUE(expression.Evaluate(value));
    EXPECT_EQ(value, 1);
}

struct LunarCase {
    SolarDate date;
    const char* text;
    std::int32_t value;
};

TEST(CExpression, LunarVariablesOfTheDate) {
    const LunarCase cases[] = {
        // 除夕 of lunar 2009, whose twelfth month has 30 days, and of lunar 2024 (29 days).
        {{2010, 2, 13}, "y=2009&m=12&d=30&r=0&n=30&j=0", 1},
        {{2010, 2, 13}, "m==12&d==n", 1},
        {{2010, 2, 12}, "m==12&d==n", 0},
        {{2025, 1, 28}, "m==12&d==n&&d==29", 1},
        // 2009 repeats its fifth month: its first day is the fifth month, its repeat is not.
        {{2009, 5, 24}, "m==5&r==0", 1},
        {{2009, 6, 23}, "m==5&r==0", 0},
        {{2009, 6, 23}, "m*100+d*10+r", 511},
        {{2026, 9, 25}, "m==8&d==15", 1},
        {{2026, 9, 24}, "m==8&d==15", 0},
        // Solar terms: 清明, and 冬至 2021 at 23:59 China Standard Time.
        {{2024, 4, 4}, "j", 7},
        {{2024, 4, 5}, "j", 0},
        {{2021, 12, 21}, "j==24", 1},
        // Lunar letters and upper-case ones are different variables.
        {{2024, 4, 4}, "Y*10000+M*100+D-(y*10000+m*100+d)", 20240404 - 20240226},
        // Outside the lunar tables y m d r n are -1; j follows the terms' years.
        {{1850, 6, 2}, "y=0-1&m=0-1&d=0-1&r=0-1&n=0-1&j=0", 1},
        {{2051, 2, 11}, "y=0-1&m=0-1&d=0-1&r=0-1&n=0-1&j=0", 1},
        {{2300, 1, 1}, "y=0-1&j=0-1", 1},
        {{1850, 6, 2}, "m==5|d>0|n>0", 0},
    };
    for (const LunarCase& c : cases) {
        CExpression expression;
        expression.SetDateVariables(CDateTime::FromParts(c.date.year, c.date.month, c.date.day, 9));
        expression.SetText(c.text);
        std::int32_t value = -12345;
        ASSERT_TRUE(expression.Evaluate(value)) << c.text;
        EXPECT_EQ(value, c.value) << c.date.year << "-" << c.date.month << "-" << c.date.day << " "
                                  << c.text;
    }
}

TEST(CExpression, LunarVariablesFollowTheDateAndTheCaller) {
    CExpression expression;
    expression.SetDateVariables(CDateTime(0.0, CDateTime::invalid));
    expression.SetText("y=0-1&m=0-1&d=0-1&r=0-1&n=0-1&j=0-1");
    std::int32_t value = 0;
    ASSERT_TRUE(expression.Evaluate(value));
    EXPECT_EQ(value, 1);

    // A new date gives new lunar values to the same compiled text.
    expression.SetText("d");
    expression.SetDateVariables(CDateTime::FromParts(2010, 2, 13));
    ASSERT_TRUE(expression.Evaluate(value));
    EXPECT_EQ(value, 30);
    expression.SetDateVariables(CDateTime::FromParts(2010, 2, 14));
    ASSERT_TRUE(expression.Evaluate(value));
    EXPECT_EQ(value, 1);

    // A lunar letter the caller sets wins; the others keep the date's values.
    expression.SetDateVariables(CDateTime::FromParts(2010, 2, 13));
    expression.SetVariable('d', 15);
    expression.SetText("m*100+d");
    ASSERT_TRUE(expression.Evaluate(value));
    EXPECT_EQ(value, 1215);

    // Without SetDateVariables the lunar letters are no variables at all.
    CExpression fresh;
    fresh.SetText("d=1");
    EXPECT_FALSE(fresh.Evaluate(value));
}

TEST(CExpression, EvaluateRewritesItsTextInPlace) {
    CExpression expression = ThursdayAfternoon();
    expression.SetText(" H >= 9 & H != 3 ");
    std::int32_t value = 0;
    ASSERT_TRUE(expression.Evaluate(value));
    EXPECT_EQ(expression.Text(), "H@9&H#3");
    ASSERT_TRUE(expression.Evaluate(value));
    EXPECT_EQ(value, 1);

    // Each evaluation prepares the text it finds: "1!2===3" reads as "1!2==3" (value 0) the
    // first time and as "1!2=3" (two operands left over) the second.
    expression.SetText("1!2===3");
    ASSERT_TRUE(expression.Evaluate(value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(expression.Text(), "1!2==3");
    EXPECT_FALSE(expression.Evaluate(value));
    EXPECT_EQ(expression.Text(), "1!2=3");
}

TEST(ExpressionText, ParseSet) {
    using Items = std::vector<std::int32_t>;
    EXPECT_EQ(ParseSet("{8}"), Items{8});
    EXPECT_EQ(ParseSet("{8,12,18}"), (Items{8, 12, 18}));
    EXPECT_EQ(ParseSet("{,5}"), (Items{0, 5}));
    EXPECT_EQ(ParseSet("{5,}"), Items{5});
    EXPECT_EQ(ParseSet("{,}"), Items{0});
    EXPECT_EQ(ParseSet("{08}"), Items{8});
    for (const char* bad : {"{}", "{1,,2}", "{a}", "8}", "{8", "{", "", "{-1}", "{1}2}", "{{1}"})
        EXPECT_FALSE(ParseSet(bad).has_value()) << bad;
}

TEST(ExpressionText, ReplaceAllResumesAfterTheMatchStart) {
    std::string text = "aaaa";
    EXPECT_EQ(ReplaceAll(text, "aa", "a"), 2);
    EXPECT_EQ(text, "aa");
    text = "H>=1&H>=2";
    EXPECT_EQ(ReplaceAll(text, ">=", "@"), 2);
    EXPECT_EQ(text, "H@1&H@2");

    text = " a\tb\nc\vd\fe\rf ";
    RemoveSpaces(text);
    EXPECT_EQ(text, "abcdef");
}

// The hour search of one walk over all 24 hours, and its reuse on days whose key agrees,
// finds what evaluating hour after hour finds: random texts (well-formed or not, with divisions
// by zero for some hours or for all, lunar letters, sets, a letter of the caller's, and texts that
// read differently each time they are prepared), each on a run of random days near each other, one
// evaluator per path reused from day to day as a plan uses it.
TEST(CExpression, FirstHourThatHoldsEqualsEvaluatingHourAfterHour) {
    const std::vector<std::string> tokens = {
        "H", "H", "H",  "D",  "W", "M", "Y",  "d",       "m",     "n",       "j",  "r",
        "y", "x", "0",  "1",  "2", "3", "7",  "9",       "12",    "17",      "24", "+",
        "-", "*", "/",  "%",  ">", "<", ">=", "<=",      "==",    "!=",      "=",  "===",
        "&", "|", "&&", "||", "!", "(", ")",  "{1,3,5}", "{0,6}", "{20,30}", " "};
    const std::vector<std::string> shapes = {"(H>=%&H<=%)", "H%%==0",        "D%%==%",
                                             "d<=%",        "W={1,2,3,4,5}", "H/(D%%)",
                                             "j==%|m==%",   "W==%",          "(H>%|Y/W)"};
    std::mt19937 random(24);
    const auto below = [&](std::size_t bound) {
        return static_cast<std::size_t>(random() % bound);
    };
    CExpression fast;
    CExpression stepwise;
    int found = 0;
    for (int round = 0; round < 1000; ++round) {
        std::string text;
        const std::size_t length = 1 + below(6);
        for (std::size_t i = 0; i < length; ++i) {
            if (below(2) == 0) {
                std::string shape = shapes[below(shapes.size())];
                for (char& c : shape)
                    if (c == '%' && below(2) == 0) c = static_cast<char>('0' + below(10));
                text += shape;
            } else {
                text += tokens[below(tokens.size())];
            }
            if (i + 1 < length) text += "&|"[below(2)];
        }
        const CDateTime first = CDateTime::FromParts(2020, 1, 1) + CDateTimeSpan(below(5000));
        for (int visit = 0; visit < 6; ++visit) {
            const CDateTime day = first + CDateTimeSpan(below(15));
            const int from = below(3) == 0 ? static_cast<int>(below(25)) : 0;
            const auto x = static_cast<std::int32_t>(below(3));
            const bool setX = below(4) != 0;
            for (CExpression* expression : {&fast, &stepwise}) {
                expression->SetText(text);
                expression->SetDateVariables(day);
                if (setX) expression->SetVariable('x', x);
            }
            int fastHour = -1;
            const bool fastFound = fast.FirstHourThatHolds(from, fastHour);

            int hour = -1;
            const bool holds = stepwise.FirstHourThatHoldsHourByHour(from, hour);
            ASSERT_EQ(fastFound, holds)
                << text << " from " << from << " on " << day.ToText("%Y-%m-%d");
            if (holds) {
                ASSERT_EQ(fastHour, hour) << text << " on " << day.ToText("%Y-%m-%d");
                ++found;
            }
        }
    }
    EXPECT_GT(found, 300);  // the texts hold often enough for the hours to be compared
}
