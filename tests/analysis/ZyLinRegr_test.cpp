#include "analysis/ZyLinRegr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "tests/analysis/lsq_reference.h"

namespace {

using Vec = std::vector<double>;
constexpr double kAll = 1e300;  // a range that holds every point
const double kNaN = std::numeric_limits<double>::quiet_NaN();

std::map<std::string, double> Fields(const TZyLinearRegessionResults& r) {
    return {{"Slope", r.Slope},
            {"DeltaSlope", r.DeltaSlope},
            {"Offset", r.Offset},
            {"DeltaOffset", r.DeltaOffset},
            {"AverageX", r.AverageX},
            {"AverageY", r.AverageY},
            {"VarianceX", r.VarianceX},
            {"VarianceY", r.VarianceY},
            {"R2", r.R2},
            {"R", r.R},
            {"ChiSquare", r.ChiSquare}};
}

void ExpectSameFields(const TZyLinearRegessionResults& a, const TZyLinearRegessionResults& b, double rtol,
                      const std::string& what) {
    const auto fa = Fields(a), fb = Fields(b);
    for (const auto& [field, value] : fa)
        EXPECT_LE(LsqRelativeError(field, value, fb.at(field), fb), rtol)
            << what << " " << field << ": " << value << " vs " << fb.at(field);
}

TZyLinearRegessionResults Fit(const std::string& routine, double start, double stop, const Vec& x, const Vec& y,
                              const Vec& w, double offset = 0.0) {
    TZyLinearRegessionResults r;
    r.Offset = offset;
    if (routine == "LinReg") LinReg(start, stop, x, y, r);
    else if (routine == "LinRegWithWeight") LinRegWithWeight(start, stop, x, y, w, r);
    else if (routine == "OfsReg") OfsReg(start, stop, x, y, r);
    else if (routine == "OfsRegWithWeight") OfsRegWithWeight(start, stop, x, y, w, r);
    else ADD_FAILURE() << "unknown routine " << routine;
    return r;
}

TEST(LinRegTest, MatchesTheNumPySciPyAndExactReferences) {
    // Worst relative error allowed per case. Data far from the origin keep most of their digits
    // because the cross product is formed about both means.
    const std::map<std::string, double> tolerance = {
        {"line-random", 1e-13},     {"line-random-window", 1e-13},   {"line-far-from-origin", 1e-9},
        {"line-weighted", 1e-13},   {"line-weighted-window", 1e-13}, {"offset", 1e-13},
        {"offset-weighted", 1e-13},
    };
    int checked = 0;
    for (const auto& c : LoadLsqReference()) {
        if (c.Routine.rfind("Polynom", 0) == 0) continue;
        ASSERT_TRUE(tolerance.count(c.Name)) << "no tolerance for " << c.Name;
        const auto fields = Fields(Fit(c.Routine, c.Start, c.Stop, c.X, c.Y, c.W, c.Offset));
        for (const auto& [field, expected] : c.Expected)
            EXPECT_LE(LsqRelativeError(field, fields.at(field), expected, c.Expected), tolerance.at(c.Name))
                << c.Name << " " << field << ": " << fields.at(field) << " vs " << expected;
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(tolerance.size()));
}

TEST(LinRegTest, ClosedForms) {
    // y = 1 + 2x exactly.
    auto r = Fit("LinReg", -kAll, kAll, {0, 1, 2, 3, 4}, {1, 3, 5, 7, 9}, {});
    EXPECT_EQ(r.Slope, 2.0);
    EXPECT_EQ(r.Offset, 1.0);
    EXPECT_EQ(r.ChiSquare, 0.0);
    EXPECT_EQ(r.DeltaSlope, 0.0);
    EXPECT_EQ(r.DeltaOffset, 0.0);
    EXPECT_EQ(r.R2, 1.0);
    EXPECT_NEAR(r.R, 1.0, 1e-15);
    EXPECT_EQ(r.VarianceX, 2.5);
    EXPECT_EQ(r.VarianceY, 10.0);

    // y = x^2 on symmetric x: no linear trend at all.
    r = Fit("LinReg", -kAll, kAll, {-2, -1, 0, 1, 2}, {4, 1, 0, 1, 4}, {});
    EXPECT_EQ(r.Slope, 0.0);
    EXPECT_EQ(r.Offset, 2.0);
    EXPECT_EQ(r.ChiSquare, 14.0);
    EXPECT_EQ(r.R, 0.0);
    EXPECT_EQ(r.R2, 0.0);
    EXPECT_DOUBLE_EQ(r.DeltaSlope, std::sqrt(14.0 / 30.0));
    EXPECT_DOUBLE_EQ(r.DeltaOffset, std::sqrt(0.2 * 14.0 / 3.0));

    // Weights (1, 2, 1), the middle one given negative: Sw = 4, mean x 1, mean y 9/4.
    r = Fit("LinRegWithWeight", -kAll, kAll, {0, 1, 2}, {1, 3, 2}, {1, -2, 1});
    EXPECT_DOUBLE_EQ(r.Slope, 0.5);
    EXPECT_DOUBLE_EQ(r.Offset, 1.75);
    EXPECT_DOUBLE_EQ(r.ChiSquare, 2.25);
    EXPECT_DOUBLE_EQ(r.VarianceX, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(r.VarianceY, 11.0 / 12.0);
    EXPECT_DOUBLE_EQ(r.R2, 2.0 / 11.0);
    EXPECT_DOUBLE_EQ(r.R, 0.5 * std::sqrt(8.0 / 11.0));
    EXPECT_DOUBLE_EQ(r.DeltaSlope, 0.75);
    EXPECT_DOUBLE_EQ(r.DeltaOffset, std::sqrt(27.0 / 32.0));

    // Through the origin: slope sum x*y / sum x^2 = 30 / 14, DeltaSlope sqrt(ChiSquare / (2 * 14)),
    // R2 against the spread of y about its mean, Syy = 26 / 3.
    r = Fit("OfsReg", -kAll, kAll, {1, 2, 3}, {2, 5, 6}, {}, 0.0);
    const double b = 30.0 / 14.0;
    const double chi = std::pow(2 - b, 2) + std::pow(5 - 2 * b, 2) + std::pow(6 - 3 * b, 2);
    EXPECT_DOUBLE_EQ(r.Slope, b);
    EXPECT_DOUBLE_EQ(r.ChiSquare, chi);
    EXPECT_DOUBLE_EQ(r.DeltaSlope, std::sqrt(chi / 28.0));
    EXPECT_DOUBLE_EQ(r.R2, 1.0 - chi / (26.0 / 3.0));
}

TEST(LinRegTest, IntegerWeightsActAsRepeatedPoints) {
    const Vec x = {0.5, 1.25, 2.0, 3.5, 4.0, 6.0};
    const Vec y = {1.0, 2.5, 2.25, 4.0, 5.5, 6.25};
    const Vec w = {1, -3, 2, 1, 0, 2};  // the zero weight drops its point
    Vec rx, ry;
    for (std::size_t i = 0; i < x.size(); ++i)
        for (int k = 0; k < std::abs(static_cast<int>(w[i])); ++k) {
            rx.push_back(x[i]);
            ry.push_back(y[i]);
        }
    ExpectSameFields(Fit("LinRegWithWeight", -kAll, kAll, x, y, w), Fit("LinReg", -kAll, kAll, rx, ry, {}), 1e-13,
                     "free intercept");
    ExpectSameFields(Fit("OfsRegWithWeight", -kAll, kAll, x, y, w, 0.75), Fit("OfsReg", -kAll, kAll, rx, ry, {}, 0.75),
                     1e-13, "fixed intercept");
}

TEST(LinRegTest, UsesOnlyPointsInTheClosedRangeOfTheShortestInputs) {
    const Vec x = {-5, 1, 2, 3, 4, 50, 7};
    const Vec y = {99, 2, 3, 5, 4, -99};  // y and w are the shortest: the point at x = 7 is never read
    const Vec w = {1, 1, 2, 1, 3, 1};
    const Vec inX = {1, 2, 3, 4}, inY = {2, 3, 5, 4}, inW = {1, 2, 1, 3};
    for (const std::string routine : {"LinReg", "LinRegWithWeight", "OfsReg", "OfsRegWithWeight"}) {
        const auto all = Fit(routine, 1.0, 7.0, x, y, w, 0.5);  // both ends inclusive
        const auto expected = Fit(routine, -kAll, kAll, inX, inY, inW, 0.5);
        ExpectSameFields(all, expected, 0.0, routine);
    }
}

TEST(LinRegTest, ResetsTheResultsAndKeepsAGivenOffset) {
    TZyLinearRegessionResults r;
    for (double* f : {&r.Slope, &r.DeltaSlope, &r.DeltaOffset, &r.AverageX, &r.R, &r.R2, &r.ChiSquare}) *f = 42.0;
    r.Offset = 1.0;
    OfsReg(-kAll, kAll, Vec{1, 2, 3}, Vec{3, 5, 7}, r);
    EXPECT_EQ(r.Offset, 1.0);
    EXPECT_EQ(r.Slope, 2.0);
    EXPECT_EQ(r.DeltaOffset, 0.0);  // not computed with a fixed intercept
    EXPECT_EQ(r.R, 0.0);
    EXPECT_EQ(r.ChiSquare, 0.0);
    EXPECT_EQ(r.DeltaSlope, 0.0);
}

TEST(LinRegTest, TooFewPointsAndDegenerateDataRaise) {
    struct Case {
        std::string routine;
        Vec x, y, w;
    };
    const Case notEnough[] = {
        {"LinReg", {}, {}, {}},
        {"LinReg", {1, 9}, {1, 2}, {}},  // one point in [0, 5]
        {"LinRegWithWeight", {1, 2, 3}, {1, 2, 4}, {0, 0, 0}},
        {"LinRegWithWeight", {1, 2, 3}, {1, 2, 4}, {}},  // the weights are the shortest input
        {"OfsReg", {7, 8}, {1, 2}, {}},
        {"OfsRegWithWeight", {1, 2}, {1, 2}, {0, -0.0}},
    };
    for (const auto& c : notEnough) {
        try {
            Fit(c.routine, 0.0, 5.0, c.x, c.y, c.w);
            ADD_FAILURE() << c.routine << " accepted too few points";
        } catch (const EMathError& e) {
            EXPECT_EQ(e.Message(), "Not enough data!") << c.routine;
        }
    }
    // All x equal: the slope is 0/0.
    EXPECT_THROW(Fit("LinReg", -kAll, kAll, {2, 2, 2}, {1, 2, 4}, {}), EInvalidOp);
    EXPECT_THROW(Fit("OfsReg", -kAll, kAll, {0, 0}, {1, 2}, {}, 0.0), EInvalidOp);
    // NaN in the data is an invalid operation, an overflowing sum an overflow.
    EXPECT_THROW(Fit("LinReg", -kAll, kAll, {1, kNaN, 3}, {1, 2, 4}, {}), EInvalidOp);
    EXPECT_THROW(Fit("LinRegWithWeight", -kAll, kAll, {1, 2, 3}, {1, kNaN, 4}, {1, 1, 1}), EInvalidOp);
    EXPECT_THROW(Fit("LinReg", -kAll, kAll, {1, 2, 3}, {1e308, 1e308, 4}, {}), EOverflow);
}

// Constant y: the exact line with zero spread; the correlation figures, which divide by the spread
// of y, are undefined; nothing raises.
TEST(LinRegTest, ConstantYGivesTheExactLineAndUndefinedCorrelation) {
    // 0.1 three times sums to a mean one ulp off; the line must still be y = 0.1 exactly.
    for (const std::string routine : {"LinReg", "LinRegWithWeight"}) {
        const auto r = Fit(routine, -kAll, kAll, {0.1, 0.2, 0.7}, {0.1, 0.1, 0.1}, {1, 2, 1});
        EXPECT_EQ(r.Slope, 0.0) << routine;
        EXPECT_EQ(r.Offset, 0.1) << routine;
        EXPECT_EQ(r.AverageY, 0.1) << routine;
        EXPECT_EQ(r.ChiSquare, 0.0) << routine;
        EXPECT_EQ(r.VarianceY, 0.0) << routine;
        EXPECT_EQ(r.R, CZyUndefined) << routine;
        EXPECT_EQ(r.R2, CZyUndefined) << routine;
        EXPECT_EQ(r.DeltaSlope, 0.0) << routine;  // a perfect fit that was computed
        EXPECT_EQ(r.DeltaOffset, 0.0) << routine;
    }
    // A zero weight does not break constancy.
    auto r = Fit("LinRegWithWeight", -kAll, kAll, {0, 1, 2}, {3, 8, 3}, {1, 0, 1});
    EXPECT_EQ(r.Slope, 0.0);
    EXPECT_EQ(r.Offset, 3.0);
    EXPECT_EQ(r.DeltaSlope, CZyUndefined);  // Sw - 2 = 0 degrees of freedom
    // With every x equal too, the constant is still the answer.
    r = Fit("LinReg", -kAll, kAll, {2, 2, 2}, {5, 5, 5}, {});
    EXPECT_EQ(r.Slope, 0.0);
    EXPECT_EQ(r.Offset, 5.0);
    EXPECT_EQ(r.DeltaSlope, CZyUndefined);
    EXPECT_EQ(r.DeltaOffset, CZyUndefined);

    // Through a fixed intercept the line is the ordinary fit; only R2 is undefined.
    for (const std::string routine : {"OfsReg", "OfsRegWithWeight"}) {
        r = Fit(routine, -kAll, kAll, {1, 2, 3}, {4, 4, 4}, {1, 1, 1}, 1.0);
        EXPECT_DOUBLE_EQ(r.Slope, 3.0 * 6.0 / 14.0) << routine;
        EXPECT_GT(r.ChiSquare, 0.0) << routine;
        EXPECT_EQ(r.R2, CZyUndefined) << routine;
        EXPECT_EQ(r.VarianceY, 0.0) << routine;
        EXPECT_EQ(r.VarianceX, 1.0) << routine;
    }
}

TEST(LinRegTest, MissingDegreesOfFreedomLeaveTheUncertaintiesUndefinedAndKeepChiSquare) {
    // Two points: the line passes through both; no freedom left for the standard errors.
    auto r = Fit("LinReg", -kAll, kAll, {1, 3}, {2, 8}, {});
    EXPECT_EQ(r.Slope, 3.0);
    EXPECT_EQ(r.Offset, -1.0);
    EXPECT_EQ(r.ChiSquare, 0.0);
    EXPECT_EQ(r.DeltaSlope, CZyUndefined);
    EXPECT_EQ(r.DeltaOffset, CZyUndefined);

    // Weight sum 1.5: the fit has a residual, which must survive.
    r = Fit("LinRegWithWeight", -kAll, kAll, {0, 1, 2}, {0, 2, 1}, {0.5, 0.5, 0.5});
    const auto plain = Fit("LinReg", -kAll, kAll, {0, 1, 2}, {0, 2, 1}, {});
    EXPECT_DOUBLE_EQ(r.Slope, plain.Slope);
    EXPECT_DOUBLE_EQ(r.ChiSquare, 0.5 * plain.ChiSquare);
    EXPECT_GT(r.ChiSquare, 0.0);
    EXPECT_EQ(r.DeltaSlope, CZyUndefined);
    EXPECT_EQ(r.DeltaOffset, CZyUndefined);
    EXPECT_DOUBLE_EQ(r.R2, plain.R2);

    // Weight sum at most 1: the variances stay 0 and R (their ratio) is undefined, but the line and
    // R2 are those of the unweighted fit.
    r = Fit("LinRegWithWeight", -kAll, kAll, {0, 1, 2}, {0, 2, 1}, {0.25, 0.25, 0.25});
    EXPECT_DOUBLE_EQ(r.Slope, plain.Slope);
    EXPECT_DOUBLE_EQ(r.Offset, plain.Offset);
    EXPECT_EQ(r.VarianceX, 0.0);
    EXPECT_EQ(r.VarianceY, 0.0);
    EXPECT_EQ(r.R, CZyUndefined);
    EXPECT_DOUBLE_EQ(r.R2, plain.R2);

    // One point through a fixed intercept: slope (y - Offset) / x, nothing raises.
    for (const std::string routine : {"OfsReg", "OfsRegWithWeight"}) {
        r = Fit(routine, -kAll, kAll, {3}, {7}, {1}, 1.0);
        EXPECT_EQ(r.Slope, 2.0) << routine;
        EXPECT_EQ(r.ChiSquare, 0.0) << routine;
        EXPECT_EQ(r.DeltaSlope, CZyUndefined) << routine;
        EXPECT_EQ(r.R2, CZyUndefined) << routine;
        EXPECT_EQ(r.VarianceX, 0.0) << routine;
    }
    // A residual that is not 0 stays as well.
    r = Fit("OfsRegWithWeight", -kAll, kAll, {1, 2}, {1, 3}, {0.25, 0.5}, 0.0);
    EXPECT_GT(r.ChiSquare, 0.0);
    EXPECT_EQ(r.DeltaSlope, CZyUndefined);
}

}  // namespace

namespace {

std::unique_ptr<TZyRealVector> MakeVector(const Vec& values) {
    auto v = std::make_unique<TZyRealVector>(nullptr);
    for (double value : values) v->Add(value);
    return v;
}

TEST(LinRegTest, DataVectorsGiveTheSameFitsAsArrays) {
    const Vec x = {0.5, 1.5, 2.0, 3.25, 4.0, 9.0}, y = {1.0, 2.75, 2.5, 4.0, 5.25}, w = {1, -2, 0.5, 1, 3, 1};
    const auto vx = MakeVector(x), vy = MakeVector(y), vw = MakeVector(w);
    TZyLinearRegessionResults fromVectors, fromArrays;
    LinReg(0.0, 5.0, *vx, *vy, fromVectors);
    LinReg(0.0, 5.0, x, y, fromArrays);
    ExpectSameFields(fromVectors, fromArrays, 0.0, "LinReg");
    LinRegWithWeight(0.0, 5.0, *vx, *vy, *vw, fromVectors);
    LinRegWithWeight(0.0, 5.0, x, y, w, fromArrays);
    ExpectSameFields(fromVectors, fromArrays, 0.0, "LinRegWithWeight");
    fromVectors.Offset = fromArrays.Offset = 0.5;
    OfsReg(0.0, 5.0, *vx, *vy, fromVectors);
    OfsReg(0.0, 5.0, x, y, fromArrays);
    ExpectSameFields(fromVectors, fromArrays, 0.0, "OfsReg");
    OfsRegWithWeight(0.0, 5.0, *vx, *vy, *vw, fromVectors);
    OfsRegWithWeight(0.0, 5.0, x, y, w, fromArrays);
    ExpectSameFields(fromVectors, fromArrays, 0.0, "OfsRegWithWeight");
    const auto empty = MakeVector({});
    EXPECT_THROW(LinReg(0.0, 5.0, *vx, *empty, fromVectors), EMathError);
}

}  // namespace
