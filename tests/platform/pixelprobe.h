#pragma once
// Reading pixels back in canvas tests.

#include <set>
#include <utility>

#include "platform/graphics/bitmap.h"

using PixelSet = std::set<std::pair<int, int>>;

// The colour of a device pixel, read from the surface (whatever the canvas' origin and clip).
inline TColor PixelAt(const TBitmap& bitmap, int x, int y) {
    cairo_surface_flush(bitmap.Surface());
    const unsigned char* row =
        cairo_image_surface_get_data(bitmap.Surface()) + y * cairo_image_surface_get_stride(bitmap.Surface());
    return PixelToColor(reinterpret_cast<const std::uint32_t*>(row)[x]);
}

// Every pixel of the bitmap that differs from background.
inline PixelSet InkedPixels(const TBitmap& bitmap, TColor background = clWhite) {
    PixelSet inked;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (PixelAt(bitmap, x, y) != background) inked.insert({x, y});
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
            if (PixelAt(a, x, y) != PixelAt(b, x, y)) return false;
    return true;
}
