#include "controls/FillEngine.h"

void FillEngine::FillArea(const PixelRect& rect, PixelBuffer& target, int, ColourRef a, ColourRef,
                          ColourRef) {
    target.FillRect(rect, a);
}

void FillEngine::RandomSchemeFill(PixelBuffer& target, int fillType, const PixelRect& rect) {
    FillArea(rect, target, fillType, 0, 0, 0);
}

void FillEngine::BandFill(ColourRef from, ColourRef, const PixelRect& rect, PixelBuffer& target,
                          bool) {
    target.FillRect(rect, from);
}

bool FillEngine::PaletteFill(int, int, int, ColourRef, ColourRef, ColourRef) {
    return false;
}
