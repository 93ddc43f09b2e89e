#include "platform/graphics/pngfile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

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
};

// libpng reports errors by longjmp back here; nothing in this frame changes after setjmp.
bool Encode(png_structp png, png_infop info, std::FILE* file, const Picture& p, unsigned char* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.Width), static_cast<png_uint_32>(p.Height), 8,
                 p.WithAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < p.Height; ++y) {
        ConvertRow(reinterpret_cast<const std::uint32_t*>(p.Data + static_cast<std::ptrdiff_t>(y) * p.Stride), p.Width,
                   p.WithAlpha, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool WritePngFile(cairo_surface_t* Image, const std::string& FileName) {
    if (Image == nullptr || cairo_surface_get_type(Image) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(Image);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    cairo_surface_flush(Image);
    const int width = cairo_image_surface_get_width(Image);
    const int height = cairo_image_surface_get_height(Image);
    const int stride = cairo_image_surface_get_stride(Image);
    const unsigned char* data = cairo_image_surface_get_data(Image);
    if (width <= 0 || height <= 0 || data == nullptr) return false;
    const bool withAlpha = format == CAIRO_FORMAT_ARGB32 && !IsOpaque(data, stride, width, height);

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(FileName.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * (withAlpha ? 4 : 3));
    const Picture picture{data, stride, width, height, withAlpha};
    const bool encoded = Encode(png, info, file.get(), picture, row.data());
    png_destroy_write_struct(&png, &info);
    return encoded && std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
}
