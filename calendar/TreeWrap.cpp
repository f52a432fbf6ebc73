#include "calendar/TreeWrap.h"

namespace {

// The characters the tree draws as blanks: a line may end after any of them.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

std::size_t NextBlank(std::u16string_view text, std::size_t from) {
    while (from < text.size() && !IsBlank(text[from])) ++from;
    return from;
}

// The text without the blanks at its end: they may hang past the line's end unseen, so the
// carriage return and line feed that end a task's text never get a line of their own.
std::u16string_view WithoutTrailingBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// The longest prefix that fits the width, at least one character; a surrogate pair is never
// split. Prefix widths grow with their length, so the search halves the range each time.
std::size_t LongestFittingPrefix(std::u16string_view text, int width,
                                 const ITreeTextMeasure& measure) {
    std::size_t fits = 1;
    std::size_t tooWide = text.size();
    while (tooWide - fits > 1) {
        const std::size_t middle = fits + (tooWide - fits) / 2;
        if (measure.Extent(text.substr(0, middle)) <= width) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    if (IsHighSurrogate(text[fits - 1]) && fits < text.size()) {
        fits = fits > 1 ? fits - 1 : fits + 1;
    }
    return fits;
}

}  // namespace

std::size_t WrapPoint(std::u16string_view text, int width, const ITreeTextMeasure& measure) {
    const std::size_t n = text.size();
    if (width <= 0 || measure.Extent(WithoutTrailingBlanks(text)) <= width) return n - 1;
    std::size_t result = 0;
    std::size_t p = 0;
    do {
        result = p;
        p = NextBlank(text, p + 1);
    } while (measure.Extent(text.substr(0, p)) < width);
    if (result > 0) {
        // The blanks right after the break stay on this line too, unseen, rather than indent
        // the next one.
        while (result + 1 < n && IsBlank(text[result + 1])) ++result;
        return result;
    }
    // Even the first word is too wide: break it where the line is full rather than put a
    // single character on each line, which would turn a long word (or any Chinese sentence,
    // which has no blanks) into a column.
    return LongestFittingPrefix(text, width, measure) - 1;
}

std::size_t FirstLineLength(std::u16string_view text, int width, const ITreeTextMeasure& measure) {
    return WrapPoint(text, width, measure) + 1;
}

int CountTreeLines(std::u16string_view text, int width, const ITreeTextMeasure& measure) {
    if (text.empty()) return 1;
    int lines = 0;
    while (!text.empty()) {
        text.remove_prefix(FirstLineLength(text, width, measure));
        ++lines;
    }
    return lines;
}
