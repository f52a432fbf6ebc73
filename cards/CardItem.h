#pragma once

#include <cstdint>
#include <string>

#include "cards/CardRect.h"
#include "controls/ColourRef.h"

// One note card on the board.
struct CardItem {
    ColourRef titleColour = 0xF0FFF0;
    ColourRef bodyColour = 0xF5F5F5;
    ColourRef frameColour = 0xC64BCB;
    ColourRef textColour = 0x319E77;
    std::string title;  // UTF-8
    std::string text;   // UTF-8
    CardRect rect;
    // The board's stamp counter when the card was last painted; the higher stamp is in front.
    std::int32_t stamp = 0;
};
