#include "controls/CCeXDib.h"

bool CCeXDib::CreateImage(int, int) {
    return false;
}
void CCeXDib::Clear() {}
void CCeXDib::TintPalette(ColourRef) {}
void CCeXDib::DrawImage(PixelBuffer&, int, int) const {}
int CCeXDib::StrideFor(int width) {
    return ((width * 8 + 31) / 32) * 4;
}
ColourRef CCeXDib::PaletteColour(int) const {
    return 0;
}
void CCeXDib::SetPaletteColour(int, ColourRef) {}
