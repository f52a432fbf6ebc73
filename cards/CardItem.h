#pragma once

#include <cstdint>
#include <string>

#include "cards/CardRect.h"

// One note card on the board. Colours are 0x00BBGGRR words (red in the low byte).
struct CardItem {
    std::uint32_t titleColour = 0xF0FFF0;
    std::uint32_t bodyColour = 0xF5F5F5;
    std::uint32_t frameColour = 0xC64BCB;
    std::uint32_t textColour = 0x319E77;
    std::string title;  // UTF-8
    std::string text;   // UTF-8
    CardRect rect;
    // The board's stamp counter when the card was last painted; the higher stamp is in front.
    std::int32_t stamp = 0;
};
