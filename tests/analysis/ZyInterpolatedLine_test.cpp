// The Akima lines under a line series: the curve, its derivative and its running integral, their
// extrema in the results lists, smoothing, settings, and the secondary Y axis of the derivative
// and the integral.

#include "analysis/ZyInterpolatedLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ZyDifferential.h"
#include "analysis/ZyIntegral.h"
#include "core/ZyLargeIni.h"
#include "platform/rtl/stringlist.h"
#include "tests/analysis/line_fixture.h"

using ::testing::ElementsAre;

namespace {

// Nine points that rise to 3 at x = 2, fall to 0.5 at x = 5 and rise again, so the reference curve
// checked below has one maximum and one minimum.
const std::vector<double> kXs = {0, 1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<double> kYs = {0, 2, 3, 2.5, 1, 0.5, 1.5, 3, 4};

// The Akima curve of the points, computed on its own.
std::unique_ptr<TZyAkima> Reference(const std::vector<double>& Xs, const std::vector<double>& Ys) {
    auto akima = std::make_unique<TZyAkima>();
    // The bounds -1e300 and 1e300 take in every point, so the reference is fitted to the whole
    // data set.
    akima->RecalculateFromArrays(-1e300, 1e300, CurveData{Xs, Ys, std::nullopt});
    return akima;
}

// Empty subclass of the line fixture, so the tests below share its setup under their own suite
// name.
class AkimaLineTest : public LineTest {};

TEST_F(AkimaLineTest, LineSamplesTheAkimaCurveAndPublishesItsExtrema) {
    TZyLineSeries* data = Parent("Data", kXs, kYs);
    auto* line = Line<TZyInterpolatedLine>(data, "Akima");
    const auto referenceCurve = Reference(kXs, kYs);
    TZyAkima& reference = *referenceCurve;
    // FindExtrema fills Maxima and Minima, so it must run before those lists are read.
    reference.FindExtrema();
    // Asserting the counts stops the test before the [0] reads below could index an empty list.
    ASSERT_EQ(reference.Maxima.size(), 1u);
    ASSERT_EQ(reference.Minima.size(), 1u);

    EXPECT_TRUE(Errors.Messages.empty());
    EXPECT_EQ(line->GetFormula(), "Interpolation");
    EXPECT_EQ(line->GetMinima(), reference.Minima);
    EXPECT_EQ(line->GetMaxima(), reference.Maxima);
    ExpectSamplesOf(line, [&](double x) { return reference.Interpolate(x); });
    // The samples begin at the first data point, (0, 0).
    EXPECT_EQ(line->XCalc()->GetValue(0), 0.0);
    EXPECT_EQ(line->YCalc()->GetValue(0), 0.0);

    // The extrema keys follow the settings keys, and each extremum is numbered from 1.
    EXPECT_THAT(Keys(*data->Results(), "Interpolation"),
                ElementsAre("Calculation", "Caption", "Formula", "CalcStart", "CalcStop", "DisplayStart", "DisplayStop",
                            "X-Minima(1)", "Y-Minima(1)", "X-Maxima(1)", "Y-Maxima(1)"));
    EXPECT_EQ(data->Results()->ReadString("Interpolation", "Calculation", ""), "Interpolation");
    // The results hold rounded numbers, so the reference is rounded the same way before comparing.
    EXPECT_EQ(ResultOf(data, "Interpolation", "X-Minima(1)"), Rounded(reference.Minima[0].X));
    EXPECT_EQ(ResultOf(data, "Interpolation", "Y-Maxima(1)"), Rounded(reference.Maxima[0].Y));
    // The NAN default never equals a number, so a missing key fails this check.
    EXPECT_EQ(line->Results()->ReadReal("Akima", "X-Maxima(1)", NAN), Rounded(reference.Maxima[0].X));

    // The second line of the class under the parent writes its own section.
    Line<TZyInterpolatedLine>(data, "Akima2");
    // A second line of the same class gets its own section, with a numbered suffix.
    EXPECT_TRUE(data->Results()->SectionExists("Interpolation(2)"));
}

TEST_F(AkimaLineTest, TooFewPointsReportTheCaptionAndLeaveNoCurveAndNoExtrema) {
    TZyLineSeries* data = Parent("Data", kXs, kYs);
    auto* line = Line<TZyInterpolatedLine>(data, "Akima");
    // Extrema exist before the range shrinks, so their absence afterwards comes from the
    // recalculation.
    ASSERT_FALSE(line->GetMinima().empty());
    line->SetCalculationStart(2.5);
    // The range 2.5 to 4.5 holds only x = 3 and x = 4, which is too few points for the curve.
    line->SetCalculationStop(4.5);  // the points 3 and 4 only
    line->Calculate();
    EXPECT_THAT(Errors.Messages, ElementsAre("Curve: Not enough data!"));
    EXPECT_EQ(line->XCalc()->Count(), 0);
    EXPECT_TRUE(line->GetMinima().empty());
    // Only the seven settings keys remain, and the extrema keys are gone.
    EXPECT_THAT(Keys(*data->Results(), "Interpolation"), ElementsAre("Calculation", "Caption", "Formula", "CalcStart",
                                                                     "CalcStop", "DisplayStart", "DisplayStop"));
    // A zoom re-samples nothing of the empty curve.
    X()->SetStop(4);
    EXPECT_NO_THROW(Paint());
}

TEST_F(AkimaLineTest, SmoothRangeSwitchesSmoothingOnOnlyWhenItChanges) {
    TZyLineSeries* data = Parent("Data", kXs, kYs);
    auto* line = Line<TZyInterpolatedLine>(data, "Akima");
    Paint();
    line->SetSmoothM(0.0);
    // Both smoothing values are reset first, so the next SetSmoothM is a real change.
    line->SetDoSmoothing(false);
    EXPECT_FALSE(line->GetDoSmoothing());
    EXPECT_FALSE(data->NeedsRanges());

    // Changing the range from 0 to 1.5 switches smoothing on by itself, and the parent then needs
    // ranges.
    line->SetSmoothM(1.5);
    EXPECT_TRUE(line->GetDoSmoothing());
    EXPECT_TRUE(data->NeedsRanges());
    Paint();
    TZyAkima smoothed;
    smoothed.DoSmoothing = true;
    smoothed.SmoothM = 1.5;
    // The smoothed reference uses the data's own span, 0 to 8.
    smoothed.RecalculateFromArrays(0, 8, CurveData{kXs, kYs, std::nullopt});
    ExpectSamplesOf(line, [&](double x) { return smoothed.Interpolate(x); });

    // Switching smoothing off keeps the range and the parent's need for ranges, but the samples go
    // back to the plain curve.
    line->SetDoSmoothing(false);
    EXPECT_TRUE(data->NeedsRanges());
    Paint();
    EXPECT_EQ(line->GetSmoothM(), 1.5);
    const auto plainCurve = Reference(kXs, kYs);
    TZyAkima& plain = *plainCurve;
    ExpectSamplesOf(line, [&](double x) { return plain.Interpolate(x); });
}

TEST_F(AkimaLineTest, SmoothingMeasuresInDecadesOnlyOnALogarithmicXAxis) {
    struct Case {
        TZyAxScaling scaling;
        bool logX;
    };
    // Only the two logarithmic scalings should make the curve measure in decades.
    const Case cases[] = {{AxNormal, false}, {AxLog, true}, {AxLogEE, true}, {AxDateTime, false}};
    // All x are positive and span two decades, so each scaling is valid for this data.
    TZyLineSeries* data = Parent("Data", {1, 2, 5, 10, 20, 50, 100}, {1, 3, 2, 5, 4, 6, 5});
    auto* line = Line<TZyInterpolatedLine>(data, "Akima");
    line->SetSmoothM(0.5);
    for (const Case& c : cases) {
        X()->SetScaling(c.scaling);
        line->Calculate();
        // The scaling is printed as a number to show which case failed.
        EXPECT_EQ(line->Akima()->LogX, c.logX) << int(c.scaling);
    }
    EXPECT_TRUE(Errors.Messages.empty());
}

TEST_F(AkimaLineTest, SettingsCarrySmoothingAndMissingKeysSwitchItOff) {
    TZyLineSeries* data = Parent("Data", kXs, kYs);
    auto* line = Line<TZyInterpolatedLine>(data, "Akima");
    line->SetSmoothM(2.0);
    TZyIniList ini;
    line->WriteToIni(&ini, "S");
    // The flag is written as "1", and 2.0 is written as "2".
    EXPECT_EQ(ini.ReadString("S", "DoSmoothing", ""), "1");
    EXPECT_EQ(ini.ReadString("S", "SmoothM", ""), "2");
    EXPECT_EQ(ini.ReadString("S", "Calculation", ""), "Interpolation");

    auto* copy = Line<TZyInterpolatedLine>(data, "Copy");
    copy->ReadFromIni(&ini, "S");
    EXPECT_TRUE(copy->GetDoSmoothing());
    EXPECT_EQ(copy->GetSmoothM(), 2.0);

    TZyIniList empty;
    // The section holds only a caption, so it exists but has no smoothing keys; reading it turns
    // smoothing off and sets SmoothM to 0.
    empty.WriteString("T", "Caption", "x");
    copy->ReadFromIni(&empty, "T");
    EXPECT_FALSE(copy->GetDoSmoothing());
    EXPECT_EQ(copy->GetSmoothM(), 0.0);
}

TEST_F(AkimaLineTest, DerivativeSamplesTheSlopeAndZoomsWhileTheIntegralKeepsItsSamples) {
    TZyLineSeries* data = Parent("Data", kXs, kYs);
    auto* slope = Line<TZyDifferential>(data, "Slope");
    auto* integral = Line<TZyIntegral>(data, "Integral");
    const auto referenceCurve = Reference(kXs, kYs);
    TZyAkima& reference = *referenceCurve;
    // FindDiffExtrema fills SlopeMinima and SlopeMaxima, which are compared below.
    reference.FindDiffExtrema();
    EXPECT_TRUE(Errors.Messages.empty());

    EXPECT_EQ(slope->GetFormula(), "Differentiation");
    ExpectSamplesOf(slope, [&](double x) { return reference.Slope(x); });
    EXPECT_EQ(slope->GetMinima(), reference.SlopeMinima);
    EXPECT_EQ(slope->GetMaxima(), reference.SlopeMaxima);
    EXPECT_TRUE(data->Results()->SectionExists("Differentiation"));

    EXPECT_EQ(integral->GetFormula(), "Integration");
    EXPECT_EQ(integral->YCalc()->GetValue(0), 0.0);
    // The running integral of the curve by the trapezoidal sum over the fine samples.
    double sum = 0.0;
    const int n = integral->XCalc()->Count();
    for (int i = 1; i < n; ++i) {
        const double a = integral->XCalc()->GetValue(i - 1), b = integral->XCalc()->GetValue(i);
        // Each step adds the trapezoid between neighbouring sample positions. The 1e-3 tolerance
        // allows for the gap between this sum and the line's own running integral.
        sum += (b - a) * (reference.Interpolate(a) + reference.Interpolate(b)) / 2;
    }
    EXPECT_NEAR(integral->YCalc()->GetValue(n - 1), sum, 1e-3);
    EXPECT_TRUE(data->Results()->SectionExists("Integration"));

    const std::vector<double> integralXs = Values(integral->XCalc());
    // The sample positions are copied before the zoom to compare them afterwards.
    const std::vector<double> slopeXs = Values(slope->XCalc());
    X()->SetStartEnd(AxFixed);
    // Both axis ends are fixed so that the range 2 to 5 set next is kept as it is.
    X()->SetStopEnd(AxFixed);
    X()->SetStart(2);
    X()->SetStop(5);
    Paint();
    // The integral keeps its samples under the zoom, while the derivative is re-sampled from the
    // new start, 2.
    EXPECT_EQ(Values(integral->XCalc()), integralXs);
    EXPECT_NE(Values(slope->XCalc()), slopeXs);
    EXPECT_EQ(slope->XCalc()->GetValue(0), 2.0);
    ExpectSamplesOf(slope, [&](double x) { return reference.Slope(x); });
}

TEST_F(AkimaLineTest, IntegralWithoutSamplesFailsWithTheRangeError) {
    TZyLineSeries* data = Parent("Data", kXs, kYs);
    auto* integral = Line<TZyIntegral>(data, "Integral");
    integral->SetDisplayStart(5);
    // A display start above the stop leaves the integral with no samples.
    integral->SetDisplayStop(4);
    integral->Calculate();
    EXPECT_THAT(Errors.Messages, ElementsAre("Curve: i=0 index out of range"));
}

}  // namespace
