/*
 * Fills a rectangle with a gradient or a grained image made from three colours. FillArea branches
 * on the fill type: banded types paint straight into the buffer through BandFill, while the rest
 * try PaletteFill, which checks the size, creates the image, sets its 256 colours and then writes
 * the pixel indices. If that fails, the area becomes plain A. The pixel formulas count rows v from
 * the bottom, so an index that grows with v runs toward A at the top. The image is a member, so a
 * palette fill replaces the one before.
 */
#include "controls/FillEngine.h"

#include <algorithm>
#include <cstdint>

#include "controls/ColourScheme.h"
#include "platform/ProgramRandom.h"

namespace {

constexpr int kBandCount = 64;
constexpr int kRandomRange = 32768;  // random values are 0..32767
constexpr int kStreakCount = 200;
constexpr int kLargestStreakArea = 32767;

int RandomValue() {
    return static_cast<int>(RandomBelow(kRandomRange));
}

// The grain added to palette indices: 0..10.
int Noise() {
    // Dividing 0..32767 by 3276 makes 0..9 about equally likely and 10 rare, since only
    // 32760..32767 reach it.
    return RandomValue() / 3276;
}

// Dividing by 128 squared roughly keeps the ends and flattens the middle: 128 gives 128, 64 gives
// 16 and -127 gives -125.
int Cube(int t) {
    return (t * t * t) / 16384;
}

// Indices are bytes: whatever the formulas give wraps modulo 256.
std::uint8_t AsIndex(int value) {
    return static_cast<std::uint8_t>(value);
}

int MixChannel(int weightFrom, int from, int weightTo, int to, int total) {
    return (weightFrom * from + weightTo * to) / total;
}

ColourRef Mix(ColourRef from, ColourRef to, int step, int steps) {
    return MakeColourRef(MixChannel(steps - step, RedOf(from), step, RedOf(to), steps),
                         MixChannel(steps - step, GreenOf(from), step, GreenOf(to), steps),
                         MixChannel(steps - step, BlueOf(from), step, BlueOf(to), steps));
}

// Index 0 is C, the middle near B, index 255 is A.
void BuildPalette(CCeXDib& dib, ColourRef a, ColourRef b, ColourRef c) {
    // Both loops leave out pure B: index 127 is still 1/128 C and index 128 already 1/128 A.
    // Counting e from 1 to 128 lets index 255 reach A exactly.
    for (int k = 0; k < 128; ++k) dib.SetPaletteColour(k, Mix(c, b, k, 128));
    for (int e = 1; e <= 128; ++e) dib.SetPaletteColour(127 + e, Mix(b, a, e, 128));
}

template <typename IndexOf>
void FillEachPixel(CCeXDib& dib, IndexOf indexOf) {
    for (int v = 0; v < dib.Height(); ++v) {
        for (int x = 0; x < dib.Width(); ++x) dib.IndexAt(x, v) = AsIndex(indexOf(x, v));
    }
}

// The cubic bump of the shaded fills: t runs from -127 at one edge to about 128 at the other.
int VerticalT(int v, int height) {
    return (255 * v) / height - 127;
}
int HorizontalT(int x, int width) {
    return (255 * (width - x)) / width - 127;
}

void FillBumps(CCeXDib& dib) {
    const int w = dib.Width();
    const int h = dib.Height();
    FillEachPixel(dib, [w, h](int x, int v) {
        const int m = (Cube(VerticalT(v, h)) + Cube(HorizontalT(x, w))) * 123 / 128;
        // Clamping to 5..250 leaves room for the grain of -5..5, so the index stays within 0..255
        // and does not wrap from one end of the palette to the other.
        const int base = m < -123 ? 5 : (m < 123 ? m + 128 : 250);
        return base + Noise() - 5;
    });
}

// A curved bevel toward A along the left edge and toward C along the right edge, widest in
// the middle row. Needs at least 2 rows: the curve divides by (H * H) / 4.
void FillBevel(CCeXDib& dib) {
    const int w = dib.Width();
    const int h = dib.Height();
    FillEachPixel(
        dib, [h](int, int v) { return Cube(VerticalT(v, h)) * 118 / 128 + 128 + Noise() - 5; });
    // Under 6 pixels wide the bevel is 0 and o equals w / 2, so neither test below holds and the
    // divisions by bevel are not reached.
    const int bevel = std::min(w / 6, 16);
    const long long quarterSquare = (static_cast<long long>(h) * h) / 4;
    for (int v = 0; v < h; ++v) {
        const long long l = v - h / 2;
        // o is the distance from the centre column beyond which the bevel starts. With w = 100 and
        // bevel = 16 it is 34 in the middle row, so columns 0..15 and 85..99 are bevelled; toward
        // the top and bottom it grows to about w / 2.
        const long long o = (l * l * bevel) / quarterSquare + w / 2 - bevel;
        for (int x = 0; x < w; ++x) {
            const int c = x - w / 2;
            std::uint8_t& index = dib.IndexAt(x, v);
            if (c > o) index = AsIndex((128 * (w - x)) / bevel + 5);
            // The negative value relies on the byte wrap: x = 0 gives -6, stored as 250 near A,
            // and x = 15 with bevel 16 gives -126, stored as 130.
            if (o + c < 0) index = AsIndex(-((128 * x) / bevel) - 6);
            index = AsIndex(index + Noise() - 5);
        }
    }
}

// topRow counts from the top but the image's rows from the bottom: in an image 10 rows high,
// topRow 0 is row 9.
void SetIfInside(CCeXDib& dib, int x, int topRow, int level) {
    if (x < 0 || x >= dib.Width() || topRow < 0 || topRow >= dib.Height()) return;
    dib.IndexAt(x, dib.Height() - 1 - topRow) = AsIndex(level);
}

// Diagonal streaks over a shade from A (top left) to C (bottom right). Needs at most 32767
// pixels each way: the streak positions divide by 32767 / W and 32767 / H.
void FillStreaks(CCeXDib& dib) {
    const int w = dib.Width();
    const int h = dib.Height();
    for (int streak = 0; streak < kStreakCount; ++streak) {
        const int r1 = RandomValue();
        const int r2 = RandomValue();
        const int r3 = RandomValue();
        const int r4 = RandomValue();
        // The integer divisor lets positions overshoot, so SetIfInside has to drop points: for w =
        // 100 it is 327 and s runs 0..100, one past the last column.
        const int s = r1 / (kLargestStreakArea / w);
        const int q = r2 / (kLargestStreakArea / h);
        const int length = r3 / (kLargestStreakArea / std::min(w, h));
        const int level = r4 / 819;
        // A streak has two arms: one runs down and left from (s, q), the other up and right from
        // the mirrored column w - s.
        for (int j = 0; j < length / 2; ++j) {
            if (s - j > 0 && q + j < h) SetIfInside(dib, s - j, q + j, level);
            if (s + j < w && q - j > 0) SetIfInside(dib, w - s + j, q - j, level);
        }
    }
    for (int v = 0; v < h; ++v) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t& index = dib.IndexAt(x, v);
            // This adds to the streak levels, so it has to come after them. A level of at most 40,
            // shades of at most 101 and 102 and grain of 10 total 253, within a byte.
            index = AsIndex(index + (102 * v) / h + (102 * (w - x)) / w + Noise());
        }
    }
}

bool CanPaletteFill(int width, int height, int fillType) {
    if (fillType < 7 || fillType >= FillEngine::kFillTypeCount) return false;
    if (width <= 0 || height <= 0) return false;
    if (fillType == 14 && height < 2) return false;
    if (fillType == 15 && (width > kLargestStreakArea || height > kLargestStreakArea)) {
        return false;
    }
    return true;
}

void FillPixels(CCeXDib& dib, int fillType) {
    const int w = dib.Width();
    const int h = dib.Height();
    switch (fillType) {
        case 7:
            FillEachPixel(dib, [](int, int) { return 123 + Noise(); });
            break;
        case 8:
            FillEachPixel(dib, [w, h](int x, int v) {
                return (122 * v) / h + (122 * (w - x)) / w + Noise();
            });
            break;
        case 9:
            FillEachPixel(dib, [h](int, int v) { return (245 * v) / h + Noise(); });
            break;
        case 10:
            FillEachPixel(dib, [w](int x, int) { return (245 * (w - x)) / w + Noise(); });
            break;
        case 11:
            FillEachPixel(dib, [h](int, int v) {
                return Cube(VerticalT(v, h)) * 123 / 128 + 128 + Noise() - 5;
            });
            break;
        case 12:
            FillEachPixel(dib, [w](int x, int) {
                return Cube(HorizontalT(x, w)) * 123 / 128 + 128 + Noise() - 5;
            });
            break;
        case 13:
            FillBumps(dib);
            break;
        case 14:
            FillBevel(dib);
            break;
        // Only type 15 arrives here, because CanPaletteFill has turned away types outside 7..15.
        default:
            FillStreaks(dib);
            break;
    }
}

}  // namespace

void FillEngine::FillArea(const PixelRect& rect, PixelBuffer& target, int fillType, ColourRef a,
                          ColourRef b, ColourRef c) {
    // An odd size gives the extra pixel to the right or bottom half: a width of 5 splits into 2
    // and 3.
    const int halfWidth = rect.Width() / 2;
    const int halfHeight = rect.Height() / 2;
    const PixelRect leftHalf{rect.left, rect.top, rect.left + halfWidth, rect.bottom};
    const PixelRect rightHalf{rect.left + halfWidth, rect.top, rect.right, rect.bottom};
    const PixelRect topHalf{rect.left, rect.top, rect.right, rect.top + halfHeight};
    const PixelRect bottomHalf{rect.left, rect.top + halfHeight, rect.right, rect.bottom};
    switch (fillType) {
        case 1:
            BandFill(a, c, rect, target, true);
            break;
        case 2:
            BandFill(a, c, rect, target, false);
            break;
        case 3:
            BandFill(a, c, leftHalf, target, true);
            BandFill(c, a, rightHalf, target, true);
            break;
        case 4:
            BandFill(a, c, topHalf, target, false);
            BandFill(c, a, bottomHalf, target, false);
            break;
        case 5:
            BandFill(a, b, leftHalf, target, true);
            BandFill(b, c, rightHalf, target, true);
            break;
        case 6:
            BandFill(a, b, topHalf, target, false);
            BandFill(b, c, bottomHalf, target, false);
            break;
        default:
            if (PaletteFill(rect.Width(), rect.Height(), fillType, a, b, c)) {
                m_dib.DrawImage(target, rect.left, rect.top);
            } else {
                target.FillRect(rect, a);
            }
            break;
    }
}

void FillEngine::RandomSchemeFill(PixelBuffer& target, int fillType, const PixelRect& rect) {
    const ColourScheme& scheme = RandomColourScheme();
    FillArea(rect, target, fillType, scheme.a, scheme.b, scheme.c);
}

void FillEngine::BandFill(ColourRef from, ColourRef to, const PixelRect& rect, PixelBuffer& target,
                          bool across) {
    const int start = across ? rect.left : rect.top;
    const long long size = across ? rect.Width() : rect.Height();
    for (int k = 0; k < kBandCount; ++k) {
        // Both edges come from the same formula, so each band ends where the next begins. A size
        // of 10 leaves many bands empty: k = 0 spans 0..0 and is skipped, while k = 6 covers pixel
        // 0.
        const int bandStart = start + static_cast<int>((k * size) / kBandCount);
        const int bandEnd = start + static_cast<int>(((k + 1) * size) / kBandCount);
        if (bandStart >= bandEnd) continue;
        const PixelRect band = across ? PixelRect{bandStart, rect.top, bandEnd, rect.bottom}
                                      : PixelRect{rect.left, bandStart, rect.right, bandEnd};
        target.FillRect(band, Mix(from, to, k, kBandCount));
    }
}

bool FillEngine::PaletteFill(int width, int height, int fillType, ColourRef a, ColourRef b,
                             ColourRef c) {
    if (!CanPaletteFill(width, height, fillType) || !m_dib.CreateImage(width, height)) {
        m_dib.Clear();
        return false;
    }
    BuildPalette(m_dib, a, b, c);
    m_dib.TintPalette(a);
    FillPixels(m_dib, fillType);
    return true;
}
