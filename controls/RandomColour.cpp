/*
 * Takes the whole colour word from one draw, leaving its top byte zero.
 */
#include "controls/RandomColour.h"

#include "platform/ProgramRandom.h"

ColourRef RandomColour() {
    return RandomBelow(0xFFFFFF);
}
