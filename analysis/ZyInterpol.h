#pragma once
// A piecewise cubic curve over sorted nodes and everything computed from it whatever way its
// coefficients were found: value, slope and curvature at any x, the extrema of the curve and of
// its slope, and the running integral along sampled abscissas with its turning points. The
// interpolators derive from it and only build the nodes and coefficients.

#include <optional>
#include <span>

#include "core/ZyTypes.h"

class TZyCustomRealVector;

// The data points handed to an interpolator: parallel abscissas and values, and weights when the
// series has them. Only the first min(lengths) entries count.
struct CurveData {
    std::span<const double> X;
    std::span<const double> Y;
    std::optional<std::span<const double>> W;
};

class TZyIntPolynom : public TObject {
public:
    // Number of nodes; pieces 0 .. Count - 1 (and Count, an extension piece) define the curve.
    int Count = 0;
    // Piece of the last lookup, in 0 .. Count; 0 after every recalculation.
    int LastIndex = 0;
    TZyRealPosArray Minima, Maxima;            // of the curve, by FindExtrema
    TZyRealPosArray SlopeMinima, SlopeMaxima;  // of the slope, by FindDiffExtrema
    TZyRealPosArray IntMinima, IntMaxima;      // turning points of the running integral, by Integrate
    // Nodes X[0] < ... < X[Count - 1], then the extension nodes; piece i is
    // A[i] + B[i]·t + C[i]·t² + D[i]·t³ with t = x - X[i]. At least Count + 1 entries when Count > 0.
    TZyRealArray X, A, B, C, D;

    // Rebuilds nodes and coefficients from the points (X[i], Y[i]) with Start <= x <= Stop and the
    // optional weights W; a missing X or Y counts as empty. Reads the vectors' values and hands
    // them to RecalculateFromArrays.
    void RecalculateCoeffs(double Start, double Stop, const TZyCustomRealVector* X, const TZyCustomRealVector* Y,
                           const TZyCustomRealVector* W);
    // The same on plain arrays; what the interpolators override. Nothing here.
    virtual void RecalculateFromArrays(double Start, double Stop, const CurveData& Data);

    // The piece that holds x: a node belongs to the piece on its right. Updates LastIndex; walks
    // from the last result, so ascending lookups cost O(1) each.
    int FindIndex(double x);
    // Value, first and second derivative at x; 0 while the curve is empty. Raise EOverflow or
    // EInvalidOp when the result is not finite.
    double Interpolate(double x);
    double Slope(double x);
    double Curvature(double x);

    // Critical points inside each piece: Minima where the curvature is >= 0, else Maxima. Right
    // to about the rounding of x, also for a piece whose cubic term is tiny beside the others.
    void FindExtrema();
    // Inflection points next to the interior nodes where the node slopes turn.
    void FindDiffExtrema();
    // Values[i] := integral of the curve from Samples[0] to Samples[i] (Samples ascending), and the
    // turning points of that integral in IntMinima and IntMaxima: where the samples turn, the
    // crossing of the curve between the samples on either side, to 2^-31 of that bracket, with the
    // running integral there. Raises ERangeError for no samples.
    void Integrate(std::span<const double> Samples, TZyRealArray& Values);
    // The same from the sample vector X into Y, value by value through Y's SetValue (a live vector
    // tells its listeners of each); Y's values beyond X's count stay.
    void Integrate(const TZyCustomRealVector& X, TZyCustomRealVector& Y);
    // Integral of piece k from X[k] over the offset t.
    double PieceIntegral(int k, double t) const;

protected:
    void ClearResultLists();

private:
    // Offsets from X[i] where the slope of piece i vanishes, the root of (-C + sqrt(C² - 3BD)) / 3D
    // first; none without a cubic term.
    struct Offsets {
        int Count = 0;
        double T[2] = {0.0, 0.0};
    };
    Offsets CriticalOffsets(int i) const;
    // A piece of the running integral and the integral from the first sample to its left node.
    struct IntegralPosition {
        int Piece = 0;
        double NodeIntegral = 0.0;
    };
    // The position of x, walking the nodes up from a position at or left of it.
    IntegralPosition Advance(IntegralPosition from, double x) const;
    // The turn between the samples left and right, from's sample being left.
    TZyRealPos RefineIntegralTurn(IntegralPosition from, double left, double right, bool minimum) const;
};
