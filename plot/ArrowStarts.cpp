// Starts of arrows laid in a cell per pixel and read back by row word.

#include "plot/ArrowStarts.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/rtl/cpufeatures.h"

namespace {

int ShapesOfWordPlain(std::uint16_t* Cells, const std::uint16_t* /*Hints*/, std::uint16_t* Shapes,
                      std::uint64_t* Starts) {
    int found = 0;
    int last = -1;
    for (int j = 0; j < 64; ++j) {
        const std::uint16_t cell = Cells[j];
        if (cell == 0) continue;
        if (last < 0 || Shapes[last] != cell) {
            last = 0;
            while (last < found && Shapes[last] != cell) ++last;
            if (last == found) {
                Shapes[found] = cell;
                Starts[found++] = 0;
            }
        }
        Starts[last] |= std::uint64_t{1} << j;
        Cells[j] = 0;
    }
    return found;
}

#if defined(HELVORA_X86_DISPATCH)
// The cells of four vectors equal to Shape, one bit each.
__attribute__((target("avx2"))) std::uint64_t CellsEqual(const __m256i (&Cells)[4], __m256i Shape) {
    std::uint64_t bits = 0;
    for (int half = 0; half < 2; ++half) {
        // Packing interleaves the lanes of the two vectors; the permutation puts them in order.
        const __m256i packed =
            _mm256_permute4x64_epi64(_mm256_packs_epi16(_mm256_cmpeq_epi16(Cells[2 * half], Shape),
                                                        _mm256_cmpeq_epi16(Cells[2 * half + 1], Shape)),
                                     0xD8);
        bits |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(packed))} << (32 * half);
    }
    return bits;
}

// Each shape of the word in one comparison of all 64 cells: first the hinted ones, which do not
// wait for each other, then one after the other.
__attribute__((target("avx2,bmi"))) int ShapesOfWordAvx2(std::uint16_t* Cells, const std::uint16_t* Hints,
                                                         std::uint16_t* Shapes, std::uint64_t* Starts) {
    __m256i cells[4];
    for (int k = 0; k < 4; ++k) cells[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Cells + 16 * k));
    const __m256i any = _mm256_or_si256(_mm256_or_si256(cells[0], cells[1]), _mm256_or_si256(cells[2], cells[3]));
    if (_mm256_testz_si256(any, any)) return 0;
    int found = 0;
    std::uint64_t left = ~CellsEqual(cells, _mm256_setzero_si256());
    for (int h = 0; h < ArrowStarts::kHints && Hints[h] != 0; ++h) {
        const std::uint64_t starts = CellsEqual(cells, _mm256_set1_epi16(static_cast<short>(Hints[h])));
        Shapes[found] = Hints[h];
        Starts[found] = starts;
        found += starts != 0;
        left &= ~starts;
    }
    for (; left != 0; ++found) {
        Shapes[found] = Cells[std::countr_zero(left)];
        Starts[found] = CellsEqual(cells, _mm256_set1_epi16(static_cast<short>(Shapes[found])));
        left &= ~Starts[found];
    }
    for (int k = 0; k < 4; ++k) _mm256_storeu_si256(reinterpret_cast<__m256i*>(Cells + 16 * k), _mm256_setzero_si256());
    return found;
}
#endif

}  // namespace

ArrowStarts::ShapesOfWord ArrowStarts::ChooseShapesOf() {
#if defined(HELVORA_X86_DISPATCH)
    if (CpuHasAvx2()) return ShapesOfWordAvx2;
#endif
    return ShapesOfWordPlain;
}

bool ArrowStarts::Start(int Width, int Height) {
    if (Width <= 0 || Height <= 0) return false;
    FStride = (static_cast<std::size_t>(Width) + 63) / 64 * 64;
    const std::size_t cells = static_cast<std::size_t>(Height) * FStride;
    if (cells > UINT32_MAX) return false;
    if (FCells.size() != cells || !FCellsClear) FCells.assign(cells, 0);
    FCellsClear = false;
    FClashes.clear();
    return true;
}

void ArrowStarts::Lay(const std::uint32_t* Cells, const std::uint32_t* Shapes, int Count) {
    std::uint16_t* cells = FCells.data();
    std::uint32_t clashes[256];
    for (int first = 0; first < Count; first += 256) {
        const int last = std::min(Count, first + 256);
        std::size_t clashing = 0;
        // Without a branch on what a cell holds: that is as often one way as the other. The cell
        // keeps the first shape laid in it; a start clashes when that is another.
        for (int k = first; k < last; ++k) {
            const auto shape = static_cast<std::uint16_t>(Shapes[k]);
            std::uint16_t& cell = cells[Cells[k]];
            const std::uint16_t taken = cell;
            const auto kept = static_cast<std::uint16_t>(taken | (shape & (0u - static_cast<unsigned>(taken == 0))));
            cell = kept;
            clashes[clashing] = static_cast<std::uint32_t>(k);
            clashing += kept != shape;
        }
        for (std::size_t c = 0; c < clashing; ++c)
            FClashes.push_back({Cells[clashes[c]], static_cast<std::uint16_t>(Shapes[clashes[c]])});
    }
}

// A counting sort by row word: the clashes are few, the words many.
void ArrowStarts::StartFlush() {
    FHints.assign(FStride / 64 * kHints, 0);
    if (FClashes.size() < 2) return;
    FWordClashes.assign(FCells.size() / 64 + 1, 0);
    for (const Clash& clash : FClashes) ++FWordClashes[clash.Cell / 64 + 1];
    for (std::size_t word = 1; word < FWordClashes.size(); ++word) FWordClashes[word] += FWordClashes[word - 1];
    FSorted.resize(FClashes.size());
    for (const Clash& clash : FClashes) FSorted[FWordClashes[clash.Cell / 64]++] = clash;
    FClashes.swap(FSorted);
}

int ArrowStarts::GroupsOf(std::size_t Word, std::size_t& Clash) {
    std::uint16_t* hints = FHints.data() + Word % (FStride / 64) * kHints;
    int found = ShapesOf(FCells.data() + 64 * Word, hints, FShapes, FStarts);
    // The starts that clashed in the word's cells join the others of their shape there.
    for (; Clash < FClashes.size() && FClashes[Clash].Cell / 64 == Word; ++Clash) {
        const std::uint16_t shape = FClashes[Clash].Shape;
        int k = 0;
        while (k < found && FShapes[k] != shape) ++k;
        if (k == found) {
            if (found == kMostShapes) break;
            FShapes[found] = shape;
            FStarts[found++] = 0;
        }
        FStarts[k] |= std::uint64_t{1} << FClashes[Clash].Cell % 64;
    }
    // The word below most likely holds the same shapes.
    std::copy_n(FShapes, std::min(found, kHints), hints);
    std::fill(hints + std::min(found, kHints), hints + kHints, 0);
    return found;
}

void ArrowStarts::Release() {
    FClashes = {};
    FSorted = {};
    FWordClashes = {};
    FCells = {};
    FCellsClear = true;
}
