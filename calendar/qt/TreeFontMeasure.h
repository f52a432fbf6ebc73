#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <memory>
#include <string_view>

#include "calendar/ITreeTextMeasure.h"

// Measures the tree's text in its font. A day can put tens of thousands of run times into the
// tree and each is measured once: shaping every one would cost seconds, so the width is the
// sum of per-character advances, each looked up once. The tree's font draws without kerning or
// shaping where the script allows it (MakeTreeFont), which makes that sum the drawn width; a
// text with characters that need shaping (combining marks, surrogate pairs, scripts such as
// Arabic or Devanagari) is measured whole.
//
// Carriage returns, line feeds and tabs are drawn as blanks (TreeDisplayText) and measured so.
class TreeFontMeasure final : public ITreeTextMeasure {
public:
    explicit TreeFontMeasure(const QFont& font);
    int Extent(std::u16string_view text) const override;

private:
    using Page = std::array<float, 256>;

    // The character's advance, or a negative value when it needs shaping.
    float Advance(char16_t c) const;
    // Looks the character up the first time it is met.
    float Learn(char16_t c) const;

    QFontMetricsF m_metrics;
    // Advances by code unit, one page of 256 units made when first needed; a unit not met yet
    // is NaN.
    mutable std::array<std::unique_ptr<Page>, 256> m_pages;
};

// The tree's font: the face at a pixel size, without kerning and with shaping only where the
// script needs it.
QFont MakeTreeFont(const QString& face, int pixelSize, bool bold, bool italic);

// A node's text as the tree draws it on one line.
QString TreeDisplayText(std::u16string_view text);
