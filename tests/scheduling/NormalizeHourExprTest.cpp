/*
 * Checks how a typed hour field becomes a condition on H: lists turn into a set, comparisons are
 * put in upper case and brackets, and arithmetic is replaced by its value.
 */
#include <gtest/gtest.h>

#include "scheduling/NormalizeHourExpr.h"

TEST(NormalizeHourExpr, TurnsTheHourFieldIntoAnExpressionInH) {
    struct Case {
        const char* typed;
        bool ok;
        const char* result;
    };
    // Hours are not limited to a day, as 25 gives H={25}; a division by zero or a gap in a list is
    // refused.
    const Case cases[] = {
        {"8", true, "H={8}"},         {"8,20", true, "H={8,20}"},
        {"25", true, "H={25}"},       {"h>20", true, "(H>20)"},
        {"h >= 9", true, "(H >= 9)"}, {"3*4", true, "H=12"},
        {"(1+1)*2", true, "H=4"},     {"H", false, ""},
        {"h,8", false, ""},           {"H>", false, ""},
        {"1/0", false, ""},           {"H={1,,2}", false, ""},
    };
    const CDateTime now = CDateTime::FromParts(2010, 3, 18, 14, 5, 0);
    for (const Case& c : cases) {
        std::string text = c.typed;
        EXPECT_EQ(NormalizeHourExpr(text, now), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(text, c.result) << c.typed;
        }
    }
}
