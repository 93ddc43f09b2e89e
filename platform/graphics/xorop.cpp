/*
 * Turns a pen mode and colour into a RasterOp and applies it to pixel memory. TableOf gives each
 * mode's result for the four pen and destination bit pairs. MakeRasterOp folds that table and the
 * pen's 24 colour bits into the constants A and C. ApplyToRect and ApplyToMask then run Apply over
 * the pixels they cover, after cutting their area to the buffer.
 */
#include "platform/graphics/xorop.h"

#include <algorithm>

namespace {

// Truth table of a mode: result bit for (pen bit, destination bit) = (0,0), (0,1), (1,0), (1,1).
struct TruthTable {
    bool p0d0, p0d1, p1d0, p1d1;
};

TruthTable TableOf(TPenMode mode) {
    switch (mode) {
        case pmBlack: return {false, false, false, false};
        case pmWhite: return {true, true, true, true};
        case pmNop: return {false, true, false, true};
        case pmNot: return {true, false, true, false};
        case pmCopy: return {false, false, true, true};
        case pmNotCopy: return {true, true, false, false};
        case pmMergePenNot: return {true, false, true, true};
        case pmMaskPenNot: return {false, false, true, false};
        case pmMergeNotPen: return {true, true, false, true};
        case pmMaskNotPen: return {false, true, false, false};
        case pmMerge: return {false, true, true, true};
        case pmNotMerge: return {true, false, false, false};
        case pmMask: return {false, false, false, true};
        case pmNotMask: return {true, true, true, false};
        case pmXor: return {false, true, true, false};
        case pmNotXor: return {true, false, false, true};
    }
    // A value outside the listed modes gets the pmCopy table.
    return {false, false, true, true};
}

}  // namespace

RasterOp MakeRasterOp(TPenMode mode, std::uint32_t pen) {
    const TruthTable t = TableOf(mode);
    constexpr std::uint32_t ones = 0x00FFFFFFu;
    const std::uint32_t p = pen & ones;
    // For each colour bit, yields whenPenZero where the pen bit is 0 and whenPenOne where it is 1.
    const auto pick = [&](bool whenPenZero, bool whenPenOne) {
        return ((whenPenZero ? ones : 0u) & ~p) | ((whenPenOne ? ones : 0u) & p);
    };
    // Result where D = 0 and where D = 1.
    const std::uint32_t a = pick(t.p0d0, t.p1d0) & ones;
    const std::uint32_t b = pick(t.p0d1, t.p1d1) & ones;
    // With D = 0 the result is A, so A = a; with D = 1 it is A xor C, so C = a xor b. For pmXor
    // with pen 0x0000FF, a = 0x0000FF and b = 0xFFFF00, so C = 0xFFFFFF and Apply(d) = d xor
    // 0x0000FF. For pmCopy, a = b = pen, so C = 0.
    return {a, a ^ b};
}

void ApplyToRect(const PixelBuffer& pixels, TRect rect, RasterOp op) {
    rect = IntersectRects(rect, {0, 0, pixels.Width, pixels.Height});
    if (rect.Left >= rect.Right || rect.Top >= rect.Bottom) return;
    if (op.C == 0) {  // the destination does not matter: a plain fill
        // Apply forces the alpha byte to 0xFF, so the fill pixel is opaque although it is computed
        // from 0.
        const std::uint32_t pixel = op.Apply(0);
        for (int y = rect.Top; y < rect.Bottom; ++y)
            std::fill(pixels.Row(y) + rect.Left, pixels.Row(y) + rect.Right, pixel);
        return;
    }
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        std::uint32_t* row = pixels.Row(y);
        for (int x = rect.Left; x < rect.Right; ++x) row[x] = op.Apply(row[x]);
    }
}

void ApplyToMask(const PixelBuffer& pixels, const CoverageMask& mask, RasterOp op) {
    const TRect area = IntersectRects(mask.Area, {0, 0, pixels.Width, pixels.Height});
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::uint32_t* row = pixels.Row(y);
        // Mask rows start at Area.Top and its columns at Area.Left, so both indices are offset
        // from the mask's origin, not the buffer's.
        const unsigned char* covered = mask.Data + static_cast<std::ptrdiff_t>(y - mask.Area.Top) * mask.Stride;
        for (int x = area.Left; x < area.Right; ++x)
            if (covered[x - mask.Area.Left] != 0) row[x] = op.Apply(row[x]);
    }
}
