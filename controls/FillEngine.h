#pragma once

#include "controls/CCeXDib.h"
#include "controls/ColourRef.h"
#include "controls/PixelBuffer.h"
#include "controls/PixelRect.h"

// The sixteen fills of a rectangle from colours A, B and C: 0 plain A, 1..6 banded gradients,
// 7..15 palette images with random grain. Any other type is plain A, and so is an area the
// palette formulas cannot handle (empty, under 2 pixels high for the bevel, over 32767 pixels
// for the streaks).
class FillEngine {
public:
    static constexpr int kFillTypeCount = 16;

    void FillArea(const PixelRect& rect, PixelBuffer& target, int fillType, ColourRef a,
                  ColourRef b, ColourRef c);

    // Picks a row of the colour-scheme table at random and fills with its A, B and C.
    void RandomSchemeFill(PixelBuffer& target, int fillType, const PixelRect& rect);

    // A 64-band gradient from one colour toward the other, left to right when across,
    // top to bottom otherwise.
    static void BandFill(ColourRef from, ColourRef to, const PixelRect& rect, PixelBuffer& target,
                         bool across);

    // Builds the image of palette fill 7..15 in the engine's CCeXDib. Returns false, leaving
    // the image cleared, when the type or the size is one the formulas cannot fill.
    bool PaletteFill(int width, int height, int fillType, ColourRef a, ColourRef b, ColourRef c);

    const CCeXDib& Image() const { return m_dib; }

private:
    CCeXDib m_dib;
};
