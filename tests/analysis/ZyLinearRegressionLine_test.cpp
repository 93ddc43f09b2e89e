// The linear regression line under a line series: its two end points, the published results, the
// fixed intercept, weights, logarithmic and date-time axes, zooming, settings and labels.

#include "analysis/ZyLinearRegressionLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/ZyArithm.h"
#include "core/ZyLargeIni.h"
#include "core/ZyStrings.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/stringlist.h"
#include "plot/ZyResultLabel.h"
#include "tests/plot/calc_fixture.h"
#include "tests/support/temp_folder.h"

using ::testing::ElementsAre;

namespace {

std::vector<double> Values(const TZyCustomRealVector* V) {
    std::vector<double> result;
    for (int i = 0; i < V->Count(); ++i) result.push_back(V->GetValue(i));
    return result;
}

class RegressionLineTest : public CalcTest {
protected:
    TZyLinearRegressionLine* Line(TZyLineSeries* Data) {
        auto* line = Child<TZyLinearRegressionLine>(Data, "Regression");
        line->SetCaption("Fit");
        line->OnError = TZyErrorEvent(&Errors, &CalcErrorLog::Failed);
        return line;
    }
    double Result(const TZyLineSeries* Data, const std::string& Key) const {
        return Data->Results()->ReadReal("LinearRegression", Key, NAN);
    }

    CalcErrorLog Errors;
};

TEST_F(RegressionLineTest, ThreePointsOnALineGiveItsTwoEndsAndExactResults) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2}, {1, 3, 5});
    TZyLinearRegressionLine* line = Line(data);
    auto* slope = new TZyResultLabel(Form.get());
    slope->SetParent(Form.get());
    slope->SetSeries(line);
    slope->SetIdentifier("Slope");

    EXPECT_EQ(line->GetFormula(), "Y=a+b(X)");
    EXPECT_THAT(Values(line->XCalc()), ElementsAre(0.0, 2.0));
    EXPECT_THAT(Values(line->YCalc()), ElementsAre(1.0, 5.0));
    EXPECT_THAT(SectionKeys(*data->Results(), "LinearRegression"),
                ElementsAre("Calculation", "Caption", "Formula", "CalcStart", "CalcStop", "DisplayStart", "DisplayStop",
                            "DoFixedOffset", "AverageX", "VarianceX", "AverageY", "VarianceY", "R", "ChiSquare",
                            "Offset", "DeltaOffset", "DeltaOffset%", "Slope", "DeltaSlope", "DeltaSlope%"));
    EXPECT_EQ(data->Results()->ReadString("LinearRegression", "Calculation", ""), "Linear Regression");
    EXPECT_EQ(data->Results()->ReadString("LinearRegression", "DoFixedOffset", ""), "0");
    EXPECT_EQ(Result(data, "Slope"), 2.0);
    EXPECT_EQ(Result(data, "Offset"), 1.0);
    EXPECT_EQ(Result(data, "DeltaSlope%"), 0.0);
    EXPECT_EQ(Result(data, "DeltaOffset%"), 0.0);
    EXPECT_EQ(Result(data, "R"), 1.0);
    EXPECT_EQ(line->Results()->ReadReal("Regression", "Slope", NAN), 2.0);
    EXPECT_EQ(slope->Caption(), "2");
    EXPECT_TRUE(Errors.Messages.empty());

    // A zoom does not re-sample: the line keeps its two ends.
    Paint();
    X()->SetStart(0.5);
    X()->SetStop(1.5);
    data->Modified();
    Paint();
    EXPECT_THAT(Values(line->XCalc()), ElementsAre(0.0, 2.0));
}

TEST_F(RegressionLineTest, FixedInterceptIsTakenFromOffsetAndSwitchedOnByADifferentValue) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2}, {1, 3, 5});
    TZyLinearRegressionLine* line = Line(data);
    Paint();
    line->SetFixedOffset(1.0);  // the fitted intercept already
    EXPECT_FALSE(line->DoFixedOffset());
    EXPECT_FALSE(data->NeedsRanges());

    line->SetFixedOffset(0.0);
    EXPECT_TRUE(line->DoFixedOffset());
    EXPECT_TRUE(data->NeedsRanges());
    Paint();
    EXPECT_EQ(Result(data, "Slope"), 13.0 / 5.0);
    EXPECT_EQ(Result(data, "Offset"), 0.0);
    EXPECT_EQ(Result(data, "DeltaOffset"), 0.0);
    EXPECT_EQ(Result(data, "R"), 0.0);
    EXPECT_TRUE(std::isnan(Result(data, "DeltaOffset%")));  // not written for a zero intercept
    EXPECT_EQ(data->Results()->ReadString("LinearRegression", "DoFixedOffset", ""), "1");
    EXPECT_THAT(Values(line->YCalc()), ElementsAre(0.0, 5.2));

    line->SetDoFixedOffset(false);
    EXPECT_TRUE(data->NeedsRanges());
    Paint();
    EXPECT_EQ(Result(data, "Offset"), 1.0);
}

TEST_F(RegressionLineTest, WeightsOfTheParentOrItsOwnDecideWhichPointsCount) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2, 3}, {1, 3, 5, 100});
    data->SetWeight(Vector("ParentW", {1, 1, 1, 0}));
    TZyLinearRegressionLine* line = Line(data);
    EXPECT_EQ(line->Fit().Slope, 2.0);
    EXPECT_EQ(line->Fit().Offset, 1.0);

    line->SetWeight(Vector("OwnW", {0, 1, 1, 1}));
    Paint();
    EXPECT_GT(line->Fit().Slope, 40.0);  // the outlier counts now, the first point does not
    line->SetParentWeight(true);
    Paint();
    EXPECT_EQ(line->Fit().Slope, 2.0);
}

TEST_F(RegressionLineTest, FormulaFollowsTheScalingsAndAMissingAxisCountsAsLinear) {
    struct Case {
        TZyAxScaling x, y;
        const char* formula;
    };
    const std::vector<Case> cases = {
        {AxNormal, AxNormal, "Y=a+b(X)"},     {AxLog, AxNormal, "Y=a+b(lg(X))"},  {AxNormal, AxLogEE, "lg(Y)=a+b(X)"},
        {AxLogEE, AxLog, "lg(Y)=a+b(lg(X))"}, {AxDateTime, AxNormal, "Y=a+b(X)"},
    };
    auto* line = Child<TZyLinearRegressionLine>(Parent("Data", {1, 2, 3}, {1, 2, 3}), "Regression");
    for (const Case& c : cases) {
        X()->SetScaling(c.x);
        Y()->SetScaling(c.y);
        EXPECT_EQ(line->GetFormula(), c.formula);
    }

    TZyLinearRegressionLine unbound(nullptr);
    EXPECT_EQ(unbound.GetFormula(), "Y=a+b(X)");
    TZyIniList ini;
    unbound.WriteToIni(&ini, "S");
    EXPECT_EQ(ini.ReadString("S", "Formula", ""), "Y=a+b(X)");
}

TEST_F(RegressionLineTest, LogarithmicYFitsInLog10SpaceAndLeavesOutPointsItCannotShow) {
    // lg(y) = 0.5 + 0.2 x, and a point with y = 0 in the middle.
    std::vector<double> xs = {1, 2, 3, 4, 5};
    std::vector<double> ys;
    for (double x : xs) ys.push_back(std::pow(10.0, 0.5 + 0.2 * x));
    ys[2] = 0.0;
    Y()->SetScaling(AxLog);
    TZyLineSeries* data = Parent("Data", xs, ys);
    TZyLinearRegressionLine* line = Line(data);
    EXPECT_TRUE(Errors.Messages.empty());
    EXPECT_NEAR(line->Fit().Slope, 0.2, 1e-13);
    EXPECT_NEAR(line->Fit().Offset, 0.5, 1e-13);
    EXPECT_NEAR(line->Fit().ChiSquare, 0.0, 1e-25);  // the pairs left stayed matched
    EXPECT_EQ(line->GetFormula(), "lg(Y)=a+b(X)");
    EXPECT_EQ(Result(data, "AverageY"), std::stod(RealToAmericanStr(Exp10(line->Fit().AverageY))));
    EXPECT_EQ(Result(data, "AverageX"), 3.0);  // X stays linear
    EXPECT_NEAR(line->YCalc()->GetValue(1), std::pow(10.0, 0.5 + 0.2 * 5), 1e-10);
}

TEST_F(RegressionLineTest, LogarithmicXTakesEveryPositivePointWithinItsLimits) {
    // y = 1 + 2 lg(x), including points below x = 1, and one at x = 0 that cannot be shown.
    const std::vector<double> xs = {0, 0.1, 0.2, 0.5, 2, 5};
    std::vector<double> ys;
    for (double x : xs) ys.push_back(x > 0 ? 1 + 2 * std::log10(x) : 0.0);
    X()->SetScaling(AxLog);
    TZyLineSeries* data = Parent("Data", xs, ys);
    auto* line = new TZyLinearRegressionLine(Form.get());
    line->OnError = TZyErrorEvent(&Errors, &CalcErrorLog::Failed);
    line->SetCaption("Fit");
    line->SetDisplayStart(0.1);  // the automatic start, 0, cannot be drawn on this axis
    line->SetDisplayStop(5);
    line->SetParentSeries(data);
    EXPECT_EQ(line->CalculationStart(), 0.0);  // no lower limit
    EXPECT_TRUE(Errors.Messages.empty());
    EXPECT_NEAR(line->Fit().Slope, 2.0, 1e-13);
    EXPECT_NEAR(line->Fit().Offset, 1.0, 1e-13);
    // The geometric mean of all five positive x: those below 1 were used.
    EXPECT_NEAR(Result(data, "AverageX"), std::pow(0.1 * 0.2 * 0.5 * 2 * 5, 0.2), 1e-12);
    EXPECT_THAT(Values(line->XCalc()), ElementsAre(0.1, 5.0));

    // A positive start limits as usual; a stop of 0 or below leaves no point.
    line->SetCalculationStart(0.3);
    line->Calculate();
    EXPECT_NEAR(Result(data, "AverageX"), std::pow(0.5 * 2 * 5, 1.0 / 3), 1e-12);
    line->SetCalculationStop(0);
    line->Calculate();
    EXPECT_THAT(Errors.Messages, ElementsAre("Fit: Not enough data!"));
    EXPECT_EQ(line->XCalc()->Count(), 0);

    // A display end the axis cannot show fails the calculation.
    line->SetCalculationStop(5);
    line->SetDisplayStart(0);
    line->Calculate();
    EXPECT_EQ(Errors.Messages.back(), std::string("Fit: ") + SZeroDivide);
    EXPECT_EQ(line->YCalc()->Count(), 0);
}

TEST_F(RegressionLineTest, DateTimeAxisFitsTheRawDayNumbers) {
    X()->SetScaling(AxDateTime);
    TZyLineSeries* data = Parent("Data", {45000, 45001, 45002}, {1, 3, 5});
    TZyLinearRegressionLine* line = Line(data);
    EXPECT_EQ(Result(data, "Slope"), 2.0);
    EXPECT_EQ(Result(data, "AverageX"), 45001.0);
    EXPECT_THAT(Values(line->XCalc()), ElementsAre(45000.0, 45002.0));
    EXPECT_THAT(Values(line->YCalc()), ElementsAre(1.0, 5.0));
}

TEST_F(RegressionLineTest, SettingsCarryTheFixedInterceptWithoutRecalculatingWhileReading) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2}, {1, 3, 5});
    TZyLinearRegressionLine* line = Line(data);
    line->SetFixedOffset(0.5);
    TZyIniList ini;
    line->WriteToIni(&ini, "S");
    EXPECT_EQ(ini.ReadString("S", "DoFixedOffset", ""), "1");
    EXPECT_EQ(ini.ReadString("S", "Offset", ""), "0.5");
    EXPECT_EQ(ini.ReadString("S", "Calculation", ""), "Linear Regression");

    auto* copy = new TZyLinearRegressionLine(Form.get());
    copy->SetName("Copy");
    copy->ReadFromIni(&ini, "S");
    EXPECT_TRUE(copy->DoFixedOffset());
    EXPECT_EQ(copy->Offset(), 0.5);
    EXPECT_EQ(copy->XCalc()->Count(), 0);  // calculated at the next paint, not while reading
    Paint();
    EXPECT_EQ(copy->Fit().Offset, 0.5);
    EXPECT_EQ(copy->Fit().Slope, line->Fit().Slope);
}

// A hidden form holding one graph with its axes.
ComponentPtr<TForm> HiddenGraphForm() {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 320, 200);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetParent(form.get());
    graph->SetAlign(alClient);
    graph->HandleNeeded();
    return form;
}

// A hidden form calculates when it is saved, and a NaN among the points fails the fit there: the
// error, its message led by the line's caption, goes to the line's OnError, else to the
// Application's OnException, else as one line to standard error; SaveToPng writes the picture and
// returns, and later saves report nothing more.
TEST(RegressionLineSaveTest, ANaNFailsTheFitAtTheSaveOfAHiddenFormAndIsReportedOnce) {
    enum class Catcher { OnError, OnException, None };
    const std::string message = std::string("Fit: ") + SInvalidOp;
    for (Catcher catcher : {Catcher::OnError, Catcher::OnException, Catcher::None}) {
        SCOPED_TRACE(static_cast<int>(catcher));
        const ComponentPtr<TForm> form = HiddenGraphForm();
        auto* x = new TZyRealVector(form.get());
        auto* y = new TZyRealVector(form.get());
        for (double v : {1.0, 2.0, 3.0, 4.0}) {
            x->Add(v);
            y->Add(v == 3.0 ? NAN : 2.0 * v);
        }
        auto* data = new TZyLineSeries(form.get());
        data->SetXData(x);
        data->SetYData(y);
        auto* line = new TZyLinearRegressionLine(form.get());
        line->SetCaption("Fit");
        line->SetParentSeries(data);
        CalcErrorLog handled;
        if (catcher == Catcher::OnError) line->OnError = TZyErrorEvent(&handled, &CalcErrorLog::Failed);
        std::vector<std::string> reported;
        {
            std::optional<ReportedErrors> application;
            if (catcher == Catcher::OnException) application.emplace();
            TempFolder folder;
            ::testing::internal::CaptureStderr();
            form->SaveToPng(folder / "fit.png");
            form->SaveToPng(folder / "again.png");
            const std::string shown = ::testing::internal::GetCapturedStderr();
            EXPECT_TRUE(FileExists(folder / "fit.png"));
            EXPECT_TRUE(FileExists(folder / "again.png"));
            if (application) reported = application->Messages;
            EXPECT_EQ(shown, catcher == Catcher::None ? "Exception: " + message + "\n" : "");
        }
        EXPECT_EQ(handled.Messages,
                  catcher == Catcher::OnError ? std::vector<std::string>{message} : std::vector<std::string>{});
        EXPECT_EQ(reported,
                  catcher == Catcher::OnException ? std::vector<std::string>{message} : std::vector<std::string>{});
        EXPECT_EQ(line->XCalc()->Count(), 0);
    }
}

// Until a hidden form is saved again its line keeps the results of the last calculation, while the
// axis' ends follow what live vectors report at once, unrounded, and nothing of a plain vector
// until the series is told.
TEST(RegressionLineSaveTest, BeforeTheNextSaveResultsAreTheLastAndAxisEndsFollowLiveValues) {
    for (const bool live : {true, false}) {
        SCOPED_TRACE(live);
        const ComponentPtr<TForm> form = HiddenGraphForm();
        TZyRealVector* x = live ? new TZyLiveVector(form.get()) : new TZyRealVector(form.get());
        TZyRealVector* y = live ? new TZyLiveVector(form.get()) : new TZyRealVector(form.get());
        for (double v : {1.0, 2.0, 3.0, 4.0, 5.0}) {
            x->Add(v);
            y->Add(v * v);
        }
        auto* data = new TZyLineSeries(form.get());
        data->SetXData(x);
        data->SetYData(y);
        auto* line = new TZyLinearRegressionLine(form.get());
        line->SetParentSeries(data);
        const TZyAxis* axis = data->XAxis();
        auto slope = [&] { return data->Results()->ReadReal("LinearRegression", "Slope", NAN); };
        TempFolder folder;
        form->SaveToPng(folder / "first.png");
        EXPECT_EQ(slope(), 6.0);
        EXPECT_EQ(axis->Stop(), 5.0);

        x->Add(17);
        y->Add(-40);
        EXPECT_EQ(slope(), 6.0);
        EXPECT_EQ(axis->Stop(), live ? 17.0 : 5.0);
        if (!live) data->RangesModified();
        form->SaveToPng(folder / "second.png");
        EXPECT_LT(slope(), 0.0);
        EXPECT_EQ(axis->Stop(), 17.5);
    }
}

}  // namespace
