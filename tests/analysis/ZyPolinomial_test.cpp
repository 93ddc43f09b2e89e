// The polynomial line under a line series: its degree rule, formula, curve and published
// coefficients, weights, too few points at run and design time, zooming and settings.

#include "analysis/ZyPolinomial.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ZyLargeIni.h"
#include "platform/rtl/stringlist.h"
#include "plot/ZyResultLabel.h"
#include "tests/plot/calc_fixture.h"

using ::testing::ElementsAre;

namespace {

class PolynomLineTest : public CalcTest {
protected:
    // The parent is attached last, after the order and the error handler are set. The tests read
    // results right after this returns, without a paint, so the fit is already in place by then.
    TZyPolynomLine* Line(TZyLineSeries* Data, int Order = 2) {
        auto* line = new TZyPolynomLine(Form.get());
        line->SetName("Poly");
        line->SetCaption("Fit");
        line->OnError = TZyErrorEvent(&Errors, &CalcErrorLog::Failed);
        line->SetOrder(Order);
        line->SetParentSeries(Data);
        return line;
    }
    // NAN as the default lets a test tell apart a key that was never written.
    double Result(const TZyLineSeries* Data, const std::string& Key) const {
        return Data->Results()->ReadReal("PolynomialRegression", Key, NAN);
    }

    CalcErrorLog Errors;
};

TEST_F(PolynomLineTest, DegreeIsAtLeastTwoAndAtMostFiftyAndOnlyAChangeTellsTheParent) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2, 3}, {1, 2, 5, 10});
    TZyPolynomLine* line = Line(data);
    EXPECT_EQ(line->Order(), 2);
    EXPECT_EQ(line->Fit().Coeffs.size(), 3u);
    EXPECT_EQ(line->GetFormula(), "Y=a+bX+cX\\+2\\+");
    Paint();
    // Each of these leaves the degree at 2, so nothing changed and the parent is not asked for new
    // ranges.
    for (int order : {1, 0, -5, 2}) {
        line->SetOrder(order);
        EXPECT_EQ(line->Order(), 2);
        EXPECT_FALSE(data->NeedsRanges()) << order;
    }
    line->SetOrder(3);
    EXPECT_TRUE(data->NeedsRanges());
    EXPECT_EQ(line->GetFormula(), "Y=a+bX+cX\\+2\\++dX\\+3\\+");
    // A huge degree is held to 50, and Coeffs is resized to degree + 1 = 51.
    line->SetOrder(1000000000);
    EXPECT_EQ(line->Order(), 50);
    EXPECT_EQ(line->Fit().Coeffs.size(), 51u);
    // Letters go on past z as spreadsheet columns do.
    EXPECT_THAT(line->GetFormula(), ::testing::HasSubstr("+zX\\+25\\++aaX\\+26\\+"));
    // Index 26 is aa, so the last letter, at index 50, is ay.
    EXPECT_THAT(line->GetFormula(), ::testing::EndsWith("+ayX\\+50\\+"));
}

TEST_F(PolynomLineTest, ParabolaThroughFourPointsIsFittedDrawnAndPublished) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2, 3}, {1, 2, 5, 10});
    TZyPolynomLine* line = Line(data);
    auto* label = new TZyResultLabel(Form.get());
    label->SetParent(Form.get());
    label->SetSeries(line);
    // Result identifiers count coefficients from 1: Coeff(3) is c, which is GetCoeff(2) and equals
    // 1 on this parabola.
    label->SetIdentifier("Coeff(3)");

    EXPECT_TRUE(Errors.Messages.empty());
    EXPECT_NEAR(line->GetCoeff(0), 1.0, 1e-13);
    EXPECT_NEAR(line->GetCoeff(1), 0.0, 1e-13);
    EXPECT_NEAR(line->GetCoeff(2), 1.0, 1e-13);
    // Each coefficient is published as a name and value pair, numbered from 1.
    EXPECT_THAT(SectionKeys(*data->Results(), "PolynomialRegression"),
                ElementsAre("Calculation", "Caption", "Formula", "CalcStart", "CalcStop", "DisplayStart", "DisplayStop",
                            "Order", "AverageX", "VarianceX", "AverageY", "VarianceY", "r2", "ChiSquare", "QRel%",
                            "CoeffName(1)", "Coeff(1)", "CoeffName(2)", "Coeff(2)", "CoeffName(3)", "Coeff(3)"));
    const TZyIniList& results = *data->Results();
    EXPECT_EQ(results.ReadString("PolynomialRegression", "Calculation", ""), "Polynomial Regression");
    EXPECT_EQ(results.ReadString("PolynomialRegression", "CoeffName(1)", ""), "a");
    EXPECT_EQ(results.ReadString("PolynomialRegression", "CoeffName(3)", ""), "c");
    EXPECT_EQ(Result(data, "Order"), 2.0);
    EXPECT_EQ(Result(data, "Coeff(1)"), 1.0);
    EXPECT_EQ(Result(data, "Coeff(2)"), 0.0);
    EXPECT_EQ(Result(data, "Coeff(3)"), 1.0);
    // The points 1, 2, 5, 10 lie exactly on 1 + x squared, so r2 is 1 and AverageY is 18 / 4 =
    // 4.5.
    EXPECT_EQ(Result(data, "r2"), 1.0);
    EXPECT_EQ(Result(data, "AverageY"), 4.5);
    EXPECT_EQ(label->Caption(), "1");

    // The curve spans the display range, sample by sample on the parabola.
    ASSERT_GT(line->XCalc()->Count(), 10);
    EXPECT_EQ(line->XCalc()->GetValue(0), 0.0);
    for (int i = 0; i < line->XCalc()->Count(); ++i) {
        const double x = line->XCalc()->GetValue(i);
        EXPECT_NEAR(line->YCalc()->GetValue(i), 1 + x * x, 1e-12);
    }

    // A zoom re-samples the curve inside the new axis range.
    Paint();
    // Narrowing the axis to 1..2 and marking the parent modified makes the next paint sample the
    // curve again inside the new range.
    X()->SetStart(1);
    X()->SetStop(2);
    data->Modified();
    Paint();
    EXPECT_GE(line->XCalc()->GetValue(0), 1.0);
    EXPECT_NEAR(line->YCalc()->GetValue(0), 1 + std::pow(line->XCalc()->GetValue(0), 2), 1e-12);
    // Valid indices run from 0 to the degree, which is 2 here.
    EXPECT_THROW(line->GetCoeff(3), ERangeError);
    EXPECT_THROW(line->GetCoeff(-1), ERangeError);
    try {
        line->GetCoeff(3);
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(), "Polynomial: Index of variable out of range");
    }
}

TEST_F(PolynomLineTest, WeightsDecideWhichPointsCount) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2, 3, 4}, {1, 2, 5, 10, 500});
    // Zero weight drops the point (4, 500), leaving the exact parabola through the first four
    // points.
    data->SetWeight(Vector("W", {1, 1, 1, 1, 0}));
    TZyPolynomLine* line = Line(data);
    EXPECT_NEAR(line->GetCoeff(2), 1.0, 1e-12);
    EXPECT_NEAR(line->GetCoeff(0), 1.0, 1e-12);
}

TEST_F(PolynomLineTest, TooFewPointsFailAtRunTimeAndDrawNothingWhileDesigning) {
    TZyLineSeries* data = Parent("Data", {0, 1, 2, 3}, {1, 2, 5, 10});
    // Four points are just enough for degree 3. Degree 4 needs five, so the paint reports the
    // caption-led message and leaves the curve empty.
    TZyPolynomLine* line = Line(data, 3);
    EXPECT_TRUE(Errors.Messages.empty());
    line->SetOrder(4);
    Paint();
    EXPECT_THAT(Errors.Messages, ElementsAre("Fit: Not enough data!"));
    EXPECT_EQ(line->XCalc()->Count(), 0);

    // While designing, the failed fit adds no message and still draws nothing.
    Form->SetDesigning(true);
    line->Calculate();
    EXPECT_EQ(Errors.Messages.size(), 1u);
    EXPECT_EQ(line->XCalc()->Count(), 0);
    Form->SetDesigning(false);
}

TEST_F(PolynomLineTest, SettingsCarryTheDegreeHeldToItsBounds) {
    // Seven points on 1 + x squared keep the degree-5 fit at the end solvable.
    TZyLineSeries* data = Parent("Data", {0, 1, 2, 3, 4, 5, 6}, {1, 2, 5, 10, 17, 26, 37});
    TZyPolynomLine* line = Line(data);
    TZyIniList ini;
    line->WriteToIni(&ini, "S");
    EXPECT_EQ(ini.ReadString("S", "Order", ""), "2");
    EXPECT_EQ(ini.ReadString("S", "Calculation", ""), "Polynomial Regression");

    struct Case {
        const char* stored;  // nullptr: no key
        int order;
    };
    // A missing, too small or unreadable Order gives 2, not the degree set before reading; an
    // over-large one is held to 50.
    const Case cases[] = {{"5", 5}, {nullptr, 2}, {"1", 2}, {"-7", 2}, {"2000000000", 50}, {"x", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        TZyIniList settings;
        settings.WriteString("T", "Calculation", "Polynomial Regression");
        if (c.stored) settings.WriteString("T", "Order", c.stored);
        // Setting degree 3 before each read makes a value kept from before the read show up as a
        // mismatch.
        line->SetOrder(3);
        line->ReadFromIni(&settings, "T");
        EXPECT_EQ(line->Order(), c.order);
        EXPECT_EQ(line->Fit().Coeffs.size(), static_cast<std::size_t>(c.order) + 1);
    }
    line->SetOrder(5);
    Paint();
    EXPECT_TRUE(Errors.Messages.empty());
    // Degree 5 on exact parabola data still finds c near 1, but only within rounding.
    EXPECT_NEAR(line->GetCoeff(2), 1.0, 1e-9);
}

}  // namespace
