/*
 * Turns a grid of one-byte labels into an ARGB32 image whose pixels take opaque palette colours or
 * stay fully transparent, then lays that image on a canvas. Set must run before LayDown shows
 * anything; an empty area or Release drops the image until the next Set.
 */
#include "platform/graphics/paletteimage.h"

#include <algorithm>
#include <array>

#include "platform/graphics/color.h"
#include "platform/graphics/imagesurface.h"

void PaletteImage::Set(const TRect& Area, const std::uint8_t* Labels, std::ptrdiff_t Stride,
                       std::span<const TColor> Colours) {
    const int width = std::max(Area.Right - Area.Left, 0);
    const int height = std::max(Area.Bottom - Area.Top, 0);
    FArea = Area;
    if (width == 0 || height == 0) {
        FImage.reset();
        return;
    }
    // The surface is reused only when its size matches; no clearing is needed, since the loop
    // below writes every pixel.
    if (!FImage || cairo_image_surface_get_width(FImage.get()) != width ||
        cairo_image_surface_get_height(FImage.get()) != height)
        FImage.reset(NewCheckedImageSurface(CAIRO_FORMAT_ARGB32, width, height));
    // Entry 0 stays 0 (transparent) and colour k goes to entry k + 1, so at most 255 colours fit;
    // with two colours, label 3 reads 0 and stays transparent.
    std::array<std::uint32_t, 256> pixel{};
    for (std::size_t k = 0; k < Colours.size() && k + 1 < pixel.size(); ++k)
        pixel[k + 1] = 0xFF000000u | ColorToPixel(Colours[k]);
    cairo_surface_flush(FImage.get());
    unsigned char* data = cairo_image_surface_get_data(FImage.get());
    const int stride = cairo_image_surface_get_stride(FImage.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* labels = Labels + y * Stride;
        for (int x = 0; x < width; ++x) row[x] = pixel[labels[x]];
    }
    cairo_surface_mark_dirty(FImage.get());
}

void PaletteImage::LayDown(TCanvas* Canvas) const {
    if (FImage) Canvas->DrawSurface(FArea.Left, FArea.Top, FImage.get());
}

void PaletteImage::Release() { FImage.reset(); }
