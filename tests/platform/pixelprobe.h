#pragma once
// Reading pixels back in canvas tests.

#include <set>
#include <utility>

#include "platform/graphics/bitmap.h"

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel of the bitmap that differs from background.
inline PixelSet InkedPixels(const TBitmap& bitmap, TColor background = clWhite) {
    PixelSet inked;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Canvas()->Pixels(x, y) != background) inked.insert({x, y});
    return inked;
}

// The bounding box of a non-empty pixel set, right and bottom exclusive.
inline TRect BoundsOf(const PixelSet& pixels) {
    TRect r{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (auto [x, y] : pixels) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
    }
    return r;
}

// True when both bitmaps hold the same pixels.
inline bool SamePixels(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Canvas()->Pixels(x, y) != b.Canvas()->Pixels(x, y)) return false;
    return true;
}
