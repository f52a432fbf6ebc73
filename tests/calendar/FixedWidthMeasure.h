#pragma once

#include <string_view>

#include "calendar/ITreeTextMeasure.h"

// Every character (every UTF-16 unit) is `width` pixels wide; counts the measurements.
class FixedWidthMeasure final : public ITreeTextMeasure {
public:
    explicit FixedWidthMeasure(int width = 10) : m_width(width) {}
    int Extent(std::u16string_view text) const override {
        ++calls;
        return static_cast<int>(text.size()) * m_width;
    }

    mutable int calls = 0;

private:
    int m_width;
};
