#include "cli/TerminalWidth.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// The East Asian Wide and Fullwidth blocks, as inclusive code point ranges.
constexpr std::array<std::pair<char32_t, char32_t>, 10> kWideRanges{{
    {0x1100, 0x115F},  // Hangul Jamo initials
    {0x2E80, 0x303E},  // CJK radicals, punctuation
    {0x3041, 0x33FF},  // kana, bopomofo, CJK compatibility
    {0x3400, 0x4DBF},  // CJK extension A
    {0x4E00, 0x9FFF},  // CJK unified ideographs
    {0xA000, 0xA4CF},  // Yi
    {0xAC00, 0xD7A3},  // Hangul syllables
    {0xF900, 0xFAFF},  // CJK compatibility ideographs
    {0xFE30, 0xFE4F},  // CJK compatibility forms
    {0xFF00, 0xFF60},  // full-width forms
}};

bool IsWide(char32_t codePoint) {
    if ((codePoint >= 0xFFE0 && codePoint <= 0xFFE6) ||
        (codePoint >= 0x20000 && codePoint <= 0x3FFFD)) {
        return true;
    }
    return std::any_of(kWideRanges.begin(), kWideRanges.end(), [codePoint](const auto& range) {
        return codePoint >= range.first && codePoint <= range.second;
    });
}

// Length of the UTF-8 sequence a lead byte starts; a stray continuation byte counts alone.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

int DisplayWidth(std::string_view utf8) {
    int width = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = std::min(SequenceLength(lead), utf8.size() - i);
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            codePoint = codePoint << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        width += IsWide(codePoint) ? 2 : 1;
        i += length;
    }
    return width;
}

std::string CenterInWidth(std::string_view utf8, int width) {
    const int spare = std::max(0, width - DisplayWidth(utf8));
    std::string centered(spare / 2, ' ');
    centered.append(utf8);
    centered.append(spare - spare / 2, ' ');
    return centered;
}
