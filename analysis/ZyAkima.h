#pragma once
// Akima's interpolation of the data points in a calculation range: the points are sorted, equal x
// merged, the values optionally smoothed, the data extended by two points at each end with
// Akima's end rule, and each node gets Akima's slope; the pieces are the cubic Hermite curves
// between the nodes. Node Count is the first extended node; beyond it the last piece continues.

#include "analysis/ZyInterpol.h"

class TZyAkima : public TZyIntPolynom {
public:
    // Interval slopes of the extended data during a recalculation, Count + 5 entries.
    TZyRealArray Diffs;
    // Smooth the node values with a triangular window of half width SmoothM before interpolating;
    // LogX measures the window in decades (set by the owner for a logarithmic x axis).
    bool DoSmoothing = false;
    bool LogX = false;
    double SmoothM = 0.0;

    // Raises EMathError "Not enough data!" with fewer than 3 points of nonzero weight in the range
    // or fewer than 3 distinct x; the curve is then empty.
    void RecalculateFromArrays(double Start, double Stop, const CurveData& Data) override;

protected:
    // Both work on the Count nodes held at X[2 ..], A[2 ..] with room for two more at each end.
    void Extrapolate();
    void CalcCoeffs();

private:
    double IntervalSlope(int i) const;
};
