#include "analysis/ZyInterpol.h"

#include <algorithm>
#include <cmath>

#include "core/ZyVector.h"
#include "platform/rtl/floatops.h"

namespace {

// Stands for a missing inflection candidate when the node slopes are compared.
constexpr double kNoCandidate = CZyUndefined;
// Halvings of the bracket that places a turning point of the running integral.
constexpr int kTurnSearchSteps = 31;

TZyRealArray VectorValues(const TZyCustomRealVector* vector) {
    TZyRealArray values;
    if (!vector) return values;
    values.reserve(static_cast<std::size_t>(vector->Count()));
    for (int i = 0; i < vector->Count(); ++i) values.push_back(vector->GetValue(i));
    return values;
}

}  // namespace

void TZyIntPolynom::RecalculateCoeffs(double Start, double Stop, const TZyCustomRealVector* X,
                                      const TZyCustomRealVector* Y, const TZyCustomRealVector* W) {
    const TZyRealArray x = VectorValues(X), y = VectorValues(Y), w = VectorValues(W);
    CurveData data{x, y, std::nullopt};
    if (W) data.W = std::span<const double>(w);
    RecalculateFromArrays(Start, Stop, data);
}

void TZyIntPolynom::RecalculateFromArrays(double, double, const CurveData&) {}

void TZyIntPolynom::ClearResultLists() {
    Minima.clear();
    Maxima.clear();
    SlopeMinima.clear();
    SlopeMaxima.clear();
    IntMinima.clear();
    IntMaxima.clear();
}

int TZyIntPolynom::FindIndex(double x) {
    if (Count == 0) return LastIndex = 0;
    if (std::isnan(x)) return LastIndex;  // no piece holds it; the evaluation then raises
    // The piece is the last i in 0..Count with i = 0 or X[i] <= x. Sampling moves a piece or two
    // at a time, so search outwards from the last piece: the cost grows with the log of the jump.
    const auto nodes = X.begin() + 1;  // node i + 1 starts piece i + 1
    const auto piecesAfter = [&](int from, int to) {
        return from + static_cast<int>(std::upper_bound(nodes + from, nodes + to, x) - (nodes + from));
    };
    int low = LastIndex;
    if (!(x < X[low]) || low == 0) {
        // Forward: widen [low, high) until node high + 1 lies beyond x.
        int step = 1;
        int high = low;
        while (high < Count && !(x < nodes[high])) {
            low = high;
            high = std::min(Count, high + step);
            step *= 2;
        }
        return LastIndex = piecesAfter(low, high);
    }
    // Backward: widen until node low lies at or below x.
    int step = 1;
    int high = low;
    while (low > 0 && x < X[low]) {
        high = low;
        low = std::max(0, low - step);
        step *= 2;
    }
    return LastIndex = piecesAfter(low, high);
}

double TZyIntPolynom::Interpolate(double x) {
    if (Count == 0) return 0.0;
    const int i = FindIndex(x);
    const double t = x - X[i];
    return CheckFinite(((D[i] * t + C[i]) * t + B[i]) * t + A[i]);
}

double TZyIntPolynom::Slope(double x) {
    if (Count == 0) return 0.0;
    const int i = FindIndex(x);
    const double t = x - X[i];
    return CheckFinite((2.0 * C[i] + 3.0 * D[i] * t) * t + B[i]);
}

double TZyIntPolynom::Curvature(double x) {
    if (Count == 0) return 0.0;
    const int i = FindIndex(x);
    const double t = x - X[i];
    return CheckFinite(2.0 * C[i] + 6.0 * D[i] * t);
}

TZyIntPolynom::Offsets TZyIntPolynom::CriticalOffsets(int i) const {
    const double width = X[i + 1] - X[i];
    const double a = 3.0 * D[i];
    if (a == 0.0) return {};  // a piece without cubic term has no extremum of its own
    // Over the whole piece the quadratic term of the slope is below the rounding of the others:
    // the slope is linear there, and the second root lies far outside.
    if (std::fabs(a) * width * width <= CMaxAcurancy * (2.0 * std::fabs(C[i]) * width + std::fabs(B[i]))) {
        if (C[i] == 0.0) return {};
        return {1, {CheckFinite(-B[i] / (2.0 * C[i])), 0.0}};
    }
    const double disc = CheckFinite(C[i] * C[i] - a * B[i]);
    if (disc < 0.0) return {};
    // The root of the larger magnitude from the sum of like signs, the other from the product of
    // the roots: neither subtracts nearly equal numbers.
    const double q = -(C[i] + std::copysign(std::sqrt(disc), C[i]));
    if (q == 0.0) return {2, {0.0, 0.0}};  // C = 0 and a double root at the left node
    const double large = q / a;
    const double small = B[i] / q;
    // The root of (-C + sqrt(disc)) / a first.
    const bool negative = std::signbit(C[i]);
    const double plus = negative ? large : small;
    const double minus = negative ? small : large;
    return {2, {plus, minus}};
}

void TZyIntPolynom::FindExtrema() {
    Minima.clear();
    Maxima.clear();
    for (int i = 0; i <= Count - 2; ++i) {
        // A fault drops the rest of this piece only; what it already found stays.
        try {
            const Offsets roots = CriticalOffsets(i);
            for (int r = 0; r < roots.Count; ++r) {
                const double t = roots.T[r];
                // Tested as an offset: a root just left of the node must not round onto it. A root
                // too far out to be represented lies outside the piece.
                if (!(t >= 0.0) || !std::isfinite(t)) continue;
                const double x = X[i] + t;
                if (x >= X[i + 1]) continue;
                auto& list = Curvature(x) >= 0.0 ? Minima : Maxima;
                list.push_back({x, Interpolate(x)});
            }
        } catch (const EMathError&) {}
    }
}

namespace {

struct SlopeCandidate {
    bool present = false;
    TZyRealPos point;
};

}  // namespace

void TZyIntPolynom::FindDiffExtrema() {
    SlopeMinima.clear();
    SlopeMaxima.clear();
    // The inflection point of piece k, where its slope is extreme.
    const auto inflection = [this](int k) {
        SlopeCandidate c;
        if (D[k] == 0.0) return c;
        const double x = CheckFinite(X[k] - CheckFinite(C[k] / (3.0 * D[k])));
        c.present = true;
        c.point = {x, Slope(x)};
        return c;
    };
    for (int k = 1; k <= Count - 2; ++k) {
        const bool minimum = B[k - 1] > B[k] && B[k] <= B[k + 1];
        const bool maximum = B[k - 1] < B[k] && B[k] >= B[k + 1];
        if (!minimum && !maximum) continue;
        try {
            const SlopeCandidate a = inflection(k - 1);
            const SlopeCandidate b = inflection(k);
            auto& list = minimum ? SlopeMinima : SlopeMaxima;
            if (!a.present && !b.present) {
                // Both pieces have a linear slope: it turns at the node itself.
                list.push_back({X[k], B[k]});
                continue;
            }
            const double missing = minimum ? kNoCandidate : -kNoCandidate;
            const double sa = a.present ? a.point.Y : missing;
            const double sb = b.present ? b.point.Y : missing;
            const bool takeB = minimum ? sa >= sb : sa <= sb;
            list.push_back(takeB ? b.point : a.point);
        } catch (const EMathError&) {}
    }
}

double TZyIntPolynom::PieceIntegral(int k, double t) const {
    return (((D[k] * t / 4.0 + C[k] / 3.0) * t + B[k] / 2.0) * t + A[k]) * t;
}

TZyIntPolynom::IntegralPosition TZyIntPolynom::Advance(IntegralPosition from, double x) const {
    while (from.Piece < Count && x >= X[from.Piece + 1]) {
        from.NodeIntegral += PieceIntegral(from.Piece, X[from.Piece + 1] - X[from.Piece]);
        ++from.Piece;
    }
    return from;
}

void TZyIntPolynom::Integrate(std::span<const double> Samples, TZyRealArray& Values) {
    IntMinima.clear();
    IntMaxima.clear();
    if (Samples.empty()) throw ERangeError(Format("i=%d index out of range", {0}));
    const int n = static_cast<int>(Samples.size());
    Values.assign(Samples.size(), 0.0);
    if (Count == 0) return;

    const int k = FindIndex(Samples[0]);
    // Counting from the first sample: negative when it lies right of the piece's left node.
    IntegralPosition current{k, -PieceIntegral(k, Samples[0] - X[k])};
    IntegralPosition twoBefore = current, oneBefore = current;
    for (int i = 1; i < n; ++i) {
        current = Advance(current, Samples[i]);
        Values[i] = CheckFinite(current.NodeIntegral + PieceIntegral(current.Piece, Samples[i] - X[current.Piece]));
        if (i >= 2 && i <= n - 2) {
            const double y0 = Values[i - 2], y1 = Values[i - 1], y2 = Values[i];
            if (y0 > y1 && y2 >= y1)
                IntMinima.push_back(RefineIntegralTurn(twoBefore, Samples[i - 2], Samples[i], true));
            else if (y0 < y1 && y2 <= y1)
                IntMaxima.push_back(RefineIntegralTurn(twoBefore, Samples[i - 2], Samples[i], false));
        }
        twoBefore = oneBefore;
        oneBefore = current;
    }
}

void TZyIntPolynom::Integrate(const TZyCustomRealVector& X, TZyCustomRealVector& Y) {
    TZyRealArray values;
    Integrate(VectorValues(&X), values);
    for (std::size_t i = 0; i < values.size(); ++i) Y.SetValue(static_cast<int>(i), values[i]);
}

// The integral turns where the curve, its derivative, changes sign between the samples around
// the turn: halving that bracket keeps the crossing inside it, whatever the shape of the pieces.
TZyRealPos TZyIntPolynom::RefineIntegralTurn(IntegralPosition from, double left, double right, bool minimum) const {
    for (int n = 0; n < kTurnSearchSteps; ++n) {
        const double middle = (left + right) / 2.0;
        const IntegralPosition p = Advance(from, middle);
        const double t = middle - X[p.Piece];
        const double curve = ((D[p.Piece] * t + C[p.Piece]) * t + B[p.Piece]) * t + A[p.Piece];
        const bool beforeTurn = minimum ? curve < 0.0 : curve > 0.0;
        (beforeTurn ? left : right) = middle;
    }
    const double x = (left + right) / 2.0;
    const IntegralPosition p = Advance(from, x);
    return {x, p.NodeIntegral + PieceIntegral(p.Piece, x - X[p.Piece])};
}
