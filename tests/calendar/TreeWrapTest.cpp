#include "calendar/TreeWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixedWidthMeasure.h"

namespace {

std::vector<std::u16string> Lines(std::u16string_view text, int width) {
    const FixedWidthMeasure measure;
    std::vector<std::u16string> lines;
    while (!text.empty()) {
        const std::size_t length = FirstLineLength(text, width, measure);
        lines.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

std::string Utf8(const std::vector<std::u16string>& lines) {
    std::string joined;
    for (const std::u16string& line : lines) {
        if (!joined.empty()) joined += '|';
        for (char16_t c : line) joined += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return joined;
}

TEST(TreeWrapTest, BreaksAtBlanksAndInsideWordsTooWideForTheLine) {
    // Characters are 10 pixels wide; '|' separates the lines in the expected column.
    const struct {
        std::u16string text;
        int width;
        const char* lines;
    } cases[] = {
        // Fits whole, or no width to wrap in.
        {u"aaa bbb", 70, "aaa bbb"},
        {u"aaa bbb ccc", 0, "aaa bbb ccc"},
        // The blank after the last word that fits stays on the line.
        {u"aaa bbb ccc", 75, "aaa bbb |ccc"},
        {u"aa bb cc dd", 55, "aa bb |cc dd"},
        // A line exactly as wide as the words before a blank is not taken as fitting.
        {u"aaa bbb ccc", 70, "aaa |bbb ccc"},
        // A word too wide for any line is broken where the line is full, not one character
        // per line.
        {u"abcdefghij", 35, "abc|def|ghi|j"},
        {u"ab cdefghijkl", 50, "ab |cdefg|hijkl"},
        // A character wider than the line still gets a line of its own: nothing is lost.
        {u"abc", 5, "a|b|c"},
        // Blanks at the end may hang past the width; blanks after a break stay on the line.
        {u"abcde ", 50, "abcde "},
        {u"aa   bb", 40, "aa   |bb"},
        // Carriage return and line feed start no line of their own, but a line may end after
        // them as after a blank.
        {u"x:ab\r\ny:cd\r\n", 200, "x:ab\r\ny:cd\r\n"},
        {u"x:ab\r\ny:cd\r\n", 50, "x:ab\r\n|y:cd\r\n"},
        {u"ab\r\ncd ef", 65, "ab\r\ncd |ef"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(Lines(c.text, c.width)), c.lines) << Utf8({c.text}) << " at " << c.width;
    }
}

TEST(TreeWrapTest, ABrokenWordNeverSplitsASurrogatePair) {
    // a, b, U+1F600 (two units), c, d: three units fit, but the third is half of the pair.
    EXPECT_EQ(Lines(u"ab\U0001F600cd", 30),
              (std::vector<std::u16string>{u"ab", u"\U0001F600c", u"d"}));
    // A pair alone wider than the line still stays whole.
    EXPECT_EQ(Lines(u"\U0001F600\U0001F600", 5),
              (std::vector<std::u16string>{u"\U0001F600", u"\U0001F600"}));
}

TEST(TreeWrapTest, CountsLinesAndAnEmptyTextTakesOne) {
    const FixedWidthMeasure measure;
    EXPECT_EQ(CountTreeLines(u"", 100, measure), 1);
    EXPECT_EQ(CountTreeLines(u"aaa bbb ccc", 75, measure), 2);
    EXPECT_EQ(CountTreeLines(u"abcdefghij", 35, measure), 4);
}

TEST(TreeWrapTest, ATextThatFitsIsMeasuredOnce) {
    // Layout measures every node: the common case must cost one measurement.
    const FixedWidthMeasure measure;
    EXPECT_EQ(CountTreeLines(u"Mon Mar 18 09:00:00 2024", 400, measure), 1);
    EXPECT_EQ(measure.calls, 1);
}

}  // namespace
