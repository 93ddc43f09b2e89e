#include "platform/graphics/imagesurface.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/largepages.h"

namespace {

constexpr std::size_t SmallPage = 4096;
constexpr std::size_t LargePage = LargePageBytes;

std::size_t RoundUp(std::size_t value, std::size_t step) { return (value + step - 1) / step * step; }

// Pixel memory in blocks aligned to a large page and advised to use large pages. The last few
// blocks freed are kept for the next surfaces of the same size (a window redrawn, a picture saved
// again), which then find their pages in place.
class PixelBlocks {
public:
    struct Block {
        void* Start = nullptr;
        std::size_t Length = 0;
        bool Fresh = false;  // zeroed by the system, no page touched yet
    };

    // A block of at least bytes; Start is nullptr when the system refuses.
    Block Take(std::size_t bytes) {
        const std::size_t length = LengthFor(bytes);
        {
            const std::lock_guard lock(FMutex);
            for (auto kept = FKept.begin(); kept != FKept.end(); ++kept) {
                if (kept->Length != length) continue;
                const Block block = *kept;
                FKept.erase(kept);
                return block;
            }
        }
        return Map(length);
    }

    void Give(Block block) {
        block.Fresh = false;
        const std::lock_guard lock(FMutex);
        FKept.insert(FKept.begin(), block);
        if (FKept.size() > KeptBlocks) {
            munmap(FKept.back().Start, FKept.back().Length);
            FKept.pop_back();
        }
    }

    // Never destroyed: surfaces may outlive any static.
    static PixelBlocks& Instance() {
        static PixelBlocks* blocks = new PixelBlocks;
        return *blocks;
    }

private:
    static constexpr std::size_t KeptBlocks = 2;

    // Whole large pages when that adds at most an eighth; else the tail keeps small pages.
    static std::size_t LengthFor(std::size_t bytes) {
        const std::size_t whole = RoundUp(bytes, LargePage);
        return whole - bytes <= bytes / 8 ? whole : RoundUp(bytes, SmallPage);
    }

    static Block Map(std::size_t length) {
        void* raw = mmap(nullptr, length + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) return {};
        auto* first = static_cast<unsigned char*>(raw);
        auto* start = reinterpret_cast<unsigned char*>(RoundUp(reinterpret_cast<std::uintptr_t>(raw), LargePage));
        unsigned char* end = start + length;
        if (start > first) munmap(first, static_cast<std::size_t>(start - first));
        if (first + length + LargePage > end) munmap(end, static_cast<std::size_t>(first + length + LargePage - end));
        madvise(start, length / LargePage * LargePage, MADV_HUGEPAGE);  // only advice: it works without
        return {start, length, true};
    }

    std::mutex FMutex;
    std::vector<Block> FKept;  // most recently freed first
};

void GiveBack(void* block) {
    auto* b = static_cast<PixelBlocks::Block*>(block);
    PixelBlocks::Instance().Give(*b);
    delete b;
}

const cairo_user_data_key_t BlockKey{};
const cairo_user_data_key_t DeferredWhiteKey{};

// A surface on a block of PixelBlocks, zeroed when asked; Cairo's own surface for sizes below a
// large page, which the heap serves well, or when the memory is refused.
cairo_surface_t* NewBlockSurface(cairo_format_t format, int width, int height, bool zeroed) {
    const int stride = cairo_format_stride_for_width(format, width);
    const std::size_t bytes =
        stride > 0 && height > 0 ? static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) : 0;
    if (bytes < LargePage) return cairo_image_surface_create(format, width, height);
    auto* block = new PixelBlocks::Block(PixelBlocks::Instance().Take(bytes));
    if (block->Start == nullptr) {
        delete block;
        return cairo_image_surface_create(format, width, height);
    }
    if (zeroed && !block->Fresh) std::memset(block->Start, 0, bytes);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(block->Start), format, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &BlockKey, block, GiveBack) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        GiveBack(block);
        return cairo_image_surface_create(format, width, height);
    }
    return surface;
}

[[noreturn]] void RaiseNoBitmap(int width, int height) {
    throw EInvalidOperation(Format("Cannot create a bitmap of %dx%d pixels", {width, height}));
}

}  // namespace

cairo_surface_t* NewImageSurface(cairo_format_t Format, int Width, int Height) {
    return NewBlockSurface(Format, Width, Height, true);
}

cairo_surface_t* NewCheckedImageSurface(cairo_format_t Format, int Width, int Height) {
    cairo_surface_t* surface = NewImageSurface(Format, Width, Height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        RaiseNoBitmap(Width, Height);
    }
    return surface;
}

cairo_surface_t* NewDeferredWhiteSurface(int Width, int Height) {
    // Its pixels are only ever seen after PrepareSurface paints them all: no need to zero them.
    cairo_surface_t* surface = NewBlockSurface(CAIRO_FORMAT_RGB24, Width, Height, false);
    // Any non-null value marks it; the key's presence is all that counts.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &DeferredWhiteKey, surface, nullptr) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        RaiseNoBitmap(Width, Height);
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
