#pragma once
// The picture that error bars with their symbols leave when they are drawn one after the other,
// worked out per pixel: which ink each pixel shows last.
//
// Every point draws its bars in one copying one-pixel pen (runs along a row or a column, the end
// pixel left out, as the canvas steps them), then its symbol on top, which is the same set of pen
// and brush pixels around every centre. A later point covers what an earlier one drew, so the
// order matters; but a point followed by one with the same place and bars leaves nothing the later
// one does not draw again, and is skipped. Once the bars outnumber the pixel columns most points
// repeat their neighbour, and the picture costs little more than a pass over the points.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/rtl/geometry.h"

// What a pixel shows last: nothing, a bar, or the pen or the brush of a symbol.
enum class ErrorInk : std::uint8_t { None, Bar, SymbolPen, SymbolBrush };

// Length pixels of a symbol's row Dy from column Dx on, relative to its centre, in one ink.
struct SymbolRun {
    int Dy = 0;
    int Dx = 0;
    int Length = 0;
    ErrorInk Ink = ErrorInk::SymbolPen;
};

// The sides of a point's bars, in the order they are drawn.
enum ErrorSide { RightBar, LeftBar, UpBar, DownBar };

// Count points at Points[i] (a gap point draws nothing) in the pixels of a plot PlotWidth x
// PlotHeight: only points with 0 <= x <= PlotWidth and 0 <= y <= PlotHeight draw. The bar of side k
// of point i is Bars[k][i] pixels long where i < BarCounts[k] and that length is not negative, and
// ends in a cap 2 CapSize pixels long across it.
struct ErrorBarField {
    const TPoint* Points = nullptr;
    int Count = 0;
    std::array<const int*, 4> Bars{};
    std::array<int, 4> BarCounts{};
    // Sides whose lengths and entries are those of the side before (the same errors both ways):
    // they need no comparing of their own.
    std::array<bool, 4> Repeated{};
    int CapSize = 0;
    int PlotWidth = 0;
    int PlotHeight = 0;

    // The bar of side k of point i; negative where there is none.
    int Bar(int k, int i) const { return i < BarCounts[k] ? Bars[k][i] : -1; }
    bool Draws(int i) const;
    // Whether point i draws exactly what point i + 1 draws (a negative length draws no bar).
    bool SameAsNext(int i) const {
        if (Points[i].X != Points[i + 1].X || Points[i].Y != Points[i + 1].Y) return false;
        for (int k = RightBar; k <= DownBar; ++k) {
            if (Repeated[k]) continue;
            const int here = Bar(k, i);
            const int next = Bar(k, i + 1);
            if (here != next && (here >= 0 || next >= 0)) return false;
        }
        return true;
    }
};

// A symbol as its pixel runs; Reach bounds how far they go from the centre. A symbol that the
// canvas cuts before drawing it where it reaches more than CutBand pixels beyond the visible area
// (a filled outline is cut in floating point) cannot be stamped there.
struct SymbolShape {
    std::vector<SymbolRun> Runs;
    int Reach = 0;
    bool CutNearEdges = false;
    static constexpr int CutBand = 2;
};

// What point Index draws: its place and its bars (negative for none).
struct ErrorMark {
    int Index = 0;
    TPoint P;
    std::array<int, 4> Bars{};
};

class ErrorBarPicture {
public:
    // Appends to Marks those of the points among First .. Last - 1 that draw and do not draw what
    // the next one draws, and of the last point if it draws: the only marks that can show. Kept
    // aside, they are read in order however far apart the points lie.
    static void FindChanges(const ErrorBarField& Field, int First, int Last, std::vector<ErrorMark>& Marks);

    // The picture of Marks (all FindChanges found over all points) drawn in order over the logical
    // pixels Area, each with its bars, caps CapSize long to each side, and Symbol. False when a
    // symbol would be cut at the edge of the area; the picture is then unfinished.
    bool Draw(const TRect& Area, const std::vector<ErrorMark>& Marks, int CapSize, const SymbolShape& Symbol);
    // Forgets the picture: the next Draw starts afresh (what Valid tells the owner).
    void Invalidate() { FValid = false; }
    bool Valid() const { return FValid; }
    void Release();

    const TRect& Area() const { return FArea; }
    // The last point drawn; -1 when none was.
    int LastDrawn() const { return FLastDrawn; }
    // The smallest rectangle holding every inked pixel; empty when there is none.
    const TRect& Inked() const { return FInked; }
    ErrorInk At(int X, int Y) const;
    // The inks of the area, row by row, Stride() apart, from its top-left corner.
    const std::uint8_t* Inks() const { return FInks.data(); }
    std::ptrdiff_t Stride() const { return FArea.Right - FArea.Left; }

private:
    void Row(std::int64_t Y, std::int64_t X0, std::int64_t Length, ErrorInk Ink);
    void Column(std::int64_t X, std::int64_t Y0, std::int64_t Length, ErrorInk Ink);
    void DrawBars(const ErrorMark& Mark, int CapSize);
    bool SymbolWhole(TPoint P, const SymbolShape& Symbol) const;
    void StampSymbol(TPoint P, const SymbolShape& Symbol);

    TRect FArea;
    TRect FInked;
    int FLastDrawn = -1;
    std::vector<std::uint8_t> FInks;
    bool FValid = false;
};
