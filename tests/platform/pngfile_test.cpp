// The fast PNG writer against Cairo's own: both files must decode to the same pixels.

#include "platform/graphics/pngfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface Load(const std::string& file) {
    return {cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy};
}

// Every pixel of two decoded images, compared as the 32-bit words Cairo keeps.
void ExpectSamePixels(cairo_surface_t* a, cairo_surface_t* b) {
    ASSERT_EQ(cairo_surface_status(a), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_surface_status(b), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_format(a), cairo_image_surface_get_format(b));
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    ASSERT_EQ(w, cairo_image_surface_get_width(b));
    ASSERT_EQ(h, cairo_image_surface_get_height(b));
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(std::memcmp(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a),
                              cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b),
                              4 * static_cast<std::size_t>(w)),
                  0)
            << "row " << y;
}

// Opaque and translucent colours, a gradient of alphas and fully transparent pixels.
Surface Scene(cairo_format_t format) {
    Surface image(cairo_image_surface_create(format, 97, 53), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(image.get());
    cairo_set_source_rgba(cr, 0.2, 0.6, 0.9, format == CAIRO_FORMAT_ARGB32 ? 0.0 : 1.0);
    cairo_paint(cr);
    for (int i = 0; i < 40; ++i) {
        cairo_set_source_rgba(cr, i / 40.0, 1 - i / 40.0, 0.5, (i + 1) / 40.0);
        cairo_rectangle(cr, 2 * i, i, 9, 13);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return image;
}

// More colours than a palette holds.
Surface Gradient() {
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 40), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(image.get());
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 300, 40);
    cairo_pattern_add_color_stop_rgb(ramp, 0, 1, 0, 0);
    cairo_pattern_add_color_stop_rgb(ramp, 1, 0, 0.3, 1);
    cairo_set_source(cr, ramp);
    cairo_paint(cr);
    cairo_pattern_destroy(ramp);
    cairo_destroy(cr);
    return image;
}

// Count colours, one a pixel, the last in the last pixel: a palette holds 256, not 257.
Surface Colours(int count) {
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 31, 17), &cairo_surface_destroy);
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int i = 0; i < 31 * 17; ++i) {
        const int colour = std::max(0, i - (31 * 17 - count));
        reinterpret_cast<std::uint32_t*>(data + (i / 31) * stride)[i % 31] =
            0xFF000000u | static_cast<std::uint32_t>(colour * 0x010203);
    }
    cairo_surface_mark_dirty(image.get());
    return image;
}

// One-pixel lines over a background, and here and there a third colour, in rows of odd width.
Surface Stripes() {
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 45, 9), &cairo_surface_destroy);
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    for (int y = 0; y < 9; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(image.get()));
        for (int x = 0; x < 45; ++x)
            row[x] = x % (y + 2) == 0 ? 0xFFCC0000u : (x * y) % 17 == 5 ? 0xFF0000FFu : 0xFFF0F0F0u;
    }
    cairo_surface_mark_dirty(image.get());
    return image;
}

TEST(PngFileTest, DecodesToThePixelsOfCairosOwnWriter) {
    TempFolder dir;
    // Few opaque colours (a palette), translucent colours (straight alpha), many colours (RGB),
    // the most a palette holds, then one more at the very end, and lines over a background.
    Surface images[] = {
        Scene(CAIRO_FORMAT_RGB24), Scene(CAIRO_FORMAT_ARGB32), Gradient(), Colours(256), Colours(257), Stripes()};
    for (Surface& image : images) {
        ASSERT_TRUE(WritePngFile(image.get(), dir / "ours.png"));
        ASSERT_EQ(cairo_surface_write_to_png(image.get(), (dir / "cairo.png").c_str()), CAIRO_STATUS_SUCCESS);
        ExpectSamePixels(Load(dir / "ours.png").get(), Load(dir / "cairo.png").get());
    }
}

TEST(PngFileTest, AnOpaqueImageWithAlphaChannelIsStoredWithoutAlpha) {
    TempFolder dir;
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(image.get());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_TRUE(WritePngFile(image.get(), dir / "opaque.png"));
    EXPECT_EQ(cairo_image_surface_get_format(Load(dir / "opaque.png").get()), CAIRO_FORMAT_RGB24);
}

TEST(PngFileTest, RefusesWhatItCannotWrite) {
    TempFolder dir;
    Surface image = Scene(CAIRO_FORMAT_RGB24);
    EXPECT_FALSE(WritePngFile(image.get(), dir / "missing/a.png"));
    EXPECT_FALSE(WritePngFile(nullptr, dir / "b.png"));
    Surface a8(cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4), &cairo_surface_destroy);
    EXPECT_FALSE(WritePngFile(a8.get(), dir / "c.png"));
    EXPECT_EQ(dir.Entries().count("c.png"), 0u);
}

}  // namespace
