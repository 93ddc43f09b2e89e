#pragma once
// A pass over all values of a series in blocks: the finite extremes of a vector, and the pixel
// points of value pairs. Each gives exactly what the value-by-value routines give (the range scan,
// AxisMap::ToPixel, the gap point), at a cost per value that vector instructions keep small.

#include "platform/rtl/geometry.h"
#include "plot/AxisScale.h"
#include "plot/SeriesPath.h"

// The extremes of the finite values among Values[0 .. Count - 1], as a scan that keeps the first
// value below Low and the first above High finds them: each with the first index where it occurs,
// -1 (and the bound unchanged) where no value passes it.
struct ValueExtremes {
    double Low;
    double High;
    int LowIndex = -1;
    int HighIndex = -1;
};
ValueExtremes FiniteExtremes(const double* Values, int Count, double Low, double High);

// Offsets[k] = Map.ToPixel(Values[k]) for k < Count.
void ValuesToOffsets(const AxisMap& Map, const double* Values, int Count, int* Offsets);

// The pixel points of the pairs (X[k], Y[k]), k < Count, as two arrays of coordinates; a pair
// with a value that is not finite gets the gap point. Returns whether there was such a pair.
bool PairsToOffsets(const AxisMap& XMap, const AxisMap& YMap, const double* X, const double* Y, int Count, int* Xs,
                    int* Ys);

// The same points as an array of points.
void PairsToPoints(const AxisMap& XMap, const AxisMap& YMap, const double* X, const double* Y, int Count,
                   TPoint* Points);

// Points[k] split into Xs[k] and Ys[k]; returns whether there was a gap point.
bool SplitPoints(const TPoint* Points, int Count, int* Xs, int* Ys);

inline constexpr int PassBlockSize = 1024;

// Calls Visit(block) for consecutive blocks of the pixel points of the pairs 0 .. Count - 1.
template <class Visitor>
void ForEachPairBlock(const AxisMap& XMap, const AxisMap& YMap, const double* X, const double* Y, int Count,
                      Visitor&& Visit) {
    int xs[PassBlockSize];
    int ys[PassBlockSize];
    for (int first = 0; first < Count; first += PassBlockSize) {
        const int n = Count - first < PassBlockSize ? Count - first : PassBlockSize;
        const bool gaps = PairsToOffsets(XMap, YMap, X + first, Y + first, n, xs, ys);
        Visit(PointBlock{xs, ys, n, first, gaps});
    }
}

// Calls Visit(block) for consecutive blocks of Points[0 .. Count - 1].
template <class Visitor>
void ForEachStoredBlock(const TPoint* Points, int Count, Visitor&& Visit) {
    int xs[PassBlockSize];
    int ys[PassBlockSize];
    for (int first = 0; first < Count; first += PassBlockSize) {
        const int n = Count - first < PassBlockSize ? Count - first : PassBlockSize;
        const bool gaps = SplitPoints(Points + first, n, xs, ys);
        Visit(PointBlock{xs, ys, n, first, gaps});
    }
}

// The length in pixels of a magnitude |Value| at ValuePerPixel: rounded half to even and at most
// Limit; 0 for a value that is not finite or a quotient that is NaN, Limit for an infinite one.
int MagnitudeToPixels(double Value, double ValuePerPixel, int Limit);

// Pixels[k] = MagnitudeToPixels(Values[k], ValuePerPixel, Limit) for k < Count.
void MagnitudesToPixels(const double* Values, int Count, double ValuePerPixel, int Limit, int* Pixels);
