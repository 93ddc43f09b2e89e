#include "analysis/ZyInterpol.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "analysis/ZyAkima.h"
#include "analysis/ZyApproxSpline.h"
#include "core/ZyVector.h"
#include "platform/rtl/exceptions.h"

namespace {

// p(x) = a + b·x + c·x² + d·x³ and its derivatives and antiderivative, as closed forms.
struct Cubic {
    double a = 0, b = 0, c = 0, d = 0;
    double Value(double x) const { return a + b * x + c * x * x + d * x * x * x; }
    double Slope(double x) const { return b + 2 * c * x + 3 * d * x * x; }
    double Curvature(double x) const { return 2 * c + 6 * d * x; }
    double Antiderivative(double x) const { return a * x + b * x * x / 2 + c * x * x * x / 3 + d * x * x * x * x / 4; }
};

// A curve whose every piece, the extension piece included, is p re-expanded at its left node:
// the pieces together are p itself.
void SetCubic(TZyIntPolynom& curve, const Cubic& p, const std::vector<double>& nodes, double extension) {
    curve.Count = static_cast<int>(nodes.size());
    curve.LastIndex = 0;
    curve.X = nodes;
    curve.X.push_back(extension);
    curve.A.clear(), curve.B.clear(), curve.C.clear(), curve.D.clear();
    for (double x : curve.X) {
        curve.A.push_back(p.Value(x));
        curve.B.push_back(p.Slope(x));
        curve.C.push_back(p.Curvature(x) / 2);
        curve.D.push_back(p.d);
    }
}

// Hermite pieces through the values A with the node slopes B on the nodes 0, 1, 2, ...
void SetHermite(TZyIntPolynom& curve, const std::vector<double>& values, const std::vector<double>& slopes) {
    const int n = static_cast<int>(values.size());
    curve.Count = n;
    curve.LastIndex = 0;
    curve.X.assign(n + 1, 0.0);
    curve.A = values;
    curve.B = slopes;
    curve.A.push_back(values.back());
    curve.B.push_back(slopes.back());
    curve.C.assign(n + 1, 0.0);
    curve.D.assign(n + 1, 0.0);
    for (int k = 0; k <= n; ++k) curve.X[k] = k;
    for (int k = 0; k + 1 < n; ++k) {
        const double s = values[k + 1] - values[k];
        curve.C[k] = 3 * s - 2 * slopes[k] - slopes[k + 1];
        curve.D[k] = slopes[k] + slopes[k + 1] - 2 * s;
    }
}

const Cubic kXCubedMinus3X{0, -3, 0, 1};  // maximum (-1, 2), minimum (1, -2), inflection at 0

TEST(ZyIntPolynomTest, FindIndexWalksBothWaysAndGivesNodesToTheRightPiece) {
    TZyIntPolynom curve;
    SetCubic(curve, kXCubedMinus3X, {0, 1, 2}, 3);
    struct Case {
        double x;
        int piece;
    };
    const Case walk[] = {{1.0, 1}, {-5.0, 0}, {0.0, 0}, {1.5, 1}, {2.0, 2}, {2.5, 2}, {10.0, 3}, {0.5, 0}, {3.0, 3}};
    for (const auto& c : walk) {
        EXPECT_EQ(curve.FindIndex(c.x), c.piece) << c.x;
        EXPECT_EQ(curve.LastIndex, c.piece) << c.x;
    }
}

TEST(ZyIntPolynomTest, FindIndexAfterLongJumpsMatchesAStepByStepWalk) {
    TZyIntPolynom curve;
    const int n = 1000;
    TZyRealArray nodes;
    for (int k = 0; k < n; ++k) nodes.push_back(k * 0.5 + (k % 3) * 0.1);
    SetCubic(curve, kXCubedMinus3X, nodes, nodes.back() + 1.0);
    // The piece is the last i in 0..Count with i = 0 or X[i] <= x, wherever the lookup starts.
    const auto expected = [&](double x) {
        int i = 0;
        while (i < n && curve.X[i + 1] <= x) ++i;
        return i;
    };
    std::uint32_t seed = 12345;
    for (int lookup = 0; lookup < 2000; ++lookup) {
        seed = seed * 1664525u + 1013904223u;
        const double x = -3.0 + (seed >> 8) * (510.0 / (1u << 24));  // beyond both ends too
        const double atNode = curve.X[seed % (n + 1)];
        for (double probe : {x, atNode}) ASSERT_EQ(curve.FindIndex(probe), expected(probe)) << probe;
    }
}

TEST(ZyIntPolynomTest, EvaluatesTheCubicItHoldsEverywhere) {
    TZyIntPolynom curve;
    const Cubic p{0.5, -1.25, 0.75, 0.2};
    SetCubic(curve, p, {-2, -0.5, 0, 1.25, 3}, 4);
    for (double x = -4; x <= 6; x += 0.37) {
        EXPECT_NEAR(curve.Interpolate(x), p.Value(x), 1e-12 * (1 + std::abs(p.Value(x)))) << x;
        EXPECT_NEAR(curve.Slope(x), p.Slope(x), 1e-12 * (1 + std::abs(p.Slope(x)))) << x;
        EXPECT_NEAR(curve.Curvature(x), p.Curvature(x), 1e-12 * (1 + std::abs(p.Curvature(x)))) << x;
    }
}

TEST(ZyIntPolynomTest, EmptyCurveAnswersZeroAndFindsNothing) {
    TZyIntPolynom curve;  // never calculated: no arrays at all
    curve.LastIndex = 5;  // stale from an earlier curve
    EXPECT_EQ(curve.Interpolate(1.0), 0.0);
    EXPECT_EQ(curve.Slope(1.0), 0.0);
    EXPECT_EQ(curve.Curvature(1.0), 0.0);
    EXPECT_EQ(curve.FindIndex(1.0), 0);
    curve.FindExtrema();
    curve.FindDiffExtrema();
    TZyRealArray values{9, 9};
    const double samples[] = {0.0, 1.0, 2.0};
    curve.Integrate(samples, values);
    EXPECT_EQ(values, (TZyRealArray{0, 0, 0}));
    EXPECT_TRUE(curve.Minima.empty() && curve.Maxima.empty() && curve.SlopeMinima.empty() &&
                curve.SlopeMaxima.empty() && curve.IntMinima.empty() && curve.IntMaxima.empty());
}

TEST(ZyIntPolynomTest, OverflowingEvaluationRaises) {
    TZyIntPolynom curve;
    SetCubic(curve, {0, 0, 0, 1e300}, {0, 1, 2}, 3);
    EXPECT_THROW(curve.Interpolate(1e10), EOverflow);
    EXPECT_THROW(curve.Slope(std::nan("")), EInvalidOp);
}

TEST(ZyIntPolynomTest, ExtremaOfOnePieceCubic) {
    TZyIntPolynom curve;
    // y = x³ - 3x as one piece over [-2, 2]: A = -2, B = 9, C = -6, D = 1 at the node -2.
    curve.Count = 2;
    curve.X = {-2, 2, 2};
    curve.A = {-2, 2, 2};
    curve.B = {9, 9, 9};
    curve.C = {-6, 6, 6};
    curve.D = {1, 1, 1};
    curve.FindExtrema();
    EXPECT_EQ(curve.Maxima, (TZyRealPosArray{{-1, 2}}));
    EXPECT_EQ(curve.Minima, (TZyRealPosArray{{1, -2}}));
}

TEST(ZyIntPolynomTest, ExtremumOnANodeBelongsToThePieceOnItsRight) {
    TZyIntPolynom curve;
    // The maximum at -1 is node 1: piece 0 ends there and must not report it a second time.
    SetCubic(curve, kXCubedMinus3X, {-3, -1, 0.5, 3}, 4);
    curve.FindExtrema();
    EXPECT_EQ(curve.Maxima, (TZyRealPosArray{{-1, 2}}));
    EXPECT_EQ(curve.Minima, (TZyRealPosArray{{1, -2}}));
}

TEST(ZyIntPolynomTest, ExtremaNeedACubicTermAndSurviveAFaultyPiece) {
    TZyIntPolynom curve;
    // Piece 0: y = (x - 0.5)², a parabola with its vertex inside and no cubic term: none.
    // Piece 1: C² overflows: dropped silently. Piece 2: t³ - 0.75·t, a minimum at t = 0.5.
    curve.Count = 4;
    curve.X = {0, 1, 2, 3, 4};
    curve.A = {0.25, 0.25, 0, 0, 0};
    curve.B = {-1, 1, -0.75, 0, 0};
    curve.C = {1, 1e200, 0, 0, 0};
    curve.D = {0, 1, 1, 0, 0};
    EXPECT_NO_THROW(curve.FindExtrema());
    EXPECT_TRUE(curve.Maxima.empty());
    EXPECT_EQ(curve.Minima, (TZyRealPosArray{{2.5, -0.25}}));
}
TEST(ZyIntPolynomTest, ExtremaOfAPieceWithATinyCubicTermAreExact) {
    // The piece over [5, 6] is nearly the parabola ±(t² - 0.476·t), vertex at t = 0.238; the
    // cubic term moves it by less than 1e-16. Subtracting the square root from C lost most digits
    // (5.296 for the first case); a subnormal D made the far root overflow and drop the piece.
    struct Case {
        double d, sign;
    };
    const Case cases[] = {{5e-16, 1}, {-5e-16, -1}, {3e-14, 1}, {1e-30, 1}, {1e-310, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        TZyIntPolynom curve;
        curve.Count = 2;
        curve.X = {5, 6, 6};
        curve.A = {0, 0, 0};
        curve.B = {-0.476 * c.sign, 0, 0};
        curve.C = {c.sign, 0, 0};
        curve.D = {c.d, 0, 0};
        curve.FindExtrema();
        const TZyRealPosArray& found = c.sign > 0 ? curve.Minima : curve.Maxima;
        const TZyRealPosArray& other = c.sign > 0 ? curve.Maxima : curve.Minima;
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(other.empty());
        // The cubic term's own shift of the vertex: 3·D·t²/(2·C) to first order.
        const double t = 0.238 - 3 * c.d * 0.238 * 0.238 / (2 * c.sign);
        EXPECT_NEAR(found[0].X, 5 + t, 2e-15);
        EXPECT_NEAR(found[0].Y, c.sign * (t * t - 0.476 * t) + c.d * t * t * t, 1e-16);
    }
}

TEST(ZyIntPolynomTest, SlopeExtremaAtTurningNodeSlopes) {
    TZyIntPolynom curve;
    // Node slopes 3, 1, 2, 0, 4 with quadratic pieces: the slope is piecewise linear and turns at
    // the nodes themselves, which are reported as no piece has an inflection point.
    SetHermite(curve, {0, 2, 3.5, 4.5, 6.5}, {3, 1, 2, 0, 4});
    curve.FindDiffExtrema();
    EXPECT_EQ(curve.SlopeMinima, (TZyRealPosArray{{1, 1}, {3, 0}}));
    EXPECT_EQ(curve.SlopeMaxima, (TZyRealPosArray{{2, 2}}));

    // Cubic pieces: of the two inflection points next to node 1 the lower slope wins, here the
    // one of piece 0 at x = 7/12 with slope -13/12.
    SetHermite(curve, {0, 0, 0, 0, 0}, {3, 1, 2, 0, 4});
    curve.FindDiffExtrema();
    ASSERT_EQ(curve.SlopeMinima.size(), 2u);
    EXPECT_NEAR(curve.SlopeMinima[0].X, 7.0 / 12, 1e-15);
    EXPECT_NEAR(curve.SlopeMinima[0].Y, -13.0 / 12, 1e-15);
    EXPECT_EQ(curve.SlopeMaxima.size(), 1u);

    // Equal candidates go to the piece right of the node.
    SetCubic(curve, kXCubedMinus3X, {-2, -1, 0.5, 1, 2}, 3);
    curve.FindDiffExtrema();
    EXPECT_EQ(curve.SlopeMinima, (TZyRealPosArray{{0, -3}}));
    EXPECT_TRUE(curve.SlopeMaxima.empty());
}

TEST(ZyIntPolynomTest, SlopeExtremaSkipANodeWhoseEvaluationFaults) {
    TZyIntPolynom curve;
    SetHermite(curve, {0, 2, 3.5, 4.5, 6.5}, {3, 1, 2, 0, 4});
    curve.C[0] = 1e300;  // the inflection of piece 0 overflows: node 1 is dropped
    curve.D[0] = 1e-300;
    EXPECT_NO_THROW(curve.FindDiffExtrema());
    EXPECT_EQ(curve.SlopeMinima, (TZyRealPosArray{{3, 0}}));
    EXPECT_EQ(curve.SlopeMaxima, (TZyRealPosArray{{2, 2}}));
}

TEST(ZyIntPolynomTest, RunningIntegralIsExactFromTheFirstSample) {
    TZyIntPolynom curve;
    const Cubic p{0.5, -1.25, 0.75, 0.2};
    SetCubic(curve, p, {-2, -0.5, 0, 1.25, 3}, 4);
    struct Case {
        double first, step;
        int count;
    };
    // From a node, between nodes, from left of the first node, and running past the extension node.
    const Case cases[] = {{-2, 0.1, 50}, {-1.7, 0.13, 40}, {-3.1, 0.25, 30}, {2.2, 0.2, 20}};
    for (const auto& c : cases) {
        std::vector<double> samples;
        for (int i = 0; i < c.count; ++i) samples.push_back(c.first + i * c.step);
        TZyRealArray values;
        curve.Integrate(samples, values);
        ASSERT_EQ(values.size(), samples.size());
        EXPECT_EQ(values[0], 0.0);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double expected = p.Antiderivative(samples[i]) - p.Antiderivative(samples[0]);
            EXPECT_NEAR(values[i], expected, 1e-12 * (1 + std::abs(expected))) << c.first << " " << samples[i];
        }
    }
}

TEST(ZyIntPolynomTest, ConstantCurveIntegratesToTheDistance) {
    TZyIntPolynom curve;
    SetCubic(curve, {1, 0, 0, 0}, {0, 1, 2}, 3);
    const double samples[] = {0, 0.25, 1, 1.5, 2, 2.75};
    TZyRealArray values;
    curve.Integrate(samples, values);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_DOUBLE_EQ(values[i], samples[i]) << i;
    EXPECT_TRUE(curve.IntMinima.empty() && curve.IntMaxima.empty());
}

TEST(ZyIntPolynomTest, TurningPointsOfTheIntegralSitAtTheRootsOfTheCurve) {
    TZyIntPolynom curve;
    // y = x² - 1: the integral F(s) = s³/3 - s turns at -1 (maximum) and 1 (minimum). The samples
    // start between nodes, so the reported values must count from the first sample.
    const Cubic p{-1, 0, 1, 0};
    SetCubic(curve, p, {-3, -1.5, 0, 1.5, 3}, 4);
    std::vector<double> samples;
    for (int i = 0; i < 57; ++i) samples.push_back(-2.75 + 0.1 * i);
    TZyRealArray values;
    curve.Integrate(samples, values);
    const double f0 = p.Antiderivative(samples[0]);
    ASSERT_EQ(curve.IntMaxima.size(), 1u);
    ASSERT_EQ(curve.IntMinima.size(), 1u);
    for (const auto& [turn, root] : {std::pair{curve.IntMaxima[0], -1.0}, std::pair{curve.IntMinima[0], 1.0}}) {
        EXPECT_NEAR(turn.X, root, 1e-9);
        EXPECT_NEAR(turn.Y, p.Antiderivative(root) - f0, 1e-13);
    }

    // One sign change between two samples: one turning point, at the root 0.33.
    SetCubic(curve, {-0.33, 1, 0, 0}, {0, 1, 2}, 3);
    samples.clear();
    for (int i = 0; i <= 10; ++i) samples.push_back(0.1 * i);
    curve.Integrate(samples, values);
    EXPECT_TRUE(curve.IntMaxima.empty());
    ASSERT_EQ(curve.IntMinima.size(), 1u);
    EXPECT_NEAR(curve.IntMinima[0].X, 0.33, 1e-9);
    EXPECT_NEAR(curve.IntMinima[0].Y, -0.33 * 0.33 / 2, 1e-15);
}

TEST(ZyIntPolynomTest, IntegrateNeedsASample) {
    TZyIntPolynom curve;
    SetCubic(curve, {1, 0, 0, 0}, {0, 1, 2}, 3);
    TZyRealArray values;
    EXPECT_THROW(curve.Integrate({}, values), ERangeError);
    const double one[] = {0.5};
    curve.Integrate(one, values);
    EXPECT_EQ(values, (TZyRealArray{0}));
}

TZyRealVector* FillVector(std::unique_ptr<TZyRealVector>& holder, const TZyRealArray& values) {
    holder = std::make_unique<TZyRealVector>(nullptr);
    for (double v : values) holder->Add(v);
    return holder.get();
}

TEST(ZyIntPolynomTest, VectorsGiveTheSameCurveAsArrays) {
    // Y and W are longer than X: only the first X.Count points count. Point 2 weighs 0.
    const TZyRealArray x{3, 0, 7, 1, 5, 2, 6}, y{1, 2, 9, 0, 4, 3, 5, 8, 8}, w{1, 2, 0, 0.5, 3, 1, 1, 4};
    std::unique_ptr<TZyRealVector> vx, vy, vw;
    FillVector(vx, x), FillVector(vy, y), FillVector(vw, w);
    const std::span<const double> ys(y.data(), x.size()), ws(w.data(), x.size());
    for (const bool weighted : {false, true}) {
        TZyAkima fromVectors, fromArrays;
        fromVectors.RecalculateCoeffs(-1e300, 1e300, vx.get(), vy.get(), weighted ? vw.get() : nullptr);
        fromArrays.RecalculateFromArrays(-1e300, 1e300, {x, ys, weighted ? std::optional(ws) : std::nullopt});
        EXPECT_EQ(fromVectors.Count, weighted ? 6 : 7);
        EXPECT_EQ(fromVectors.X, fromArrays.X);
        EXPECT_EQ(fromVectors.B, fromArrays.B);
        EXPECT_EQ(fromVectors.D, fromArrays.D);
    }
    TZyApproxSpline fromVectors, fromArrays;
    fromVectors.RecalculateCoeffs(-1e300, 1e300, vx.get(), vy.get(), vw.get());
    fromArrays.RecalculateFromArrays(-1e300, 1e300, {x, ys, ws});
    EXPECT_EQ(fromVectors.Count, 6);
    EXPECT_EQ(fromVectors.A, fromArrays.A);
    EXPECT_EQ(fromVectors.C, fromArrays.C);
    // A series without data vectors has no points.
    EXPECT_THROW(fromVectors.RecalculateCoeffs(-1e300, 1e300, nullptr, vy.get(), nullptr), EMathError);
    EXPECT_EQ(fromVectors.Count, 0);
}

class NoticeLog : public TObject {
public:
    std::vector<std::pair<int, bool>> Notices;
    void Changed(int i, bool WasDeleted) { Notices.emplace_back(i, WasDeleted); }
};

TEST(ZyIntPolynomTest, IntegrateWritesEachSampleIntoTheVector) {
    TZyIntPolynom curve;
    SetCubic(curve, {1, 0, 0, 0}, {0, 1, 2}, 3);
    std::unique_ptr<TZyRealVector> samples;
    FillVector(samples, {0.5, 1, 1.25});
    TZyLiveVector integral(nullptr);
    for (double v : {7.0, 7.0, 7.0, 7.0}) integral.Add(v);
    NoticeLog log;
    integral.ChangedList()->Add(TZyValueIChangedEvent(&log, &NoticeLog::Changed));
    curve.Integrate(*samples, integral);
    ASSERT_EQ(integral.Count(), 4);
    EXPECT_EQ(integral.GetValue(0), 0.0);
    EXPECT_EQ(integral.GetValue(1), 0.5);
    EXPECT_EQ(integral.GetValue(2), 0.75);
    EXPECT_EQ(integral.GetValue(3), 7.0);  // beyond the samples: untouched
    EXPECT_EQ(log.Notices, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}}));

    TZyRealVector none(nullptr);
    try {
        curve.Integrate(none, integral);
        FAIL();
    } catch (const ERangeError& e) {
        EXPECT_STREQ(e.what(), "i=0 index out of range");
    }
}

}  // namespace
