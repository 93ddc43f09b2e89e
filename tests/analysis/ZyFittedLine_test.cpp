// The fitted line: the simplex fit of a model function under a line series, its stopping rules,
// errors (also of the model itself), the registry of named models, covariance mode, the
// design-time preview, results, settings and form files; and the NIST StRD nonlinear sets.

#include "analysis/ZyFittedLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ZyLargeIni.h"
#include "platform/classes/streaming.h"
#include "platform/rtl/stringlist.h"
#include "plot/ZyResultLabel.h"
#include "tests/analysis/nist_reference.h"
#include "tests/plot/calc_fixture.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Linear is exact for points on a straight line. For the data 1, 3, 5, 7 at x = 0..3 its objective
// is zero only at C = {1, 2}.
double Linear(double X, std::span<const double> C) { return C[0] + C[1] * X; }
// The first test samples Decay with C = {5, 0.3}, so a fit that starts elsewhere should end near
// those values.
double Decay(double X, std::span<const double> C) { return C[0] * std::exp(-C[1] * X); }
// Throws on every call; its message is expected to reach OnError as "Fit: Fitted Line: model
// broke".
double Throwing(double, std::span<const double>) { throw std::runtime_error("model broke"); }
// Returns NaN on every call; the tests expect this to be reported with the SInvalidOp text.
double NotANumber(double, std::span<const double>) { return std::nan(""); }

// Records what OnIteration sees.
class IterationLog : public TObject {
public:
    // Seen casts Sender to TZyFittedLine without any check, so it may only be attached to the
    // OnIteration of fitted lines. Each call appends one chi-square and one coefficient set, so
    // the vector sizes count the passes.
    void Seen(TObject* Sender) {
        auto* line = static_cast<TZyFittedLine*>(Sender);
        ChiSquares.push_back(line->ChiSquare());
        Variables.push_back(line->Variables());
    }
    // Entry i of ChiSquares and entry i of Variables come from the same pass. Tests clear both
    // vectors before each fit.
    std::vector<double> ChiSquares;
    std::vector<TZyRealArray> Variables;
};

// A model that is an object's member: a straight line with a scale.
class ScaledLine : public TObject {
public:
    // Scale multiplies the whole line. With Scale 2, the data y = 2, 6, 10 at x = 0, 1, 2 is
    // matched by C = {1, 2}.
    double Scale = 1.0;
    // A count above zero shows that the fit evaluated this object's member function.
    int Calls = 0;
    double Value(double X, std::span<const double> C) {
        ++Calls;
        return Scale * (C[0] + C[1] * X);
    }
};

// Each test gets "Linear" and "Decay" registered and removed again, so these names never carry
// over into the next test.
class FittedLineTest : public CalcTest {
protected:
    FittedLineTest() {
        RegisterFitFunction("Linear", &Linear);
        RegisterFitFunction("Decay", &Decay);
    }
    ~FittedLineTest() override {
        UnregisterFitFunction("Linear");
        UnregisterFitFunction("Decay");
    }

    // A line under Data that is not yet calculated (the parent is set last).
    TZyFittedLine* Line(const std::string& Function, std::vector<double> Start, int Iterations = 300) {
        // The parent series is not set here, because setting it is what starts the fit. Tests
        // first set expressions, labels or limits, then call SetParentSeries and read results
        // right after.
        auto* line = new TZyFittedLine(Form.get());
        // The counter gives every line of a test its own name on the form.
        line->SetName("Fitted" + std::to_string(++FLines));
        line->SetCaption("Fit");
        // Failures land in Errors.Messages, which the tests compare as exact strings.
        line->OnError = TZyErrorEvent(&Errors, &CalcErrorLog::Failed);
        line->SetFittingFunctionName(Function);
        line->SetCoefs(Start);
        line->SetIterations(Iterations);
        return line;
    }
    // The NAN default makes a missing key fail every EXPECT_EQ or EXPECT_NEAR that uses it.
    double Result(const TZyLineSeries* Data, const std::string& Key) const {
        return Data->Results()->ReadReal("NonlinearRegression", Key, NAN);
    }

    CalcErrorLog Errors;
    int FLines = 0;
};

TEST_F(FittedLineTest, DecayIsFittedDrawnAndPublished) {
    std::vector<double> xs, ys;
    for (int i = 0; i <= 20; ++i) {
        xs.push_back(i * 0.5);
        // A little noise, so that the objective never reaches exactly 0.
        ys.push_back(5.0 * std::exp(-0.3 * i * 0.5) + (i % 2 == 0 ? 1e-4 : -1e-4));
    }
    TZyLineSeries* data = Parent("Data", xs, ys);
    // The start {3, 0.1} is far from the sampled {5, 0.3}, so the simplex has to travel.
    TZyFittedLine* line = Line("Decay", {3.0, 0.1});
    line->SetExpression("Y=a\\ie\\i\\+-bX\\+");
    auto* label = new TZyResultLabel(Form.get());
    label->SetParent(Form.get());
    label->SetSeries(line);
    label->SetIdentifier("Coeff(1)");
    label->SetDigits(4);
    // The parent is set last so that the expression and the result label are already in place when
    // the fit publishes its results.
    line->SetParentSeries(data);

    EXPECT_TRUE(Errors.Messages.empty());
    EXPECT_NEAR(line->Variables()[0], 5.0, 1e-3);
    EXPECT_NEAR(line->Variables()[1], 0.3, 1e-3);
    // The ±1e-4 noise keeps the objective above zero, so the early stop never fires and the count
    // is 300 + 1.
    EXPECT_EQ(line->IterationsUsed(), 301);  // no tolerance: the whole budget, plus one
    EXPECT_EQ(line->Iterations(), 300);
    // Every one of the 21 residuals of the true curve is about 1e-4, giving about 21·1e-8 in
    // squares. The fit must reach at least that level.
    EXPECT_LT(line->ChiSquare(), 21 * 1e-8);
    EXPECT_NEAR(line->R2(), 1.0, 1e-6);
    // The x values run evenly from 0 to 10 in steps of 0.5, so their mean is exactly 5.
    EXPECT_EQ(line->AverageX(), 5.0);
    EXPECT_EQ(line->GetFormula(), "Y=a\\ie\\i\\+-bX\\+");
    // The key order is fixed: header entries first, then a CoeffName/Coeff pair for each
    // coefficient.
    EXPECT_THAT(SectionKeys(*data->Results(), "NonlinearRegression"),
                ElementsAre("Calculation", "Caption", "Formula", "CalcStart", "CalcStop", "DisplayStart", "DisplayStop",
                            "VarianceCoVariance", "ChiSquare", "Order", "Iterations", "CoeffName(1)", "Coeff(1)",
                            "CoeffName(2)", "Coeff(2)"));
    EXPECT_EQ(data->Results()->ReadString("NonlinearRegression", "Calculation", ""), "Nonlinear Regression");
    EXPECT_EQ(data->Results()->ReadString("NonlinearRegression", "VarianceCoVariance", ""), "Variance");
    EXPECT_EQ(data->Results()->ReadString("NonlinearRegression", "CoeffName(2)", ""), "b");
    EXPECT_EQ(Result(data, "Order"), 2.0);
    EXPECT_NEAR(Result(data, "Coeff(2)"), 0.3, 1e-3);
    // The label shows Coeff(1), which is near 5.0. With Digits 4 its caption reads "5".
    EXPECT_EQ(label->Caption(), "5");
    ASSERT_GT(line->XCalc()->Count(), 10);
    // Every drawn point must lie on the sampled curve itself, not just near the data.
    for (int i = 0; i < line->XCalc()->Count(); ++i)
        EXPECT_NEAR(line->YCalc()->GetValue(i), 5.0 * std::exp(-0.3 * line->XCalc()->GetValue(i)), 1e-3);

    // Each recalculation continues from the last result.
    const double first = line->ChiSquare();
    // Calculate starts from the current Variables, so a second run can only keep or lower the
    // chi-square.
    line->Calculate();
    EXPECT_LE(line->ChiSquare(), first);
}

TEST_F(FittedLineTest, IterationsFollowTheBudgetAndStopEarlyOnlyAtAnExactZero) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2, 3}, {1, 3, 5, 7});
    IterationLog log;
    struct Case {
        std::vector<double> start;
        int iterations;
        int used;
    };
    // Exact start values: one iteration, then the zero objective stops the fit. Iterations 1: two.
    const Case cases[] = {{{1, 2}, 300, 1}, {{1.5, 2.5}, 1, 2}, {{1.5, 2.5}, 5, 6}};
    for (const Case& c : cases) {
        TZyFittedLine* line = Line("Linear", c.start, c.iterations);
        // The log is cleared for each case, so its sizes count only this line's passes.
        line->OnIteration = TNotifyEvent(&log, &IterationLog::Seen);
        log.ChiSquares.clear();
        log.Variables.clear();
        line->SetParentSeries(data);
        EXPECT_EQ(line->IterationsUsed(), c.used);
        // OnIteration fires once for each counted pass.
        ASSERT_EQ(log.ChiSquares.size(), static_cast<std::size_t>(c.used));
        // The handler saw the best vertex of each pass; the last one is what stays.
        EXPECT_EQ(log.ChiSquares.back(), line->ChiSquare());
        EXPECT_EQ(log.Variables.back(), line->Variables());
        // The handler sees the best vertex of each pass, so the chi-squares it records never
        // increase.
        for (std::size_t i = 1; i < log.ChiSquares.size(); ++i) EXPECT_LE(log.ChiSquares[i], log.ChiSquares[i - 1]);
        // Each case's line is deleted before the next one is created.
        delete line;
    }
    EXPECT_TRUE(Errors.Messages.empty());
}

TEST_F(FittedLineTest, ZeroStartValuesBecomeOneAndOnlyPointsInTheRangeCount) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2, 3, 4}, {1, 3, 5, 7, 100});
    // Zero start values become 1, giving {1, 2, 1}. The third coefficient is unused by Linear.
    TZyFittedLine* line = Line("Linear", {0, 2, 0});
    // With no iterations, SetPrms below only prepares the fit and does not move the coefficients.
    line->SetIterations(0);
    line->SetParentSeries(data);
    // The range 0..3 counts the points at x = 0, 1, 2, 3, which is 4 points. The outlier at x = 4
    // is left out.
    line->SetPrms(0, 3, *data->XData(), *data->YData(), nullptr);
    EXPECT_EQ(line->Variables(), (TZyRealArray{1, 2, 1}));
    EXPECT_EQ(line->UsedCount(), 4);

    // Order 2 drops the unused third coefficient. The stop at 3 keeps the outlier out of the fit.
    line->SetOrder(2);
    line->SetIterations(300);
    line->SetCalculationStop(3);
    line->Calculate();
    EXPECT_TRUE(Errors.Messages.empty());
    EXPECT_NEAR(line->Variables()[0], 1.0, 1e-6);
    EXPECT_NEAR(line->Variables()[1], 2.0, 1e-6);
    // The mean of 1, 3, 5, 7 is 4, which shows that y = 100 at x = 4 was not used.
    EXPECT_EQ(line->AverageY(), 4.0);  // the outlier beyond the range took no part
}

TEST_F(FittedLineTest, WeightsOfTheParentDecideWhichPointsCount) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2, 3, 4}, {1, 3, 5, 7, 100});
    // The weight 0 drops the outlier at x = 4. That is why the fit below can be exact at {1, 2}.
    data->SetWeight(Vector("W", {1, -1, 2, 1, 0}));
    TZyFittedLine* line = Line("Linear", {2, 1});
    line->SetParentSeries(data);
    EXPECT_TRUE(Errors.Messages.empty());
    EXPECT_NEAR(line->Variables()[0], 1.0, 1e-6);
    EXPECT_NEAR(line->Variables()[1], 2.0, 1e-6);
    // Trace with absolute weights: (1·0 + 1·1 + 2·2 + 1·3 + 0·4) / (1+1+2+1+0) = 8/5 = 1.6.
    EXPECT_EQ(line->AverageX(), 1.6);  // (0 + 1 + 4 + 3) / 5: weights act through their size
}

TEST_F(FittedLineTest, NoIterationsDrawTheCurrentCoefficients) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2}, {1, 3, 5});
    // With zero iterations the start values {10, -1} are drawn unchanged.
    TZyFittedLine* line = Line("Linear", {10, -1}, 0);
    line->SetParentSeries(data);
    EXPECT_TRUE(Errors.Messages.empty());
    EXPECT_EQ(line->Variables(), (TZyRealArray{10, -1}));
    EXPECT_EQ(line->IterationsUsed(), 0);
    EXPECT_EQ(line->R2(), 0.0);  // no statistics either
    ASSERT_GT(line->YCalc()->Count(), 0);
    // 10 + (-1)·0 = 10, so the first drawn point lies at x = 0.
    EXPECT_EQ(line->YCalc()->GetValue(0), 10.0);
}

TEST_F(FittedLineTest, ErrorsOfTheSetupAndOfTheFitReachOnError) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2}, {1, 3, 5});
    struct Case {
        const char* function;
        int order;
        const char* message;
    };
    // The cases are: empty name, unregistered name, zero order, and order 4 with only 3 data
    // points.
    const Case cases[] = {
        {"", 2, "Fit: Fitted Line: no FittingFunction defined"},
        {"NoSuchModel", 2, "Fit: Fitted Line: FittingFunction \"NoSuchModel\" is not registered"},
        {"Linear", 0, "Fit: Fitted Line: Order <=0"},
        {"Linear", 4, "Fit: Not enough data!"},
    };
    for (const Case& c : cases) {
        // The empty start leaves the coefficient count to SetOrder.
        TZyFittedLine* line = Line(c.function, {});
        line->SetOrder(c.order);
        Errors.Messages.clear();
        line->SetParentSeries(data);
        EXPECT_THAT(Errors.Messages, ElementsAre(c.message));
        // After any setup failure the line draws nothing.
        EXPECT_EQ(line->XCalc()->Count(), 0);
        delete line;
    }
}

TEST_F(FittedLineTest, AFailingModelIsReportedOnceAndNeverRepeatedOnEveryPaint) {
    RegisterFitFunction("Throwing", &Throwing);
    RegisterFitFunction("NotANumber", &NotANumber);
    TZyLineSeries* data = Parent("Data", {0, 1, 2}, {1, 3, 5});

    TZyFittedLine* line = Line("Throwing", {1, 2});
    // The model throws on its first evaluation, so the fit ends with the start values kept.
    line->SetParentSeries(data);
    EXPECT_THAT(Errors.Messages, ElementsAre("Fit: Fitted Line: model broke"));
    EXPECT_EQ(line->Variables(), (TZyRealArray{1, 2}));  // the start values stay
    // Two paints add no message, because the failed result is not recalculated on each paint.
    Paint();
    Paint();
    EXPECT_EQ(Errors.Messages.size(), 1u);

    line->SetFittingFunctionName("NotANumber");
    line->Calculate();
    EXPECT_EQ(Errors.Messages.back(), std::string("Fit: ") + SInvalidOp);

    // Without a handler the paint that calculates reports it, once.
    ReportedErrors reported;
    line->SetFittingFunctionName("Throwing");
    line->OnError = TZyErrorEvent();
    // Both notices mark the data as changed, so the next paint calculates the line again.
    data->ChildModified();
    data->RangesModified();
    Paint();
    Paint();
    // There is no OnError handler, so the paint reports the failure itself, once for two paints.
    EXPECT_THAT(reported.Messages, ElementsAre("Fit: Fitted Line: model broke"));
    UnregisterFitFunction("Throwing");
    UnregisterFitFunction("NotANumber");
}

TEST_F(FittedLineTest, RegistryNamesPlainFunctionsAndMembersAndResolvesLateNames) {
    ScaledLine model;
    model.Scale = 2.0;
    // The member pointer is bound to model. It has no name until it is registered.
    const TZyFittingFkt member(&model, &ScaledLine::Value);
    EXPECT_EQ(FitFunctionName(member), "");
    RegisterFitFunction("Scaled", member);
    EXPECT_EQ(FitFunctionName(member), "Scaled");
    EXPECT_TRUE(FindFitFunction("Scaled") == member);
    EXPECT_FALSE(FindFitFunction("Unknown"));
    EXPECT_EQ(FitFunctionName(FindFitFunction("Linear")), "Linear");

    TZyFittedLine* line = Line("", {1, 1});
    line->SetFittingFunction(member);
    EXPECT_EQ(line->FittingFunctionName(), "Scaled");
    // The data 2, 6, 10 equals 2·(1 + 2x), so Scale 2 leads to the coefficients {1, 2}.
    line->SetParentSeries(Parent("Data", {0, 1, 2}, {2, 6, 10}));
    EXPECT_NEAR(line->Variables()[0], 1.0, 1e-6);
    EXPECT_NEAR(line->Variables()[1], 2.0, 1e-6);
    EXPECT_GT(model.Calls, 0);

    // A name given before its function is registered is found when the line calculates.
    TZyFittedLine* late = Line("LateModel", {1, 1});
    // The name alone does not resolve to a function; it is resolved when the line calculates.
    EXPECT_FALSE(late->FittingFunction());
    RegisterFitFunction("LateModel", &Linear);
    late->SetParentSeries(Parent("Other", {0, 1, 2}, {1, 3, 5}));
    EXPECT_TRUE(Errors.Messages.empty());
    EXPECT_TRUE(late->FittingFunction() == FindFitFunction("LateModel"));
    // A name registered anew gives its new function; one unregistered is reported, not called.
    RegisterFitFunction("LateModel", &Decay);
    late->Calculate();
    EXPECT_TRUE(late->FittingFunction() == FindFitFunction("Decay"));
    UnregisterFitFunction("LateModel");
    late->Calculate();
    // This is the only message, because every earlier fit in this test succeeded.
    EXPECT_THAT(Errors.Messages, ElementsAre("Fit: Fitted Line: FittingFunction \"LateModel\" is not registered"));
    UnregisterFitFunction("Scaled");
    EXPECT_FALSE(FindFitFunction("Scaled"));
}

TEST_F(FittedLineTest, OrderAndCoefficientsResizeTogetherWithinBounds) {
    // The line is built without an owner, for property checks only.
    TZyFittedLine line(nullptr);
    // Order -1 stands for "no coefficients yet".
    EXPECT_EQ(line.Order(), -1);
    EXPECT_TRUE(line.Variables().empty());
    line.SetCoefs(std::vector<double>{1, 2});
    EXPECT_EQ(line.Order(), 2);
    line.SetCoefs(std::vector<double>{1, 2, 3, 4});
    EXPECT_EQ(line.Order(), 4);
    // Shrinking keeps the leading coefficients.
    line.SetOrder(3);
    EXPECT_EQ(line.Variables(), (TZyRealArray{1, 2, 3}));
    // Orders are clamped to 0..50, and Variables is resized along with them.
    line.SetOrder(-4);
    EXPECT_EQ(line.Order(), 0);
    line.SetOrder(1000000000);
    EXPECT_EQ(line.Order(), 50);
    EXPECT_EQ(line.Variables().size(), 50u);
    // The iteration budget is capped at MaxIterations.
    line.SetIterations(2000000000);
    EXPECT_EQ(line.Iterations(), TZyFittedLine::MaxIterations);
}

TEST_F(FittedLineTest, CovarianceModeStopsAtAnExactCurveAndNeedsThreeDistinctY) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2, 3}, {1, 3, 5, 7});
    TZyFittedLine* line = Line("Linear", {1, 2});
    // In covariance mode the exact start {1, 2} gives a zero chi-square after one pass.
    line->SetDoCovariance(true);
    line->SetParentSeries(data);
    EXPECT_TRUE(Errors.Messages.empty());
    EXPECT_EQ(line->ChiSquare(), 0.0);
    EXPECT_EQ(line->IterationsUsed(), 1);
    EXPECT_EQ(data->Results()->ReadString("NonlinearRegression", "VarianceCoVariance", ""), "Covariance");

    TZyFittedLine* flat = Line("Linear", {1, 0});
    flat->SetDoCovariance(true);
    // The y values 1, 1, 3 hold only two distinct values, so the fit reports "Reciprocal
    // indefinite!" and covariance mode is switched off.
    flat->SetParentSeries(Parent("Two", {0, 1, 2}, {1, 1, 3}));
    EXPECT_THAT(Errors.Messages, ElementsAre("Fit: Reciprocal indefinite!"));
    EXPECT_FALSE(flat->DoCovariance());
}

TEST_F(FittedLineTest, DesignTimePreviewIsASineAcrossTheAxesAndGuardsAZeroWidthAxis) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2}, {1, 3, 5});
    for (TZyAxis* axis : {X(), Y()}) {
        // Fixed ends keep the Start and Stop values set below.
        axis->SetStartEnd(AxFixed);
        axis->SetStopEnd(AxFixed);
    }
    X()->SetStart(0);
    X()->SetStop(4);
    Y()->SetStart(-1);
    Y()->SetStop(3);
    Paint();
    // In design mode the line draws a preview and has no fitting function set.
    Form->SetDesigning(true);
    auto* line = new TZyFittedLine(Form.get());
    line->OnError = TZyErrorEvent(&Errors, &CalcErrorLog::Failed);
    line->SetParentSeries(data);
    EXPECT_TRUE(Errors.Messages.empty());
    ASSERT_GT(line->YCalc()->Count(), 10);
    // One period across the X axis, half the Y axis' height around its middle, at one phase.
    const double h = (X()->Stop() - X()->Start()) / 2;
    const double a = (Y()->Stop() - Y()->Start()) / 2;
    const double m = Y()->Start() + a;
    const double x0 = line->XCalc()->GetValue(0);
    const double y0 = line->YCalc()->GetValue(0);
    // The asin of the first point fixes the phase only up to two candidates, turn and π − turn.
    // Both are tried and the closer one is kept.
    const double turn = std::asin(std::clamp((y0 - m) / a, -1.0, 1.0));
    double best = 1e9;
    for (double phase : {turn - x0 / h * std::numbers::pi, std::numbers::pi - turn - x0 / h * std::numbers::pi}) {
        double worst = 0;
        for (int i = 0; i < line->YCalc()->Count(); ++i) {
            const double x = line->XCalc()->GetValue(i);
            worst = std::max(
                worst, std::fabs(line->YCalc()->GetValue(i) - (std::sin(x / h * std::numbers::pi + phase) * a + m)));
        }
        best = std::min(best, worst);
    }
    // The tolerance scales with the amplitude a.
    EXPECT_LT(best, 1e-9 * a);

    // A new phase at every calculation.
    line->Calculate();
    // Each calculation picks a new phase, so the first value changes.
    EXPECT_NE(line->YCalc()->GetValue(0), y0);

    // No width, no period: nothing is drawn and nothing fails.
    X()->SetStart(1.0);
    X()->SetStop(1.0);
    ASSERT_EQ(X()->Start(), X()->Stop());
    line->Calculate();
    EXPECT_TRUE(Errors.Messages.empty());
    EXPECT_EQ(line->YCalc()->Count(), 0);
    Form->SetDesigning(false);
}

TEST_F(FittedLineTest, SettingsCarryCoefficientsIterationsFormulaAndTheModelName) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2}, {1, 3, 5});
    TZyFittedLine* line = Line("Linear", {1.5, 2.5}, 40);
    line->SetExpression("Y=a+bX");
    line->SetParentSeries(data);
    TZyIniList ini;
    // The whole settings set goes into section "S" of ini.
    line->WriteToIni(&ini, "S");
    EXPECT_EQ(ini.ReadString("S", "Order", ""), "2");
    EXPECT_EQ(ini.ReadString("S", "Iterations", ""), "40");
    EXPECT_EQ(ini.ReadString("S", "Formula", ""), "Y=a+bX");
    EXPECT_EQ(ini.ReadString("S", "FittingFunction", ""), "Linear");
    EXPECT_FALSE(ini.ReadString("S", "Coefs", "").empty());
    EXPECT_FALSE(ini.ReadString("S", "ChiSquare", "").empty());

    auto* copy = new TZyFittedLine(Form.get());
    copy->SetName("Copy");
    // The copy starts at order 2, the same as the written line.
    copy->SetOrder(2);
    copy->ReadFromIni(&ini, "S");
    EXPECT_EQ(copy->Iterations(), 40);
    EXPECT_EQ(copy->Expression(), "Y=a+bX");
    EXPECT_EQ(copy->FittingFunctionName(), "Linear");
    EXPECT_TRUE(copy->FittingFunction() == FindFitFunction("Linear"));
    EXPECT_NEAR(copy->Variables()[1], line->Variables()[1], 1e-12);

    // Short or bad entries keep the current values; missing keys take the fixed defaults.
    struct Case {
        const char* coefs;
        const char* iterations;
        TZyRealArray expected;
        int expectedIterations;
    };
    // Traces: "7;8" fits order 2 and is taken. "7" is too short and keeps {3,4}; the missing
    // Iterations gives 300. "a;b" is unreadable and keeps {3,4}, while its iterations are capped.
    // "7;8;9" takes the leading 7, 8, and "x" gives 300.
    const Case cases[] = {
        {"7;8", "12", {7, 8}, 12},
        {"7", nullptr, {3, 4}, 300},
        {"a;b", "2000000000", {3, 4}, TZyFittedLine::MaxIterations},
        {"7;8;9", "x", {7, 8}, 300},
    };
    for (const Case& c : cases) {
        TZyIniList settings;
        settings.WriteString("T", "Coefs", c.coefs);
        if (c.iterations) settings.WriteString("T", "Iterations", c.iterations);
        // Resetting to {3, 4} before each case shows whether the read values were kept or taken.
        copy->SetCoefs(std::vector<double>{3, 4});
        copy->ReadFromIni(&settings, "T");
        EXPECT_EQ(copy->Variables(), c.expected) << c.coefs;
        EXPECT_EQ(copy->Iterations(), c.expectedIterations) << c.coefs;
        // Without a Formula key, both the expression and the formula read back empty.
        EXPECT_EQ(copy->Expression(), "");
        EXPECT_EQ(copy->GetFormula(), "");
    }
}

TEST_F(FittedLineTest, FormFilesCarryTheCoefficientsAndTheModelName) {
    auto* line = new TZyFittedLine(Form.get());
    line->SetName("Fitted");
    // A line without coefficients writes no Coefficients property.
    EXPECT_THAT(ObjectToText(line), ::testing::Not(HasSubstr("Coefficients")));
    line->SetFittingFunctionName("Decay");
    line->SetCoefs(std::vector<double>{5.5, 0.25, -1});
    const std::string text = ObjectToText(line);
    EXPECT_THAT(text, HasSubstr("FittingFunction = 'Decay'"));
    EXPECT_THAT(text, HasSubstr("Coefficients = ("));

    auto* copy = new TZyFittedLine(Form.get());
    // The same text read into another line of the form (its own name stays).
    std::string renamed = text;
    // This replaces the first occurrence, the object name; 6 is the length of "Fitted".
    renamed.replace(renamed.find("Fitted"), 6, "Copy");
    copy->SetName("Copy");
    TextToObject(renamed, copy);
    EXPECT_EQ(copy->Order(), 3);
    EXPECT_EQ(copy->Variables(), (TZyRealArray{5.5, 0.25, -1}));
    EXPECT_TRUE(copy->FittingFunction() == FindFitFunction("Decay"));

    // A short list replaces the leading values; a long one raises the order, to 50 at most.
    auto replaced = [&](const std::string& list) {
        std::string edited = renamed;
        const auto from = edited.find("Coefficients = (");
        const auto to = edited.find(')', from);
        edited.replace(from, to - from + 1, "Coefficients = (" + list + ")");
        return edited;
    };
    // The single value replaces only the first coefficient.
    TextToObject(replaced("9"), copy);
    EXPECT_EQ(copy->Variables(), (TZyRealArray{9, 0.25, -1}));
    std::string many;
    // Trace: the 60 values 0..59 are capped to order 50, so the last one kept is 49.
    for (int i = 0; i < 60; ++i) many += std::to_string(i) + " ";
    TextToObject(replaced(many), copy);
    EXPECT_EQ(copy->Order(), 50);
    EXPECT_EQ(copy->Variables()[49], 49.0);
}

// The NIST StRD nonlinear sets from both certified starts: the fewest correct digits of the
// coefficients the simplex reaches (the data files reproduce the certified estimates, so a wrong
// digit in them fails here too).
TEST(FittedLineNistTest, ReachesTheCertifiedValuesOfTheNistSets) {
    struct Case {
        const char* name;
        TZyFitFunctionPtr model;
        int iterations;
        // Each value is the least number of correct digits required over all coefficients, for the
        // given start.
        double digits1, digits2;  // start 1, start 2
    };
    // In every model, b[i] is certified coefficient i of its set.
    auto misra = [](double x, std::span<const double> b) { return b[0] * (1 - std::exp(-b[1] * x)); };
    auto chwirut = [](double x, std::span<const double> b) { return std::exp(-b[0] * x) / (b[1] + b[2] * x); };
    auto danwood = [](double x, std::span<const double> b) { return b[0] * std::pow(x, b[1]); };
    auto thurber = [](double x, std::span<const double> b) {
        return (b[0] + b[1] * x + b[2] * x * x + b[3] * x * x * x) / (1 + b[4] * x + b[5] * x * x + b[6] * x * x * x);
    };
    const Case cases[] = {
        {"Misra1a", misra, 300, 7.5, 7.5},
        {"Chwirut2", chwirut, 300, 7.5, 7.5},
        {"DanWood", danwood, 300, 7.5, 7.5},
        {"Thurber", thurber, 20000, 7, 7},  // seven coefficients need a larger budget
    };
    for (const Case& c : cases) {
        const NistDataSet set = LoadNistNonlinear(c.name);
        ASSERT_FALSE(set.X.empty()) << c.name;
        // Owner-less vectors carry the certified data into DoFit.
        TZyRealVector x(nullptr), y(nullptr);
        for (double v : set.X) x.Add(v);
        for (double v : set.Y) y.Add(v);
        RegisterFitFunction(c.name, c.model);
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(std::string(c.name) + " start " + std::to_string(start));
            TZyFittedLine line(nullptr);
            line.SetFittingFunctionName(c.name);
            line.SetCoefs(start == 1 ? set.Start1 : set.Start2);
            line.SetIterations(c.iterations);
            // The range ±1e300 includes every point; no weights are used.
            line.DoFit(-1e300, 1e300, x, y, nullptr);
            // The count starts at 15 digits and drops to the worst coefficient's LogRelativeError.
            double fewest = 15;
            for (std::size_t i = 0; i < set.Certified.size(); ++i)
                fewest = std::min(fewest, LogRelativeError(line.Variables()[i], set.Certified[i]));
            EXPECT_GE(fewest, start == 1 ? c.digits1 : c.digits2);
        }
        // Each set's model is unregistered before the next set registers its own under its own
        // name.
        UnregisterFitFunction(c.name);
    }
}

}  // namespace
