#pragma once
// Bitwise raster operations on 32-bit pixels (Cairo's RGB24/ARGB32 layout, 0xAARRGGBB). Cairo's
// own XOR operator composites alpha; these combine the red, green and blue bits of a colour with
// the destination's. The result is opaque, so an ARGB32 surface never holds an invalid
// premultiplied pixel (on RGB24 the alpha byte is unused anyway).

#include <cstdint>

#include "platform/graphics/pen.h"
#include "platform/rtl/geometry.h"

// Every two-operand operation on bits is result = A xor (C and D) for the destination D, with A and
// C fixed by the operation and the pen colour P.
struct RasterOp {
    std::uint32_t A = 0;
    std::uint32_t C = 0;
    std::uint32_t Apply(std::uint32_t d) const { return 0xFF000000u | ((A ^ (C & d)) & 0x00FFFFFFu); }
    bool LeavesDestination() const { return A == 0 && C == 0x00FFFFFFu; }
};

// The operation of mode with the pen pixel (0x00RRGGBB).
RasterOp MakeRasterOp(TPenMode mode, std::uint32_t pen);

// A view on the pixels of an image surface.
struct PixelBuffer {
    unsigned char* Data = nullptr;
    int Stride = 0;
    int Width = 0;
    int Height = 0;
    std::uint32_t* Row(int y) const {
        return reinterpret_cast<std::uint32_t*>(Data + static_cast<std::ptrdiff_t>(y) * Stride);
    }
};

// A byte mask over Area of the pixel buffer; a pixel is covered when its byte is not 0.
struct CoverageMask {
    const unsigned char* Data = nullptr;
    int Stride = 0;
    TRect Area;
};

// The operation on every pixel of rect (cut to the buffer).
void ApplyToRect(const PixelBuffer& pixels, TRect rect, RasterOp op);
// The operation on every covered pixel of the mask (cut to the buffer).
void ApplyToMask(const PixelBuffer& pixels, const CoverageMask& mask, RasterOp op);
