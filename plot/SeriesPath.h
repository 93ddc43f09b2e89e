#pragma once
// The pixel path of a series on its way to the canvas: gaps where a value is not finite, runs of
// points between them, the thinning of long runs to what the pixel columns can show, and the
// chunks in which a polyline is handed to the canvas.

#include <climits>
#include <vector>

#include "platform/rtl/geometry.h"

// The point of a pair whose X or Y value is not finite: it breaks the line and the area.
inline constexpr TPoint GapPoint{INT_MIN, INT_MIN};
inline bool IsGapPoint(TPoint P) { return P.X == INT_MIN && P.Y == INT_MIN; }

// A run of consecutive drawable points: indices First .. First + Count - 1.
struct PointRun {
    int First = 0;
    int Count = 0;
    friend bool operator==(const PointRun&, const PointRun&) = default;
};

// The runs of non-gap points of Points[0 .. Count - 1], in order.
std::vector<PointRun> FindPointRuns(const TPoint* Points, int Count);

// Appends Points[0 .. Count - 1] to Out with every run of consecutive points that share one pixel
// column collapsed to its first, lowest, highest and last point (in the order they occur). The
// one-pixel line through the result covers the same pixels as through the input, so drawing costs
// in proportion to the columns once the points outnumber them.
void AppendColumnDecimated(const TPoint* Points, int Count, std::vector<TPoint>& Out);

// Consecutive points of a series as two arrays of coordinates, as a pass over its data delivers
// them; a gap point has both coordinates INT_MIN.
struct PointBlock {
    const int* X = nullptr;
    const int* Y = nullptr;
    int Count = 0;
    int First = 0;        // the index of point 0 of the block among all points
    bool HasGaps = true;  // false: no point of the block is a gap point
    TPoint At(int k) const { return {X[k], Y[k]}; }
};

// AppendColumnDecimated for points that come in pieces: the pieces of one run, added in order,
// give what the whole run gives at once.
class ColumnThinner {
public:
    explicit ColumnThinner(std::vector<TPoint>& Out) : FOut(Out) {}
    // The next points of the run (no gap point among them).
    void Add(const TPoint* Points, int Count);
    void Add(const PointBlock& Block, int First, int Count);
    // Appends the open column; the next Add begins a new run.
    void Flush();

private:
    template <class PointAt>
    void AddPoints(int Count, PointAt At);
    void Open(TPoint P);

    std::vector<TPoint>& FOut;
    bool FOpen = false;
    int FColumn = 0;
    // Index within the run and Y of the column's first, lowest, highest and last point.
    int FFirst = 0, FLow = 0, FHigh = 0, FLast = 0;
    int FFirstY = 0, FLowY = 0, FHighY = 0, FLastY = 0;
    int FNext = 0;  // index of the next point of the run
};

// Whether a run of Count points over a plot Width pixels wide is worth thinning.
inline bool WorthDecimating(int Count, int Width) { return Count > 2 * (Width + 2); }

// The path of a series as drawn on a plot Width pixels wide, from its points in order, which come
// in blocks: the runs between gap points, each thinned by AppendColumnDecimated when it is worth
// it. Path and Runs (the runs as ranges of Path) must be empty at the start; both are complete
// after Finish.
class PathBuilder {
public:
    PathBuilder(int Width, std::vector<TPoint>& Path, std::vector<PointRun>& Runs)
        : FWidth(Width), FPath(Path), FRuns(Runs), FThinner(Path) {}
    void Add(const PointBlock& Block);
    void Finish();

private:
    void AddToRun(const PointBlock& Block, int First, int Count);
    void EndRun();

    int FWidth;
    std::vector<TPoint>& FPath;
    std::vector<PointRun>& FRuns;
    ColumnThinner FThinner;
    bool FInRun = false;
    bool FThinning = false;
    int FRunStart = 0;  // where the run begins in Path
    int FRunCount = 0;  // points of the run so far
    std::vector<TPoint> FHeld;
};

// The polyline chunks for Count points, at most MaxChunk points each: consecutive chunks share
// their joint point, so the line has no gaps (2001 points: 0..1999 and 1999..2000).
inline constexpr int MaxPolylineChunk = 2000;
std::vector<PointRun> PolylineChunks(int Count, int MaxChunk = MaxPolylineChunk);
