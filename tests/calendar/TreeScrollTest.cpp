/*
 * Checks the scroll arithmetic with tables of plain numbers: how content and client height give a
 * range, and how a scroll code moves a position within a limit such as that range yields.
 */
#include "calendar/TreeScroll.h"

#include <gtest/gtest.h>

namespace {

TEST(TreeScrollTest, TheBarShowsOnceTheContentAndEightPixelsReachTheClientHeight) {
    const struct {
        int content, client;
        bool visible;
        int maximum, page, limit;
    } cases[] = {
        {100, 109, false, 0, 0, 0},
        {100, 108, true, 108, 108, 1},
        {0, 50, false, 0, 0, 0},
        {500, 100, true, 508, 100, 409},
        {864000, 190, true, 864008, 190, 863819},
    };
    for (const auto& c : cases) {
        const TreeScrollRange range = TreeScrollRangeFor(c.content, c.client);
        EXPECT_EQ(range.visible, c.visible) << c.content << " in " << c.client;
        EXPECT_EQ(range.maximum, c.maximum) << c.content << " in " << c.client;
        EXPECT_EQ(range.page, c.page) << c.content << " in " << c.client;
        // A visible bar's limit is maximum - page + 1, as in 508 - 100 + 1 = 409. A hidden bar
        // must give 0, though the same sum on its zeros would give 1.
        EXPECT_EQ(range.Limit(), c.limit) << c.content << " in " << c.client;
    }
}

TEST(TreeScrollTest, LinesAndPagesStayWithinTheRange) {
    // Client height 100, line height 20, limit 409.
    const struct {
        TreeScrollCode code;
        int position, expected;
    } cases[] = {
        {TreeScrollCode::LineUp, 50, 30},     {TreeScrollCode::LineUp, 10, 0},
        {TreeScrollCode::LineDown, 50, 70},   {TreeScrollCode::LineDown, 400, 409},
        {TreeScrollCode::PageUp, 250, 150},   {TreeScrollCode::PageUp, 60, 0},
        {TreeScrollCode::PageDown, 250, 350}, {TreeScrollCode::PageDown, 350, 409},
        {TreeScrollCode::Track, 250, 123},    {TreeScrollCode::Other, 250, 250},
    };
    for (const auto& c : cases) {
        // Only Track takes the 123; the steps start from the position and stop at either end, so
        // 400 + 20 gives 409 and 10 - 20 gives 0.
        EXPECT_EQ(TreeScrollTarget(c.code, c.position, 123, 100, 20, 409), c.expected)
            << static_cast<int>(c.code) << " from " << c.position;
    }
}

}  // namespace
