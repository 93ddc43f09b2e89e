#pragma once
// The starts of many arrows of known shapes, gathered so that each shape is stamped once per row
// word at all its starts there. In a dense field many arrows of one shape start in one row word,
// and many from one pixel.
//
// Each start is laid in a cell per pixel of the area, which holds its shape; at the end the cells
// are read back word by word and cleared. The starts come in any order and the cells are more
// than the nearest caches hold, so callers lay them in batches whose cells they have asked the
// processor to fetch ahead.

#include <cstdint>
#include <vector>

class ArrowStarts {
public:
    // Shapes are numbered 1 .. kMaxShape.
    static constexpr std::uint32_t kMaxShape = 0xFFFF;
    // How many shapes of a row word are looked for first in the word below.
    static constexpr int kHints = 8;

    // Starts afresh over an area of Width x Height pixels. False when it is too large to gather:
    // then nothing may be laid.
    bool Start(int Width, int Height);
    // Cell (X, Y) of the area is Cells()[Y * Stride() + X].
    std::uint32_t Stride() const { return static_cast<std::uint32_t>(FStride); }
    const std::uint16_t* Cells() const { return FCells.data(); }
    // Lays the starts of Count arrows: one of shape Shapes[k] in cell Cells[k].
    void Lay(const std::uint32_t* Cells, const std::uint32_t* Shapes, int Count);
    // An arrow of Shape from pixel (X, Y) of the area.
    void Add(std::int64_t X, std::int64_t Y, std::uint32_t Shape) {
        const auto cell = static_cast<std::uint32_t>(Y * static_cast<std::int64_t>(FStride) + X);
        Lay(&cell, &Shape, 1);
    }
    // Calls Stamp(Row, Word, Shape, Starts) with the starts of Shape in the row word Word of Row
    // as the bits of Starts (bit j for column 64 * Word + j), until every start laid is given;
    // then forgets them.
    template <class StampStarts>
    void Flush(StampStarts&& Stamp) {
        StartFlush();
        std::size_t clash = 0;
        for (std::size_t word = 0; word < FCells.size() / 64; ++word) {
            const int found = GroupsOf(word, clash);
            for (int k = 0; k < found; ++k) Give(word, FShapes[k], FStarts[k], Stamp);
            // Clashes of shapes the groups had no more room for.
            for (; clash < FClashes.size() && FClashes[clash].Cell / 64 == word; ++clash)
                Give(word, FClashes[clash].Shape, std::uint64_t{1} << FClashes[clash].Cell % 64, Stamp);
        }
        FClashes.clear();
        FCellsClear = true;
    }
    void Release();

private:
    // Gives Starts of Shape in word Word of the cells.
    template <class StampStarts>
    void Give(std::size_t Word, std::uint16_t Shape, std::uint64_t Starts, StampStarts& Stamp) const {
        const std::size_t rowWords = FStride / 64;
        Stamp(static_cast<int>(Word / rowWords), static_cast<int>(Word % rowWords), Shape, Starts);
    }
    // The shapes of the 64 cells from Cells on and, for each, the cells that hold it as bits;
    // clears the cells. Returns the number of shapes. Hints are kHints shapes likely to be there, 0
    // for none: looking for them first goes faster than finding them one after the other.
    using ShapesOfWord = int (*)(std::uint16_t* Cells, const std::uint16_t* Hints, std::uint16_t* Shapes,
                                 std::uint64_t* Starts);
    static ShapesOfWord ChooseShapesOf();

    // Starts whose cell held another shape.
    struct Clash {
        std::uint32_t Cell;
        std::uint16_t Shape;
    };
    std::vector<Clash> FClashes;
    // Puts the clashes in the order of their row words and forgets the hints.
    void StartFlush();
    // The groups of word Word in FShapes and FStarts: the shapes of its cells, which it clears, and
    // the clashes from Clash on that lie in it, which join them while there is room. Returns the
    // number of groups; Clash moves past the clashes taken.
    int GroupsOf(std::size_t Word, std::size_t& Clash);
    std::vector<Clash> FSorted;
    std::vector<std::uint32_t> FWordClashes;
    // A cell per pixel of the area, rows padded to whole words: the shape there, 0 for none. All are
    // 0 again after a flush.
    std::vector<std::uint16_t> FCells;
    // The shapes of the word above, column word by column word.
    std::vector<std::uint16_t> FHints;
    bool FCellsClear = true;
    std::size_t FStride = 0;
    ShapesOfWord ShapesOf = ChooseShapesOf();
    // Room for the shapes of a word's cells and as many more that only clashed there.
    static constexpr int kMostShapes = 128;
    std::uint16_t FShapes[kMostShapes] = {};
    std::uint64_t FStarts[kMostShapes] = {};
};
