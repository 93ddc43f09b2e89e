/*
 * Checks the raster operations that MakeRasterOp builds for each pen mode. The first test applies
 * every mode to one pen word and one destination word and compares the result with the mode's
 * bitwise formula. The second test applies a mode to a buffer in two ways, through ApplyToRect and
 * through ApplyToMask with a Cairo A8 coverage mask of the same rectangle, and requires both
 * buffers to end up identical. Each buffer starts as a copy of the same pixel pattern.
 */
#include "platform/graphics/xorop.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <vector>

// The pen has a clear alpha byte and the destination an opaque one, so the expected results show
// that alpha never comes from the formula.
TEST(RasterOpTest, EveryModeIsItsBitwiseFormula) {
    const std::uint32_t p = 0x00C3A50Fu;
    const std::uint32_t d = 0xFF5A3CF0u;
    const std::uint32_t m = 0x00FFFFFFu;
    struct Case {
        TPenMode mode;
        std::uint32_t rgb;
    };
    const Case cases[] = {
        {pmBlack, 0},
        {pmWhite, m},
        {pmNop, d},
        {pmNot, ~d},
        {pmCopy, p},
        {pmNotCopy, ~p},
        {pmMergePenNot, p | ~d},
        {pmMaskPenNot, p & ~d},
        {pmMergeNotPen, ~p | d},
        {pmMaskNotPen, ~p & d},
        {pmMerge, p | d},
        {pmNotMerge, ~(p | d)},
        {pmMask, p & d},
        {pmNotMask, ~(p & d)},
        {pmXor, p ^ d},
        {pmNotXor, ~(p ^ d)},
    };
    // The expected value keeps only the low 24 bits of the formula and forces alpha to 0xFF. For
    // pmNot, ~0xFF5A3CF0 gives 0x00A5C30F, so the expected value is 0xFFA5C30F.
    for (const auto& c : cases) EXPECT_EQ(MakeRasterOp(c.mode, p).Apply(d), 0xFF000000u | (c.rgb & m)) << c.mode;
    EXPECT_TRUE(MakeRasterOp(pmNop, p).LeavesDestination());
}

TEST(RasterOpTest, RectangleAndMaskPathsAgree) {
    // Modes that combine with the destination, and modes that ignore it (a plain fill).
    for (const TPenMode mode : {pmXor, pmMaskPenNot, pmCopy, pmNotCopy, pmWhite}) {
        constexpr int width = 37, height = 23;
        std::vector<std::uint32_t> a(width * height), b(width * height);
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i] = b[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0xFF000000u;
        const std::vector<std::uint32_t> original = a;
        // The stride is in bytes: four per 32-bit pixel.
        const PixelBuffer pa{reinterpret_cast<unsigned char*>(a.data()), width * 4, width, height};
        const PixelBuffer pb{reinterpret_cast<unsigned char*>(b.data()), width * 4, width, height};
        const RasterOp op = MakeRasterOp(mode, 0x00804020u);
        // The rectangle runs from x 5 to 41 and y -3 to 17 on a 37 by 23 buffer. Its top rows and
        // its right columns fall off the buffer, so both paths must clip the same way.
        const TRect rect{5, -3, 41, 17};  // partly outside
        ApplyToRect(pa, rect, op);
        // The mask: a Cairo fill of the same rectangle, without antialiasing.
        const TRect area{0, 0, width, height};
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
        cairo_t* cr = cairo_create(mask);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(cr, rect.Left, rect.Top, rect.Width(), rect.Height());
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(mask);
        // The mask carries Cairo's own stride, which need not equal its width.
        ApplyToMask(pb, {cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask), area}, op);
        cairo_surface_destroy(mask);
        EXPECT_EQ(a, b) << mode;
        // Index 0 is x 0, y 0, which lies left of x 5.
        EXPECT_EQ(a[0], original[0]) << mode;  // left of the rectangle
        // Index 5 is x 5, y 0, which lies inside because the rectangle's top of -3 is above row 0.
        EXPECT_EQ(a[5], op.Apply(original[5])) << mode;
        // Xor applied a second time restores buffer a, while b keeps one application, so the two
        // buffers must now differ.
        if (mode == pmXor) {
            ApplyToRect(pa, rect, op);
            EXPECT_NE(a, b);
        }
    }
}
