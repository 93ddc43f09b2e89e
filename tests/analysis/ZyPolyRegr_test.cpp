/*
 * Checks PolynomRegression and PolynomRegressionWithWeight, which fit a polynomial of the
 * caller-set Order into the caller-sized Coeffs. They also fill the averages, variances, R2,
 * ChiSquare and QRel, together with the CholeskyDecompose and CholeskySolve pair whose error
 * messages the fits also raise. Only points whose x lies in the closed range [start, stop] and
 * that have both an x and a y count. Results are compared with reference cases under per-case
 * tolerances, with closed forms, with repeated points standing in for weights, and with certified
 * NIST coefficients. Each refusal is checked by its exception type or message.
 */
#include "analysis/ZyPolyRegr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "tests/analysis/lsq_reference.h"
#include "tests/analysis/nist_reference.h"

namespace {

using Vec = std::vector<double>;
// Bounds of plus and minus 1e300 take in every finite test point.
constexpr double kAll = 1e300;

// Coeffs must hold Order + 1 entries before the call, as RefusesBadInput shows, so the helper
// sizes it; passing a weight vector selects the weighted routine.
TZyPolynomRegessionResults Fit(int order, const Vec& x, const Vec& y, const Vec* w = nullptr, double start = -kAll,
                               double stop = kAll) {
    TZyPolynomRegessionResults r;
    r.Order = order;
    r.Coeffs.assign(static_cast<std::size_t>(order) + 1, 0.0);
    if (w) PolynomRegressionWithWeight(start, stop, x, y, *w, r);
    else PolynomRegression(start, stop, x, y, r);
    return r;
}

// Flattening into one map lets two fits be compared with a single EXPECT_EQ and lets reference
// fields be looked up by name, with coefficients as Coeff0, Coeff1 and so on.
std::map<std::string, double> Fields(const TZyPolynomRegessionResults& r) {
    std::map<std::string, double> f = {{"AverageX", r.AverageX},
                                       {"AverageY", r.AverageY},
                                       {"VarianceX", r.VarianceX},
                                       {"VarianceY", r.VarianceY},
                                       {"R2", r.R2},
                                       {"QRel", r.QRel},
                                       {"ChiSquare", r.ChiSquare}};
    for (std::size_t i = 0; i < r.Coeffs.size(); ++i) f["Coeff" + std::to_string(i)] = r.Coeffs[i];
    return f;
}

// Returns the message of any Exception, or "(no error)", so a missing throw shows up as a wrong
// string rather than an escaping exception.
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

TEST(PolynomRegressionTest, MatchesTheNumPyAndExactReferences) {
    // Worst relative error allowed per case; 0 marks a case whose normal matrix is too ill-conditioned
    // to factorise. Normal equations square the condition number: an exact quintic on 0..20 keeps
    // about six digits, a quadratic on x near 1000 about six.
    const std::map<std::string, double> tolerance = {
        {"poly3-random", 1e-12},       {"poly3-random-window", 1e-12},       {"poly2-weighted", 1e-12},
        {"quintic-exact", 2e-6},       {"quintic-small-coefficients", 2e-9}, {"quintic-noisy", 5e-9},
        {"quadratic-near-1000", 5e-6}, {"quintic-near-1000", 0.0},
    };
    int checked = 0;
    for (const auto& c : LoadLsqReference()) {
        // rfind from position 0 is a prefix test: only cases whose routine begins with Polynom are
        // taken.
        if (c.Routine.rfind("Polynom", 0) != 0) continue;
        // Together with the count at the end, this keeps the tolerance map and the reference file
        // in step both ways.
        ASSERT_TRUE(tolerance.count(c.Name)) << "no tolerance for " << c.Name;
        ++checked;
        const Vec* w = c.Routine == "PolynomRegressionWithWeight" ? &c.W : nullptr;
        // A zero tolerance means the fit must refuse with the Cholesky error instead of returning.
        if (tolerance.at(c.Name) == 0.0) {
            EXPECT_EQ(MessageOf([&] { Fit(c.Order, c.X, c.Y, w, c.Start, c.Stop); }),
                      "Cholesky Decomposition ([i,i]): Matrix is not positive definite!")
                << c.Name;
            continue;
        }
        const auto fields = Fields(Fit(c.Order, c.X, c.Y, w, c.Start, c.Stop));
        for (const auto& [field, expected] : c.Expected)
            EXPECT_LE(LsqRelativeError(field, fields.at(field), expected, c.Expected), tolerance.at(c.Name))
                << c.Name << " " << field << ": " << fields.at(field) << " vs " << expected;
    }
    EXPECT_EQ(checked, static_cast<int>(tolerance.size()));
}

TEST(PolynomRegressionTest, ClosedForms) {
    // A straight line through three points.
    auto r = Fit(1, {0, 1, 2}, {1, 3, 5});
    EXPECT_NEAR(r.Coeffs[0], 1.0, 1e-14);
    EXPECT_NEAR(r.Coeffs[1], 2.0, 1e-14);
    EXPECT_NEAR(r.ChiSquare, 0.0, 1e-28);
    EXPECT_NEAR(r.R2, 1.0, 1e-15);
    EXPECT_NEAR(r.QRel, 0.0, 1e-14);
    // Variances divide by n - 1. The deviations of x from 1 give (1 + 0 + 1) / 2 = 1, and those of
    // y from 3 give (4 + 0 + 4) / 2 = 4.
    EXPECT_EQ(r.VarianceX, 1.0);
    EXPECT_EQ(r.VarianceY, 4.0);

    // Degree 0 is the weighted mean; negative weights count by their magnitude.
    const Vec w = {1, -3};
    r = Fit(0, {5, 7}, {2, 6}, &w);
    // With weights 1 and 3 the mean is (1*2 + 3*6) / 4 = 5. ChiSquare 1*(2-5)^2 + 3*(6-5)^2 = 12
    // is divided by the weight sum minus the degree, 4 - 0. AverageX is weighted too: (5 + 21) /
    // 4.
    EXPECT_EQ(r.Coeffs[0], 5.0);
    EXPECT_EQ(r.ChiSquare, 1 * 9.0 + 3 * 1.0);
    EXPECT_EQ(r.QRel, std::sqrt(12.0 / 4.0));
    EXPECT_EQ(r.AverageX, 6.5);

    // N + 1 points: the polynomial interpolates them; QRel = sqrt(ChiSquare / 1).
    r = Fit(2, {-1, 0, 2}, {4, 1, 7});  // 1 - x + 2x^2
    EXPECT_NEAR(r.Coeffs[0], 1.0, 1e-14);
    EXPECT_NEAR(r.Coeffs[1], -1.0, 1e-14);
    EXPECT_NEAR(r.Coeffs[2], 2.0, 1e-14);
    // Three points minus degree 2 leaves a divisor of 1.
    EXPECT_EQ(r.QRel, std::sqrt(r.ChiSquare));

    // Symmetric data without an odd part: the least-squares parabola of (x, x^4) on -2..2 is
    // -72/35 + 31/7 x^2 (normal equations on the even moments).
    r = Fit(2, {-2, -1, 0, 1, 2}, {16, 1, 0, 1, 16});
    EXPECT_NEAR(r.Coeffs[0], -72.0 / 35.0, 1e-14);
    EXPECT_NEAR(r.Coeffs[1], 0.0, 1e-14);
    EXPECT_NEAR(r.Coeffs[2], 31.0 / 7.0, 1e-14);
}

TEST(PolynomRegressionTest, WeightsActAsRepeatedPointsAndTheirSumCounts) {
    const Vec x = {0.5, 1.0, 2.5, 3.0, 4.5, 5.0}, y = {1.0, 0.5, 2.0, 4.5, 3.0, 6.0}, w = {2, -1, 0, 3, 1, 1};
    // Each point is repeated |w| times: the zero-weight point vanishes and the point with weight
    // -1 appears once.
    Vec rx, ry;
    for (std::size_t i = 0; i < x.size(); ++i)
        for (int k = 0; k < std::abs(static_cast<int>(w[i])); ++k) {
            rx.push_back(x[i]);
            ry.push_back(y[i]);
        }
    const auto weighted = Fields(Fit(3, x, y, &w)), repeated = Fields(Fit(3, rx, ry));
    for (const auto& [field, value] : repeated)
        EXPECT_LE(LsqRelativeError(field, weighted.at(field), value, repeated), 1e-12) << field;

    // Five points of weight 0.5: the weight sum 2.5 counts as 2, too few for a parabola.
    const Vec half(5, 0.5);
    EXPECT_EQ(MessageOf([&] { Fit(2, {1, 2, 3, 4, 5}, {1, 4, 9, 16, 25}, &half); }), "Not enough data!");
}

TEST(PolynomRegressionTest, UsesOnlyPointsInTheClosedRangeOfTheShortestInputs) {
    const auto inside = Fit(2, {1, 2, 3, 4}, {2, 3, 5, 4});
    // x has seven entries and y six, so 3.5 has no partner and drops out. The values -5 and 50
    // fall outside [1, 4], taking 99 and -99 with them, so exactly the inside fit remains.
    const auto all = Fit(2, {-5, 1, 2, 3, 4, 50, 3.5}, {99, 2, 3, 5, 4, -99}, nullptr, 1.0, 4.0);
    EXPECT_EQ(Fields(all), Fields(inside));
}

TEST(PolynomRegressionTest, RefusesBadInput) {
    EXPECT_EQ(MessageOf([] { Fit(2, {1, 2}, {1, 2}); }), "Not enough data!");
    EXPECT_EQ(MessageOf([] { Fit(0, {}, {}); }), "Not enough data!");
    const Vec zeros(4, 0.0);
    // Weights that are all 0 sum to 0, so no point counts.
    EXPECT_EQ(MessageOf([&] { Fit(1, {1, 2, 3, 4}, {1, 2, 3, 4}, &zeros); }), "Not enough data!");

    TZyPolynomRegessionResults r;
    r.Order = 2;
    r.Coeffs = {7.0, 7.0};  // one short
    EXPECT_THROW(PolynomRegression(-kAll, kAll, Vec{1, 2, 3}, Vec{1, 2, 3}, r), ERangeError);
    // The ERangeError comes before Coeffs is written.
    EXPECT_EQ(r.Coeffs, (Vec{7.0, 7.0}));
    r.Order = -1;
    r.Coeffs = {};
    EXPECT_THROW(PolynomRegression(-kAll, kAll, Vec{1, 2, 3}, Vec{1, 2, 3}, r), ERangeError);

    // All x at 0: the normal matrix is singular; Coeffs is left holding the right-hand side.
    TZyPolynomRegessionResults singular;
    singular.Order = 1;
    singular.Coeffs = {0, 0};
    EXPECT_EQ(MessageOf([&] {
                  PolynomRegression(-kAll, kAll, Vec{0, 0, 0}, Vec{1, 2, 4}, singular);
              }),
              "Cholesky Decomposition ([i,i]): Matrix is not positive definite!");
    // These are the sums of y, 1 + 2 + 4 = 7, and of x*y, which is 0.
    EXPECT_EQ(singular.Coeffs, (Vec{7, 0}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(Fit(1, {1, nan, 3}, {1, 2, 3}), EInvalidOp);
    EXPECT_THROW(Fit(1, {1, 2, 3}, {1, nan, 3}), EInvalidOp);
    // Degree 5 needs sums of x to the tenth power, which for 1e70 exceed the double range.
    EXPECT_THROW(Fit(5, {1e70, 2e70, 3e70, 4e70, 5e70, 6e70}, {1, 2, 3, 4, 5, 7}), EOverflow);  // x^10
}

TEST(PolynomRegressionTest, ConstantYGivesTheConstantPolynomial) {
    struct Case {
        std::string name;
        int order;
        Vec x, y;
    };
    // Exact equality is demanded: constant y must yield y[0] itself and zero higher coefficients.
    // There is no Cholesky refusal even for all-equal x, which on its own makes the normal matrix
    // singular. R2 is CZyUndefined because VarianceY is 0.
    const Case cases[] = {
        {"rounding mean", 3, {0.1, 0.2, 0.7, 1.5}, {0.1, 0.1, 0.1, 0.1}},
        {"singular x", 2, {3, 3, 3}, {-2.5, -2.5, -2.5}},
        {"one point", 0, {4}, {9}},
    };
    for (const auto& c : cases) {
        TZyPolynomRegessionResults r;
        ASSERT_NO_THROW(r = Fit(c.order, c.x, c.y)) << c.name;
        Vec expected(static_cast<std::size_t>(c.order) + 1, 0.0);
        expected[0] = c.y[0];
        EXPECT_EQ(r.Coeffs, expected) << c.name;
        EXPECT_EQ(r.ChiSquare, 0.0) << c.name;
        EXPECT_EQ(r.QRel, 0.0) << c.name;
        EXPECT_EQ(r.AverageY, c.y[0]) << c.name;
        EXPECT_EQ(r.VarianceY, 0.0) << c.name;
        EXPECT_EQ(r.R2, CZyUndefined) << c.name;
    }
    // A point of zero weight does not count against constancy.
    const Vec w = {1, 0, 1, 1};
    const auto r = Fit(1, {0, 1, 2, 3}, {4, 100, 4, 4}, &w);
    // The weight-0 point at y = 100 is ignored, so y counts as the constant 4.
    EXPECT_EQ(r.Coeffs, (Vec{4, 0}));
}

TEST(CholeskyTest, FactorisesAndSolvesInPlace) {
    // A = U^T U with U = [[2, 1, -1], [0, 3, 2], [0, 0, 1]].
    TZyRealMatrix a = {{4, 2, -2}, {2, 10, 5}, {-2, 5, 6}};
    // The factor U fills the diagonal and the upper triangle; for example, [1][1] = 1*1 + 3*3 = 10
    // and [1][2] = 1*(-1) + 3*2 = 5.
    CholeskyDecompose(a);
    const TZyRealMatrix expected = {{2, 1, -1}, {2, 3, 2}, {-2, 5, 1}};  // strict lower triangle untouched
    EXPECT_EQ(a, expected);
    TZyRealArray b = {2, 37, 26};  // A * (1, 2, 3)
    CholeskySolve(a, b, 2);
    EXPECT_DOUBLE_EQ(b[0], 1.0);
    EXPECT_DOUBLE_EQ(b[1], 2.0);
    EXPECT_DOUBLE_EQ(b[2], 3.0);
    TZyRealArray shortB = {1, 2};
    // With the same last argument 2, a b of two entries is too short and raises ERangeError.
    EXPECT_THROW(CholeskySolve(a, shortB, 2), ERangeError);
}

TEST(CholeskyTest, ReportsMatricesItCannotFactorise) {
    struct Case {
        TZyRealMatrix a;
        std::string message;
    };
    // Ragged, non-square or empty input is refused as not square. A first pivot of 0 or below
    // names [0,0], while a later one that fails, such as 4 - 2*2 = 0 in [[1, 2], [2, 4]], gives
    // the literal [i,i].
    const Case cases[] = {
        {{{1, 0}, {0, 1}, {0, 0}}, "Cholesky Decomposition: Matrix is not square!"},
        {{{1, 0}, {0}}, "Cholesky Decomposition: Matrix is not square!"},
        {{}, "Cholesky Decomposition: Matrix is not square!"},
        {{{0, 1}, {1, 2}}, "Cholesky Decomposition ([0,0]): Matrix is not positive definite!"},
        {{{-1}}, "Cholesky Decomposition ([0,0]): Matrix is not positive definite!"},
        {{{1, 2}, {2, 4}}, "Cholesky Decomposition ([i,i]): Matrix is not positive definite!"},
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, "Cholesky Decomposition ([i,i]): Matrix is not positive definite!"},
    };
    for (const auto& c : cases) {
        TZyRealMatrix a = c.a;
        EXPECT_EQ(MessageOf([&] { CholeskyDecompose(a); }), c.message);
    }
}

}  // namespace

namespace {

std::unique_ptr<TZyRealVector> MakeVector(const Vec& values) {
    // Made with a null owner and freed by the unique_ptr.
    auto v = std::make_unique<TZyRealVector>(nullptr);
    for (double value : values) v->Add(value);
    return v;
}

TEST(PolynomRegressionTest, DataVectorsGiveTheSameFitsAsArrays) {
    // x has one more entry than y, and 9.0 lies outside [-1, 5]. The weights include negative and
    // fractional ones, and the vector and array overloads must agree exactly, field for field.
    const Vec x = {-1.0, 0.5, 1.5, 2.0, 3.25, 4.0, 9.0}, y = {3.0, 1.0, 2.75, 2.5, 4.0, 5.25},
              w = {2, 1, -2, 0.5, 1, 3, 1};
    const auto vx = MakeVector(x), vy = MakeVector(y), vw = MakeVector(w);
    TZyPolynomRegessionResults fromVectors, fromArrays;
    fromVectors.Order = fromArrays.Order = 2;
    fromVectors.Coeffs.assign(3, 0.0);
    fromArrays.Coeffs.assign(3, 0.0);
    PolynomRegression(-1.0, 5.0, *vx, *vy, fromVectors);
    PolynomRegression(-1.0, 5.0, x, y, fromArrays);
    EXPECT_EQ(Fields(fromVectors), Fields(fromArrays));
    // The result structs are reused, and Coeffs is still sized for degree 2.
    PolynomRegressionWithWeight(-1.0, 5.0, *vx, *vy, *vw, fromVectors);
    PolynomRegressionWithWeight(-1.0, 5.0, x, y, w, fromArrays);
    EXPECT_EQ(Fields(fromVectors), Fields(fromArrays));
}

}  // namespace

namespace {

// The NIST StRD polynomial sets: the fewest correct digits over all coefficients. Filip may be
// refused with the Cholesky error instead (its normal matrix is numerically singular in doubles).
TEST(PolynomRegressionTest, ReachesTheCertifiedCoefficientsOfTheNistSets) {
    struct Case {
        const char* name;
        double digits;
        bool mayRefuse;
    };
    const Case cases[] = {
        {"Wampler1", 9, false}, {"Wampler2", 9, false}, {"Wampler3", 9, false}, {"Wampler4", 9, false},
        {"Wampler5", 9, false}, {"Pontius", 12, false}, {"Filip", 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NistDataSet set = LoadNistLinear(c.name);
        ASSERT_GE(set.Certified.size(), 3u);
        ASSERT_GE(set.X.size(), set.Certified.size());
        // The number of certified coefficients fixes the degree: n coefficients mean degree n - 1.
        const int order = static_cast<int>(set.Certified.size()) - 1;
        TZyPolynomRegessionResults r;
        r.Order = order;
        r.Coeffs.assign(set.Certified.size(), 0.0);
        try {
            PolynomRegression(-kAll, kAll, set.X, set.Y, r);
        } catch (const EMathError& e) {
            EXPECT_TRUE(c.mayRefuse) << e.Message();
            EXPECT_EQ(e.Message(), "Cholesky Decomposition ([i,i]): Matrix is not positive definite!");
            continue;
        }
        // LogRelativeError gives the number of correct digits, so each coefficient must reach the
        // case's minimum.
        for (std::size_t i = 0; i < set.Certified.size(); ++i)
            EXPECT_GE(LogRelativeError(r.Coeffs[i], set.Certified[i]), c.digits) << "B" << i;
    }
}

}  // namespace
