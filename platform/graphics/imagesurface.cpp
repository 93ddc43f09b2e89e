#include "platform/graphics/imagesurface.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/rtl/exceptions.h"

namespace {

constexpr std::size_t SmallPage = 4096;
constexpr std::size_t LargePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t value, std::size_t step) { return (value + step - 1) / step * step; }

struct Mapping {
    void* Start;
    std::size_t Length;
};

void Unmap(void* mapping) {
    auto* m = static_cast<Mapping*>(mapping);
    munmap(m->Start, m->Length);
    delete m;
}

// Zeroed memory aligned to a large page. The length is rounded up to whole large pages only when
// that adds at most an eighth; otherwise the tail beyond the last whole one keeps small pages.
Mapping* MapPixels(std::size_t bytes) {
    const std::size_t whole = RoundUp(bytes, LargePage);
    const std::size_t length = whole - bytes <= bytes / 8 ? whole : RoundUp(bytes, SmallPage);
    void* raw = mmap(nullptr, length + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    auto* first = static_cast<unsigned char*>(raw);
    auto* start = reinterpret_cast<unsigned char*>(RoundUp(reinterpret_cast<std::uintptr_t>(raw), LargePage));
    if (start > first) munmap(first, static_cast<std::size_t>(start - first));
    unsigned char* end = start + length;
    if (first + length + LargePage > end) munmap(end, static_cast<std::size_t>(first + length + LargePage - end));
    madvise(start, length, MADV_HUGEPAGE);  // only advice: without large pages the mapping still works
    return new Mapping{start, length};
}

const cairo_user_data_key_t MappingKey{};
const cairo_user_data_key_t DeferredWhiteKey{};

}  // namespace

cairo_surface_t* NewImageSurface(cairo_format_t Format, int Width, int Height) {
    const int stride = cairo_format_stride_for_width(Format, Width);
    const std::size_t bytes = stride > 0 && Height > 0 ? static_cast<std::size_t>(stride) * static_cast<std::size_t>(Height) : 0;
    // Small pictures live well on the heap; Cairo also reports the impossible sizes.
    if (bytes < LargePage) return cairo_image_surface_create(Format, Width, Height);
    Mapping* mapping = MapPixels(bytes);
    if (mapping == nullptr) return cairo_image_surface_create(Format, Width, Height);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(mapping->Start), Format, Width, Height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &MappingKey, mapping, Unmap) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        Unmap(mapping);
        return cairo_image_surface_create(Format, Width, Height);
    }
    return surface;
}

cairo_surface_t* NewDeferredWhiteSurface(int Width, int Height) {
    cairo_surface_t* surface = NewImageSurface(CAIRO_FORMAT_RGB24, Width, Height);
    // Any non-null value marks it; the key's presence is all that counts.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &DeferredWhiteKey, surface, nullptr) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw EInvalidOperation(Format("Cannot create a bitmap of %dx%d pixels", {Width, Height}));
    }
    return surface;
}

void PrepareSurface(cairo_surface_t* Surface) {
    if (Surface == nullptr || cairo_surface_get_user_data(Surface, &DeferredWhiteKey) == nullptr) return;
    cairo_surface_set_user_data(Surface, &DeferredWhiteKey, nullptr, nullptr);
    cairo_t* cr = cairo_create(Surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
}
