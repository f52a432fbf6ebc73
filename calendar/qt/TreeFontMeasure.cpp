#include "calendar/qt/TreeFontMeasure.h"

#include <QtMath>

#include <cmath>
#include <limits>

namespace {

constexpr float kUnknown = std::numeric_limits<float>::quiet_NaN();
// Kept for a character that is measured only with its neighbours.
constexpr float kNeedsShaping = -1;

bool IsLineControl(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u'\t';
}

// Characters whose width is their advance alone: Latin, Greek, Cyrillic, common punctuation and
// symbols, and the Chinese, Japanese and Korean blocks with their full-width forms.
bool IsSimple(char16_t c) {
    return c < 0x0300 || (c >= 0x0370 && c < 0x0590) || (c >= 0x1E00 && c < 0x2000) ||
           (c >= 0x2010 && c < 0x2028) || (c >= 0x2030 && c < 0x2060) ||
           (c >= 0x2070 && c < 0x20D0) || (c >= 0x2100 && c < 0x2C00) ||
           (c >= 0x2E80 && c < 0xD800) || (c >= 0xF900 && c < 0xFB00) ||
           (c >= 0xFF00 && c < 0xFFF0);
}

}  // namespace

TreeFontMeasure::TreeFontMeasure(const QFont& font) : m_metrics(font) {}

float TreeFontMeasure::Advance(char16_t c) const {
    if (const Page* page = m_pages[c >> 8].get()) {
        const float advance = (*page)[c & 0xFF];
        if (!std::isnan(advance)) return advance;
    }
    return Learn(c);
}

float TreeFontMeasure::Learn(char16_t c) const {
    std::unique_ptr<Page>& page = m_pages[c >> 8];
    if (!page) {
        page = std::make_unique<Page>();
        page->fill(kUnknown);
    }
    float advance = kNeedsShaping;
    if (IsLineControl(c)) {
        advance = static_cast<float>(m_metrics.horizontalAdvance(QLatin1Char(' ')));
    } else if (IsSimple(c)) {
        advance = static_cast<float>(m_metrics.horizontalAdvance(QChar(c)));
    }
    (*page)[c & 0xFF] = advance;
    return advance;
}

int TreeFontMeasure::Extent(std::u16string_view text) const {
    double width = 0;
    for (const char16_t c : text) {
        const float advance = Advance(c);
        if (advance == kNeedsShaping) {
            return qCeil(m_metrics.horizontalAdvance(TreeDisplayText(text)));
        }
        width += advance;
    }
    // Rounded up, so a text never measures narrower than it is drawn; the allowance keeps the
    // rounding error of the float sum from adding a pixel.
    return qCeil(width - 1e-3);
}

QFont MakeTreeFont(const QString& face, int pixelSize, bool bold, bool italic) {
    QFont font(face);
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QString TreeDisplayText(std::u16string_view text) {
    QString shown(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
    for (QChar& c : shown) {
        if (IsLineControl(c.unicode())) c = u' ';
    }
    return shown;
}
