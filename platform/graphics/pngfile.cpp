#include "platform/graphics/pngfile.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/imagesurface.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"

namespace {

bool IsOpaque(const unsigned char* data, int stride, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// Cairo keeps colour premultiplied by alpha; PNG wants it straight, rounded to nearest.
unsigned char Unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<unsigned char>((channel * 255 + alpha / 2) / alpha);
}

void ConvertRow(const std::uint32_t* source, int width, bool withAlpha, unsigned char* out) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = source[x];
        const std::uint32_t a = p >> 24;
        std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (withAlpha) {
            if (a == 0) {
                r = g = b = 0;
            } else if (a != 0xFF) {
                r = Unpremultiply(r, a);
                g = Unpremultiply(g, a);
                b = Unpremultiply(b, a);
            }
        }
        *out++ = static_cast<unsigned char>(r);
        *out++ = static_cast<unsigned char>(g);
        *out++ = static_cast<unsigned char>(b);
        if (withAlpha) *out++ = static_cast<unsigned char>(a);
    }
}

struct Picture {
    const unsigned char* Data;
    int Stride, Width, Height;
    bool WithAlpha;

    const std::uint32_t* Row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(Data + static_cast<std::ptrdiff_t>(y) * Stride);
    }
};

constexpr std::uint32_t ColourBits = 0xFFFFFF;

// Four pixels at once (GCC and Clang vector extensions: SIMD instructions where the processor has
// them, plain code elsewhere).
using Four = std::uint32_t __attribute__((vector_size(16)));

Four LoadFour(const std::uint32_t* p) {
    Four v;
    std::memcpy(&v, p, sizeof v);
    return v & ColourBits;
}

// Whether every lane is all ones.
bool All(Four lanes) {
    lanes &= __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1);
    lanes &= __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2);
    return lanes[0] != 0;
}

// The colours of an opaque picture when there are at most 256 of them, as graphs mostly have:
// one byte a pixel then gives deflate a third of the data.
class Palette {
public:
    // Gives every colour of the picture its entry; false when it has more than a palette holds.
    // Graphs are mostly long runs of a background and lines over it: blocks of four pixels of the
    // last two colours are passed over whole.
    bool Collect(const Picture& p) {
        for (int y = 0; y < p.Height; ++y) {
            const std::uint32_t* row = p.Row(y);
            int x = 0;
            for (std::uint32_t a = FLastColour, b = FEarlierColour; x + 4 <= p.Width; x += 4) {
                const Four colours = LoadFour(row + x);
                if (All((colours == a) | (colours == b))) continue;
                for (int i = x; i < x + 4; ++i)
                    if (IndexOf(row[i]) < 0) return false;
                a = FLastColour;
                b = FEarlierColour;
            }
            for (; x < p.Width; ++x)
                if (IndexOf(row[x]) < 0) return false;
        }
        return true;
    }

    // The entries of row y, for a picture whose colours Collect took; one row at a time keeps a
    // picture-sized buffer of fresh memory (a page fault every 4 KiB) out of the way.
    void IndexRow(const Picture& p, int y, unsigned char* out) {
        const std::uint32_t* row = p.Row(y);
        std::uint32_t a = FLastColour, b = FEarlierColour;
        auto ia = static_cast<unsigned char>(FLastIndex), ib = static_cast<unsigned char>(FEarlierIndex);
        int x = 0;
        for (; x + 4 <= p.Width; x += 4) {
            const Four colours = LoadFour(row + x);
            const Four isA = colours == a;
            if (All(isA)) {
                std::memset(out + x, ia, 4);
            } else if (All(isA | (colours == b))) {
                for (int i = 0; i < 4; ++i) out[x + i] = isA[i] != 0 ? ia : ib;
            } else {
                for (int i = x; i < x + 4; ++i) out[i] = static_cast<unsigned char>(IndexOf(row[i]));
                a = FLastColour;
                b = FEarlierColour;
                ia = static_cast<unsigned char>(FLastIndex);
                ib = static_cast<unsigned char>(FEarlierIndex);
            }
        }
        for (; x < p.Width; ++x) out[x] = static_cast<unsigned char>(IndexOf(row[x]));
    }

    // The entry of an opaque colour, added when new; -1 when the palette is full. A line over a
    // background alternates between two colours: the last two are at hand.
    int IndexOf(std::uint32_t pixel) {
        const std::uint32_t colour = pixel & ColourBits;
        if (colour == FLastColour) [[likely]]
            return FLastIndex;
        return Change(colour);
    }

    int Count() const { return FCount; }
    png_color Entry(int i) const {
        const std::uint32_t c = FColours[static_cast<std::size_t>(i)];
        return {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)};
    }

private:
    int Change(std::uint32_t colour) {
        std::swap(FLastColour, FEarlierColour);
        std::swap(FLastIndex, FEarlierIndex);
        if (colour != FLastColour) {
            FLastIndex = Lookup(colour);
            FLastColour = FLastIndex >= 0 ? colour : NoColour;
        }
        return FLastIndex;
    }

    int Lookup(std::uint32_t colour) {
        std::uint32_t slot = (colour * 2654435761u) >> (32 - kSlotBits);
        while (FSlots[slot] != kEmpty && FColours[FSlots[slot]] != colour) slot = (slot + 1) & (kSlots - 1);
        if (FSlots[slot] == kEmpty) {
            if (FCount == 256) return -1;
            FColours[FCount] = colour;
            FSlots[slot] = static_cast<std::uint16_t>(FCount++);
        }
        return FSlots[slot];
    }

    static constexpr int kSlotBits = 10;
    static constexpr std::uint32_t kSlots = 1u << kSlotBits;
    static constexpr std::uint16_t kEmpty = 0xFFFF;
    static constexpr std::uint32_t NoColour = 0xFFFFFFFF;  // no pixel's colour bits are that
    std::uint16_t FSlots[kSlots] = {};
    std::uint32_t FColours[256] = {};
    int FCount = 0;
    std::uint32_t FLastColour = NoColour;
    int FLastIndex = -1;
    std::uint32_t FEarlierColour = NoColour;
    int FEarlierIndex = -1;

public:
    Palette() { std::fill(std::begin(FSlots), std::end(FSlots), kEmpty); }
};

void WriteHeader(png_structp png, png_infop info, const Picture& p, Palette* palette) {
    const int colourType = palette != nullptr ? PNG_COLOR_TYPE_PALETTE
                           : p.WithAlpha      ? PNG_COLOR_TYPE_RGB_ALPHA
                                              : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.Width), static_cast<png_uint_32>(p.Height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette != nullptr) {
        png_color entries[256];
        for (int i = 0; i < palette->Count(); ++i) entries[i] = palette->Entry(i);
        png_set_PLTE(png, info, entries, palette->Count());
    }
    // Palette indices do best unfiltered; colour rows like the row above them.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, palette != nullptr ? PNG_FILTER_NONE : PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
}

// Collects the encoded bytes; a failure to grow them is reported as libpng's errors are.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    bool failed = false;
    try {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    if (failed) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

// libpng reports errors by longjmp back here; nothing in this frame changes after setjmp.
bool Encode(png_structp png, png_infop info, std::string* bytes, const Picture& p, Palette* palette,
            unsigned char* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, bytes, AppendBytes, FlushNothing);
    WriteHeader(png, info, p, palette);
    for (int y = 0; y < p.Height; ++y) {
        if (palette != nullptr) palette->IndexRow(p, y, row);
        else ConvertRow(p.Row(y), p.Width, p.WithAlpha, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

// The PNG file's bytes; false when the surface is no such image or libpng fails.
bool EncodePng(cairo_surface_t* Image, std::string& Bytes) {
    if (Image == nullptr || cairo_surface_get_type(Image) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(Image);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    PrepareSurface(Image);
    cairo_surface_flush(Image);
    const int width = cairo_image_surface_get_width(Image);
    const int height = cairo_image_surface_get_height(Image);
    const int stride = cairo_image_surface_get_stride(Image);
    const unsigned char* data = cairo_image_surface_get_data(Image);
    if (width <= 0 || height <= 0 || data == nullptr) return false;
    const bool withAlpha = format == CAIRO_FORMAT_ARGB32 && !IsOpaque(data, stride, width, height);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const Picture picture{data, stride, width, height, withAlpha};
    auto palette = std::make_unique<Palette>();
    const bool indexed = !withAlpha && palette->Collect(picture);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * (withAlpha ? 4 : 3));
    const bool encoded = Encode(png, info, &Bytes, picture, indexed ? palette.get() : nullptr, row.data());
    png_destroy_write_struct(&png, &info);
    return encoded;
}

}  // namespace

bool WritePngFile(cairo_surface_t* Image, const std::string& FileName) {
    try {
        SavePngFile(Image, FileName, std::string());
    } catch (const EInOutError&) {
        return false;
    }
    return true;
}

void SavePngFile(cairo_surface_t* Image, const std::string& FileName, const std::string& Message) {
    std::string bytes;
    if (!EncodePng(Image, bytes)) throw EInOutError(Message);
    try {
        WriteFileAtomic(FileName, bytes);
    } catch (const EInOutError& e) {
        throw EInOutError(Message + ". " + SystemReason(e.ErrorCode()), e.ErrorCode());
    }
}
