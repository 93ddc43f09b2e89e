// What the README's sections on axes and legends, calculated lines and logarithmic axes tell a
// user, checked against the installed library as a user's program meets it. With a file name, it
// also checks that the first program's picture keeps its outer labels off the border.
//   guide [first.png]
#include <cmath>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "analysis/ZyLinearRegressionLine.h"
#include "analysis/ZyPolinomial.h"
#include "core/ZyLargeIni.h"
#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/graphics/bitmap.h"
#include "platform/widgets/form.h"
#include "plot/ZyAxis.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyDataSeriesErrors.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLegend.h"

namespace {

// Counts the claims that failed; main turns any nonzero count into exit status 1.
int failures = 0;

// Prints a claim that does not hold and counts it without stopping, so one run lists every broken
// claim.
void Check(bool Holds, const std::string& What) {
    if (Holds) return;
    std::cerr << "guide: does not hold: " << What << "\n";
    ++failures;
}

// A hidden form with a graph and a line series through the points; saved, it calculates.
struct Page {
    // Members are initialised in declaration order, so Form exists before the graph and both
    // vectors take it as their owner.
    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZy2DGraph* Graph = new TZy2DGraph(Form.get());
    TZyLiveVector* X = new TZyLiveVector(Form.get());
    TZyLiveVector* Y = new TZyLiveVector(Form.get());
    // Created in the constructor body, after X and Y have been filled.
    TZyDataWithErrorSeries* Series = nullptr;

    // Sizes the form and the graph and asks for the graph's handle. It fills X and Y before the
    // series takes them as its data.
    Page(const std::vector<double>& Xs, const std::vector<double>& Ys) {
        Form->SetBounds(0, 0, 640, 400);
        Graph->SetParent(Form.get());
        Graph->SetBounds(10, 10, 620, 380);
        Graph->HandleNeeded();
        for (double v : Xs) X->Add(v);
        for (double v : Ys) Y->Add(v);
        Series = new TZyDataWithErrorSeries(Form.get());
        Series->SetXData(X);
        Series->SetYData(Y);
    }
    // Every Save writes the same guide.png in the working directory. The tests use it only so that
    // the form paints, then read the axes, series and results.
    void Save() { Form->SaveToPng("guide.png"); }
    TZyAxis* XAxis() const { return Graph->PrimaryXAxis(); }
    TZyAxis* YAxis() const { return Graph->PrimaryYAxis(); }
};

// Collects messages from two sources, a line's OnError and the application's OnException, into one
// list. A test can then count every report, whichever path it took.
class Messages : public TObject {
public:
    void LineFailed(TObject* /*Line*/, Exception& E) { Texts.push_back(E.Message()); }
    void PaintFailed(TObject* /*Sender*/, const Exception& E) { Texts.push_back(E.Message()); }
    std::vector<std::string> Texts;
};

// Sets fixed or automatic ends on the X axis and checks which ends it shows after a paint. Then it
// checks a twisted axis and a legend docked on the right.
void AxesAndLegends() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // One case: the scaling, the ends given to the axis and the ends expected after a paint. Stop
    // is applied only when stopEnd is AxFixed.
    struct Ends {
        const char* name;
        TZyAxScaling scaling;
        TZyAxEnd stopEnd;
        double start, stop, shownStart, shownStop;
    };
    // Worked case "reversed": a linear axis with start 50 and stop 20 is expected to show 0 to 100
    // over the data 1 to 3. The logarithmic cases, with start 50 and stop 20 or start 2 and an
    // infinite stop, are expected to show 1 to 10.
    for (const Ends& c : {Ends{"reversed", AxNormal, AxFixed, 50, 20, 0, 100},
                          Ends{"start at infinity", AxNormal, AxFixed, -inf, 20, 0, 100},
                          Ends{"fixed start beyond the data", AxNormal, AxAutoRange, 50, 0, 0, 100},
                          Ends{"reversed logarithmic", AxLog, AxFixed, 50, 20, 1, 10},
                          Ends{"logarithmic stop at infinity", AxLog, AxFixed, 2, inf, 1, 10}}) {
        // A fresh page for each case, so no axis setting from an earlier case carries over.
        Page page({1, 2, 3}, {1, 4, 9});
        TZyAxis* x = page.XAxis();
        x->SetScaling(c.scaling);
        x->SetStartEnd(AxFixed);
        x->SetStopEnd(c.stopEnd);
        x->SetStart(c.start);
        // An automatic stop is left to the axis; setting a value here would have no meaning for
        // it.
        if (c.stopEnd == AxFixed) x->SetStop(c.stop);
        page.Save();
        // Exact equality, because the expected ends are whole numbers.
        Check(x->Start() == c.shownStart && x->Stop() == c.shownStop, std::string("fixed ends, ") + c.name);
    }

    Page page({1, 2, 3}, {1, 4, 9});
    TZyAxis* x = page.XAxis();
    x->SetStartEnd(AxFixed);
    x->SetStopEnd(AxFixed);
    x->SetStart(0);
    x->SetStop(10);
    x->SetTwisted(true);
    page.Series->SetCaption("Squares");
    auto* fit = new TZyLinearRegressionLine(page.Form.get());
    fit->SetCaption("Fit");
    fit->SetParentSeries(page.Series);
    auto* legend = new TZyLegend(page.Form.get());
    // Read before the legend gets a parent, so it is the value as constructed.
    Check(legend->Frame()->Color() == clRed, "a legend's frame is red by default");
    legend->SetParent(page.Graph);
    legend->SetPosition(AxRightPos);
    page.Save();
    // Ends 0 and 10 stay as set, but the pixel for 10 is smaller than the pixel for 0, so values
    // run the other way on screen.
    Check(x->Start() == 0 && x->Stop() == 10 && x->RealToIntPosition(10) < x->RealToIntPosition(0),
          "a twisted axis keeps its ends and runs the other way");
    const std::vector<TZyLegendItem>& items = legend->Items();
    // Expected order: the series first, then the regression line attached to it.
    Check(items.size() == 2 && items[0].Caption.Caption == "Squares" && items[1].Caption.Caption == "Fit",
          "a legend lists a series by its caption, then its calculated line");
    // Both plotted X ends must lie left of the legend's left edge, so no data runs under the
    // legend.
    Check(page.Series->RealToIntX(0) < legend->Left() && page.Series->RealToIntX(10) < legend->Left(),
          "a legend docked right of the plot has the plot make room");
}

void CalculatedLines() {
    {
        // The NAN in X makes the regression fail while painting. Since the line has no OnError,
        // the failure reaches the application's OnException.
        Page page({1, 2, NAN, 4}, {1, 4, 9, 16});
        auto* line = new TZyLinearRegressionLine(page.Form.get());
        line->SetParentSeries(page.Series);
        Messages reported;
        // Set only around this Save and cleared straight after, because reported is a local that
        // is gone when the block ends.
        Application()->OnException = TExceptionEvent(&reported, &Messages::PaintFailed);
        page.Save();
        Application()->OnException = TExceptionEvent();
        // The message is the caption, ": " and the exception text; with no caption, only ": "
        // leads.
        Check(reported.Texts == std::vector<std::string>{": Invalid floating point operation"},
              "a line without a caption leads its message with \": \"");
    }
    // Too few points for the polynomial of order 5; the straight line after it could be fitted.
    for (bool handled : {false, true}) {
        // The points lie on y = 2x: enough for a straight line, too few for order 5.
        Page page({1, 2, 3}, {2, 4, 6});
        auto* polynomial = new TZyPolynomLine(page.Form.get());
        polynomial->SetOrder(5);
        polynomial->SetCaption("Polynomial");
        polynomial->SetParentSeries(page.Series);
        auto* straight = new TZyLinearRegressionLine(page.Form.get());
        straight->SetParentSeries(page.Series);
        Messages reported;
        // In the unhandled pass, only the application's OnException hears the failure.
        if (handled) {
            polynomial->OnError = TZyErrorEvent(&reported, &Messages::LineFailed);
            straight->OnError = TZyErrorEvent(&reported, &Messages::LineFailed);
        }
        Application()->OnException = TExceptionEvent(&reported, &Messages::PaintFailed);
        // Painted twice: the second paint must not report the same failure again.
        page.Save();
        page.Save();
        Check(reported.Texts == std::vector<std::string>{"Polynomial: Not enough data!"},
              "a failed line is reported once");
        // The straight line counts as calculated when its XCalc vector holds points.
        const bool fitted = straight->XCalc()->Count() > 0;
        if (handled) {
            Check(fitted, "with OnError on each line the lines after a failed one are calculated");
            continue;
        }
        Check(!fitted, "a failed line without OnError stops the lines after it, also at the next paint");
        // A changed order counts as a changed setting. Order 1 fits three points, so both lines
        // calculate.
        polynomial->SetOrder(1);
        page.Save();
        Check(straight->XCalc()->Count() > 0, "a changed calculation setting calculates the lines again");
        // Back to order 5. The data change below makes the polynomial fail again, which adds
        // exactly one report.
        polynomial->SetOrder(5);
        const std::size_t reports = reported.Texts.size();
        // Y becomes 0, 4, 6, whose own slope would be 3: sum (x-2)(y-10/3) = 6 over sum (x-2)^2 =
        // 2.
        page.Y->SetValue(0, 0);
        page.Save();
        Application()->OnException = TExceptionEvent();
        Check(reported.Texts.size() == reports + 1, "a change of the data calculates the lines again");
        // Still 2, from the order-1 paint on 2, 4, 6. The straight line was stopped, so the new
        // data never reached its results.
        Check(page.Series->Results()->ReadReal("LinearRegression", "Slope", 0) == 2,
              "a line stopped by the one before keeps the results of its last calculation");
    }
    // QRel% = 100 sqrt(ChiSquare / (n - Order)), in the units of Y.
    double first = 0;
    // The second pass multiplies every Y by 10. ChiSquare then grows by 100, and its square root,
    // so QRel%, by 10.
    for (double scale : {1.0, 10.0}) {
        Page page({0, 1, 2, 3, 4}, {1 * scale, 2.5 * scale, 5.2 * scale, 9.8 * scale, 17.1 * scale});
        auto* polynomial = new TZyPolynomLine(page.Form.get());
        polynomial->SetOrder(2);
        polynomial->SetParentSeries(page.Series);
        page.Save();
        TZyIniList* results = page.Series->Results();
        const double chiSquare = results->ReadReal("PolynomialRegression", "ChiSquare", 0);
        const double qrel = results->ReadReal("PolynomialRegression", "QRel%", 0);
        // Five points and order 2 give n - Order = 3. The tolerance is relative to qrel.
        Check(chiSquare > 0 && std::fabs(qrel - 100 * std::sqrt(chiSquare / (5 - 2))) < 1E-9 * qrel,
              "QRel% is 100 sqrt(ChiSquare / (n - Order))");
        if (scale == 1.0) first = qrel;
        else Check(std::fabs(qrel - 10 * first) < 1E-9 * qrel, "QRel% grows with Y");
    }
}

void LogarithmicAxes() {
    {
        // Y values one decade apart on a log axis, with an error of 1 above and below each point.
        Page page({1, 2, 3}, {10, 100, 1000});
        page.YAxis()->SetScaling(AxLog);
        auto* dy = new TZyLiveVector(page.Form.get());
        for (int i = 0; i < 3; ++i) dy->Add(1);
        page.Series->SetdYPlus(dy);
        page.Series->SetdYMinus(dy);
        page.Save();
        // Pixels from 1000 down to 100. The check expects the bar of the point at 100 to have this
        // length.
        const int decade = page.YAxis()->RealToIntPosition(100) - page.YAxis()->RealToIntPosition(1000);
        Check(page.Series->dYPlusPixels()->GetValue(1) == decade, "an error of 1 is a bar one decade long");
        // Range worked through: 10 - 1 = 9 and 1000 + 1 = 1001.
        Check(page.Series->YValuesRange()->Start() == 9 && page.Series->YValuesRange()->Stop() == 1001,
              "the range takes the data plus and minus the errors in linear units");
        // With errors of 50, 10 - 50 is negative, which a log axis cannot show.
        for (int i = 0; i < 3; ++i) dy->SetValue(i, 50);
        page.Save();
        Check(page.YAxis()->Start() == 1E-10, "an error larger than its point takes the start to 1E-10");
    }
    for (bool twisted : {false, true}) {
        // 0 and -5 have no logarithm; 10 and 100 do.
        Page page({1, 2, 3, 4}, {0, -5, 10, 100});
        TZyAxis* y = page.YAxis();
        y->SetScaling(AxLog);
        y->SetTwisted(twisted);
        page.Save();
        Check(y->Start() == 1E-10, "zero or negative data take an automatic start to 1E-10");
        const int start = page.Series->RealToIntY(y->Start());
        // Twisting reverses the pixel direction, so one pixel beyond the start is -1 instead of
        // +1.
        const int beyond = twisted ? start - 1 : start + 1;
        Check(page.Series->RealToIntY(0) == beyond && page.Series->RealToIntY(-5) == beyond,
              "zero and negative values are drawn a pixel beyond the start end");
        // A fixed start of 1. Zero must still land one pixel beyond the pixel of 1.
        y->SetStartEnd(AxFixed);
        y->SetStart(1);
        page.Save();
        Check(y->Start() == 1 && page.Series->RealToIntY(0) == page.Series->RealToIntY(1) + (twisted ? -1 : 1),
              "a fixed start keeps the decades, zeros drawn just beyond it");
    }
}

// The first program's graph sits 10 pixels inside its white form.
void FirstPicture(const std::string& FileName) {
    // If the size is not 640 by 400, clear starts false and the loops never run, so the check
    // fails at once.
    TBitmap picture;
    picture.LoadFromFile(FileName);
    TCanvas* canvas = picture.Canvas();
    bool clear = picture.Width() == 640 && picture.Height() == 400;
    for (int x = 0; x < picture.Width() && clear; ++x)
        for (int y = 0; y < picture.Height() && clear; ++y) {
            // Within 10 pixels of any edge; across 640 columns that is x 0 to 9 and 630 to 639.
            const bool margin = x < 10 || y < 10 || x >= picture.Width() - 10 || y >= picture.Height() - 10;
            // The first margin pixel that is not white ends both loops.
            if (margin) clear = canvas->Pixels(x, y) == clWhite;
        }
    Check(clear, "the first program's picture has a white margin of 10 pixels");
}

}  // namespace

// Runs the three README sections in order. The picture check runs only when a file name is given.
// The exit status is 0 only if nothing failed.
int main(int argc, char** argv) {
    AxesAndLegends();
    CalculatedLines();
    LogarithmicAxes();
    if (argc > 1) FirstPicture(argv[1]);
    if (failures == 0) std::cout << "guide: what the README tells holds\n";
    return failures == 0 ? 0 : 1;
}
