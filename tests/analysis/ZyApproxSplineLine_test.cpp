// The smoothing-spline lines under a line series: what differs from the Akima lines (the spline,
// its weight factor, six points at least, the section names) and that the three draw the spline,
// its slope and its integral.

#include "analysis/ZyApproxSplineLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/ZyASplineDifferential.h"
#include "analysis/ZyASplineIntegral.h"
#include "core/ZyLargeIni.h"
#include "tests/analysis/line_fixture.h"

using ::testing::ElementsAre;

namespace {

// Eight points on x = 0..7, two more than the six a spline needs.
const std::vector<double> kXs = {0, 1, 2, 3, 4, 5, 6, 7};
const std::vector<double> kYs = {0.1, 1.9, 3.2, 2.4, 1.1, 0.4, 1.6, 3.1};

// The spline of the points with that weight factor, computed on its own.
std::unique_ptr<TZyApproxSpline> Reference(double WeightFactor) {
    auto spline = std::make_unique<TZyApproxSpline>();
    spline->WeightFactor = WeightFactor;
    // The range 0 to 7 takes all eight points, matching what the line computes from its parent.
    spline->RecalculateFromArrays(0, 7, CurveData{kXs, kYs, std::nullopt});
    return spline;
}

class SplineLineTest : public LineTest {};

TEST_F(SplineLineTest, TheThreeLinesDrawTheSplineItsSlopeAndItsIntegralUnderTheirOwnSections) {
    TZyLineSeries* data = Parent("Data", kXs, kYs);
    auto* line = Line<TZyApproxSplineLine>(data, "Spline");
    auto* second = Line<TZyApproxSplineLine>(data, "Spline2");
    auto* slope = Line<TZyASplineDifferential>(data, "Slope");
    auto* integral = Line<TZyASplineIntegral>(data, "Integral");
    // Creating all four lines on one parent reports no error.
    EXPECT_TRUE(Errors.Messages.empty());
    // The factor 1.0 is the line's default, as the weight factor test checks.
    const auto referenceCurve = Reference(1.0);
    TZyApproxSpline& reference = *referenceCurve;
    reference.FindExtrema();
    reference.FindDiffExtrema();

    ExpectSamplesOf(line, [&](double x) { return reference.Interpolate(x); });
    EXPECT_EQ(line->GetMinima(), reference.Minima);
    EXPECT_EQ(line->GetMaxima(), reference.Maxima);
    ExpectSamplesOf(slope, [&](double x) { return reference.Slope(x); });
    EXPECT_EQ(slope->GetMinima(), reference.SlopeMinima);
    // The integral line starts at 0 at its first sample.
    EXPECT_EQ(integral->YCalc()->GetValue(0), 0.0);
    EXPECT_EQ(integral->GetMaxima(), integral->Spline()->IntMaxima);

    struct Case {
        const TZyCalculatedSeries* line;
        const char* section;
        const char* id;
        const char* formula;
    };
    // A second spline line on the same parent gets "(2)" after its section name, and the slope and
    // integral lines report their own calculation names and formulas.
    const Case cases[] = {
        {line, "ApproximativeSpline", "Approximative Spline", "Approximative Spline"},
        {second, "ApproximativeSpline(2)", "Approximative Spline", "Approximative Spline"},
        {slope, "ApproximativeSplineDifferentiation", "Approximative Spline Differentiation", "Differentiation"},
        {integral, "ApproximativeSplineIntegral", "Approximative Spline Integral", "Integration"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.line->ParentResultsSection(), c.section);
        EXPECT_EQ(data->Results()->ReadString(c.section, "Calculation", ""), c.id);
        EXPECT_EQ(data->Results()->ReadString(c.section, "Formula", ""), c.formula);
    }
    ASSERT_FALSE(reference.Maxima.empty());
    // The results key holds the first maximum's X as Rounded formats it.
    EXPECT_EQ(ResultOf(data, "ApproximativeSpline", "X-Maxima(1)"), Rounded(reference.Maxima[0].X));
}

TEST_F(SplineLineTest, FivePointsAreTooFewSixAreEnough) {
    TZyLineSeries* data = Parent("Data", kXs, kYs);
    auto* line = Line<TZyApproxSplineLine>(data, "Spline");
    // A stop of 4 keeps x = 0..4, five points, and the error message is prefixed with "Curve: ".
    line->SetCalculationStop(4);
    line->Calculate();
    EXPECT_THAT(Errors.Messages, ElementsAre("Curve: Not enough data!"));
    EXPECT_EQ(line->XCalc()->Count(), 0);
    // A stop of 5 adds x = 5, six points: the calculation succeeds and adds no message.
    line->SetCalculationStop(5);
    line->Calculate();
    EXPECT_EQ(Errors.Messages.size(), 1u);
    EXPECT_GT(line->XCalc()->Count(), 0);
}

TEST_F(SplineLineTest, WeightFactorTellsTheParentAndMissingKeyResetsItToOne) {
    TZyLineSeries* data = Parent("Data", kXs, kYs);
    auto* line = Line<TZyApproxSplineLine>(data, "Spline");
    EXPECT_EQ(line->GetWeightFactor(), 1.0);
    Paint();
    // Setting the factor it already has does not ask the parent for new ranges; a different factor
    // does.
    line->SetWeightFactor(1.0);
    EXPECT_FALSE(data->NeedsRanges());
    line->SetWeightFactor(50.0);
    EXPECT_TRUE(data->NeedsRanges());
    Paint();
    const auto stiffCurve = Reference(50.0);
    TZyApproxSpline& stiff = *stiffCurve;
    ExpectSamplesOf(line, [&](double x) { return stiff.Interpolate(x); });

    TZyIniList ini;
    line->WriteToIni(&ini, "S");
    // The factor is written as plain text "50".
    EXPECT_EQ(ini.ReadString("S", "WeightFactor", ""), "50");
    line->SetWeightFactor(2.0);
    // Reading the section restores 50, replacing the 2 set in between.
    line->ReadFromIni(&ini, "S");
    EXPECT_EQ(line->GetWeightFactor(), 50.0);

    Paint();
    TZyIniList empty;
    empty.WriteString("T", "Caption", "x");
    // A section with no WeightFactor key resets the factor to 1.0 rather than keeping 50, and that
    // change again asks the parent for ranges.
    line->ReadFromIni(&empty, "T");
    EXPECT_EQ(line->GetWeightFactor(), 1.0);
    EXPECT_TRUE(data->NeedsRanges());
}

TEST_F(SplineLineTest, AWeightFactorOfZeroFailsTheCalculation) {
    TZyLineSeries* data = Parent("Data", kXs, kYs);
    auto* line = Line<TZyApproxSplineLine>(data, "Spline");
    // A zero factor makes Calculate report exactly one error, prefixed "Curve: ", and leave the
    // line empty.
    line->SetWeightFactor(0.0);
    line->Calculate();
    ASSERT_EQ(Errors.Messages.size(), 1u);
    EXPECT_EQ(Errors.Messages[0].rfind("Curve: ", 0), 0u);
    EXPECT_EQ(line->XCalc()->Count(), 0);
}

}  // namespace
