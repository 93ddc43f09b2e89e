/*
 * Copies cairo RGB24 image surfaces into X windows and inverts rectangles in them for the caret.
 * When the visual stores pixels the way cairo does, the XImage borrows the surface's memory and
 * takes the memory back before it is destroyed; otherwise each pixel is converted through the
 * visual's masks into a zero-filled buffer of its own.
 */
#include "platform/x11/image.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace {

bool SameLayoutAsCairo(const XImage* image, const Visual* vis) {
    // Matches cairo's in-memory layout only at 32 bits per pixel with masks 0xFF0000, 0xFF00 and
    // 0xFF.
    return image->bits_per_pixel == 32 && vis->red_mask == 0xFF0000 && vis->green_mask == 0xFF00 &&
           vis->blue_mask == 0xFF;
}

// An 8-bit channel placed into a mask of any width and position.
unsigned long ScaleInto(std::uint32_t channel, unsigned long mask) {
    if (mask == 0) return 0;
    // Mask 0xF800 gives shift 11 and 5 bits, so channel 200 becomes 200 >> 3 = 25 and then 25 <<
    // 11 = 0xC800; a wider mask shifts the channel left instead, without filling in the low bits.
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = bits >= 8 ? static_cast<unsigned long>(channel) << (bits - 8) : channel >> (8 - bits);
    return (value << shift) & mask;
}

std::uint32_t* Row(cairo_surface_t* image, int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image) +
                                            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(image));
}

}  // namespace

void PutImage(Display* Dpy, Window Id, GC Gc, Visual* Vis, int Depth, cairo_surface_t* Image) {
    // Flushes pending cairo drawing into memory before it is read.
    cairo_surface_flush(Image);
    const int width = cairo_image_surface_get_width(Image);
    const int height = cairo_image_surface_get_height(Image);
    // No data yet: XCreateImage works out bytes_per_line with 32-bit padding, and the data is
    // attached afterwards.
    XImage* image = XCreateImage(Dpy, Vis, static_cast<unsigned>(Depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (image == nullptr) return;
    if (SameLayoutAsCairo(image, Vis)) {
        // Cairo keeps each pixel as a native 32-bit word.
        image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        image->bytes_per_line = cairo_image_surface_get_stride(Image);
        image->data = reinterpret_cast<char*>(cairo_image_surface_get_data(Image));
        XPutImage(Dpy, Id, Gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
        // Set back to null so that XDestroyImage does not free memory the cairo surface owns.
        image->data = nullptr;  // the surface's memory
        XDestroyImage(image);
        return;
    }
    image->data = static_cast<char*>(
        std::calloc(static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height), 1));
    if (image->data == nullptr) {
        XDestroyImage(image);
        return;
    }
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = Row(Image, y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            // The top byte of an RGB24 pixel is unused and is dropped.
            XPutPixel(image, x, y,
                      ScaleInto((p >> 16) & 0xFF, Vis->red_mask) | ScaleInto((p >> 8) & 0xFF, Vis->green_mask) |
                          ScaleInto(p & 0xFF, Vis->blue_mask));
        }
    }
    XPutImage(Dpy, Id, Gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XDestroyImage(image);
}

void InvertRect(cairo_surface_t* Image, const TRect& Rect) {
    cairo_surface_flush(Image);
    // Clipped to the image: Left -3 and Right 2 on a 100-pixel-wide image invert columns 0 and 1.
    const int right = std::min(Rect.Right, cairo_image_surface_get_width(Image));
    const int bottom = std::min(Rect.Bottom, cairo_image_surface_get_height(Image));
    for (int y = std::max(Rect.Top, 0); y < bottom; ++y) {
        std::uint32_t* row = Row(Image, y);
        // XOR with 0x00FFFFFF flips the colour bytes and leaves the top byte; inverting the same
        // rectangle twice restores it.
        for (int x = std::max(Rect.Left, 0); x < right; ++x) row[x] ^= 0x00FFFFFF;
    }
    // Tells cairo that its memory was changed directly.
    cairo_surface_mark_dirty(Image);
}
