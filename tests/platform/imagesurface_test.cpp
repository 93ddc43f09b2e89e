// Window-sized image surfaces: zeroed like Cairo's own at every size, and a deferred white surface
// that is white for whoever first draws on it or reads it.

#include "platform/graphics/imagesurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/graphics/canvas.h"
#include "platform/graphics/color.h"
#include "platform/rtl/exceptions.h"

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

std::uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* row =
        cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

TEST(ImageSurfaceTest, NewSurfacesAreZeroedAndDrawableLikeCairosOwn) {
    struct Case {
        cairo_format_t Format;
        int Width, Height;
    };
    // On the heap, in whole large pages, and large pages with a small-page tail.
    for (const Case c : {Case{CAIRO_FORMAT_RGB24, 40, 30}, Case{CAIRO_FORMAT_RGB24, 1200, 800},
                         Case{CAIRO_FORMAT_ARGB32, 1000, 700}}) {
        Surface s(NewImageSurface(c.Format, c.Width, c.Height), &cairo_surface_destroy);
        ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_stride(s.get()), cairo_format_stride_for_width(c.Format, c.Width));
        EXPECT_EQ(PixelAt(s.get(), 0, 0), 0u);
        EXPECT_EQ(PixelAt(s.get(), c.Width - 1, c.Height - 1), 0u);
        cairo_t* cr = cairo_create(s.get());
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, c.Width - 2, c.Height - 2, 2, 2);
        cairo_fill(cr);
        cairo_destroy(cr);
        EXPECT_EQ(PixelAt(s.get(), c.Width - 1, c.Height - 1) & 0xFFFFFF, 0xFF0000u);
    }
    // Memory of a freed surface serves the next one of its size: zeroed again.
    for (int round = 0; round < 3; ++round) {
        Surface s(NewImageSurface(CAIRO_FORMAT_RGB24, 1200, 800), &cairo_surface_destroy);
        EXPECT_EQ(PixelAt(s.get(), 600, 400), 0u) << round;
        cairo_t* cr = cairo_create(s.get());
        cairo_set_source_rgb(cr, 0, 1, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    // Impossible sizes give Cairo's error surface, not a crash.
    Surface wide(NewImageSurface(CAIRO_FORMAT_RGB24, 1 << 30, 2), &cairo_surface_destroy);
    EXPECT_NE(cairo_surface_status(wide.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_THROW(cairo_surface_destroy(NewDeferredWhiteSurface(1 << 30, 2)), EInvalidOperation);
}

TEST(ImageSurfaceTest, ADeferredWhiteSurfaceIsWhiteForItsFirstDrawingAndReading) {
    // Bound to a canvas it stays untouched; the first drawing finds white under it.
    Surface drawn(NewDeferredWhiteSurface(1200, 800), &cairo_surface_destroy);
    TCanvas canvas;
    canvas.SetSurface(drawn.get());
    canvas.Pen()->SetMode(pmXor);
    canvas.Pen()->SetColor(clAqua);
    canvas.MoveTo(0, 5);
    canvas.LineTo(10, 5);
    EXPECT_EQ(canvas.Pixels(3, 5), clRed);  // white xor aqua
    EXPECT_EQ(canvas.Pixels(3, 6), clWhite);

    // A reader that takes the surface from the canvas, or prepares it itself, reads white.
    Surface taken(NewDeferredWhiteSurface(300, 200), &cairo_surface_destroy);
    TCanvas holder;
    holder.SetSurface(taken.get());
    EXPECT_EQ(PixelAt(holder.Surface(), 299, 199) & 0xFFFFFF, 0xFFFFFFu);
    Surface read(NewDeferredWhiteSurface(300, 200), &cairo_surface_destroy);
    PrepareSurface(read.get());
    EXPECT_EQ(PixelAt(read.get(), 150, 100) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
