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

// Whether a run of Count points over a plot Width pixels wide is worth thinning.
inline bool WorthDecimating(int Count, int Width) { return Count > 2 * (Width + 2); }

// The polyline chunks for Count points, at most MaxChunk points each: consecutive chunks share
// their joint point, so the line has no gaps (2001 points: 0..1999 and 1999..2000).
inline constexpr int MaxPolylineChunk = 2000;
std::vector<PointRun> PolylineChunks(int Count, int MaxChunk = MaxPolylineChunk);
