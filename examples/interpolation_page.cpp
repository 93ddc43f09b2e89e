// The interpolation page: noisy samples of a damped wave, the Akima curve through them, the
// weighted smoothing spline that averages the noise out, and the spline's derivative on a
// secondary axis that the derivative line chooses for itself, all listed in a legend.

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "analysis/ZyASplineDifferential.h"
#include "analysis/ZyApproxSplineLine.h"
#include "analysis/ZyInterpolatedLine.h"
#include "core/ZyVector.h"
#include "examples/page_tools.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyDataSeriesSymbols.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLegend.h"

namespace {

// Shared by the smoothing spline and its derivative so that both describe the same curve.
constexpr double kWeightFactor = 8.0;

// A damped sine, 3 e^(-0.15 t) sin(1.2 t), which is zero at t = 0.
double Wave(double t) { return 3.0 * std::exp(-0.15 * t) * std::sin(1.2 * t); }

// The explicit template argument sets the kind of calculated line. The line gets a caption, a
// legend entry and a 2-pixel pen, and it calculates from Parent.
template <class L>
L* NewLine(TForm* Form, TZyNotCalculatedSeries* Parent, const char* Name, const char* Caption, TColor Color) {
    auto* line = new L(Form);
    line->SetName(Name);
    line->SetCaption(Caption);
    line->SetIncludeInLegend(true);
    line->LineStyle()->SetColor(Color);
    line->LineStyle()->SetWidth(2);
    line->SetParentSeries(Parent);
    return line;
}

}  // namespace

bool RunInterpolationPage(const std::string& Out) {
    ComponentPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 860, 500);
    form->SetColor(clWhite);
    auto* graph = new TZy2DGraph(form.get());
    graph->SetName("InterpolationGraph");
    graph->SetParent(form.get());
    graph->SetBounds(10, 10, 840, 480);
    graph->SetColor(clWhite);
    graph->SetDataColor(clWhite);
    graph->SetCaption("Akima curve, smoothing spline and its derivative");
    graph->SetShowTitle(true);
    graph->GetTitleFont()->SetSize(12);
    // Run before the axes are captioned, so the primary axes that the captions go on exist.
    graph->HandleNeeded();
    CaptionAxis(graph->PrimaryXAxis(), "t / s");
    CaptionAxis(graph->PrimaryYAxis(), "x / mm");

    auto* t = new TZyLiveVector(form.get());
    auto* x = new TZyLiveVector(form.get());
    // A fixed seed keeps the noise, and so the page and its checks, the same on every run. The 41
    // samples run from 0 to 14 s in steps of 0.35 s, with noise of standard deviation 0.25 mm.
    std::mt19937 generator(11);
    std::normal_distribution<double> noise(0.0, 0.25);
    for (int i = 0; i <= 40; ++i) {
        const double time = i * 0.35;
        t->Add(time);
        x->Add(Wave(time) + noise(generator));
    }
    auto* samples = new TZyDataSeries(form.get());
    samples->SetName("Samples");
    samples->SetXData(t);
    samples->SetYData(x);
    // A clear pen leaves only the circles, so the lines drawn from the samples stay
    // distinguishable.
    samples->LineStyle()->SetStyle(psClear);
    samples->PointStyle()->SetStyle(SyCircle);
    samples->PointStyle()->SetColor(clBlack);
    samples->PointStyle()->SetSize(3);
    samples->SetCaption("Samples");
    samples->SetIncludeInLegend(true);

    auto* akima = NewLine<TZyInterpolatedLine>(form.get(), samples, "Akima", "Akima interpolation", clSilver);
    // Overrides the 2-pixel width from NewLine, so the Akima curve stays in the background.
    akima->LineStyle()->SetWidth(1);
    auto* spline = NewLine<TZyApproxSplineLine>(form.get(), samples, "Spline", "Smoothing spline", clBlue);
    auto* slope = NewLine<TZyASplineDifferential>(form.get(), samples, "Slope", "Derivative of the spline", clRed);
    // Both follow the points more closely than the default factor lets them; the next paint
    // recalculates them.
    spline->SetWeightFactor(kWeightFactor);
    slope->SetWeightFactor(kWeightFactor);
    // The derivative line picks its own axis; the caption is set only if it has one.
    if (slope->YAxis() != nullptr) CaptionAxis(slope->YAxis(), "v / (mm/s)");

    auto* legend = new TZyLegend(form.get());
    legend->SetName("Legend");
    legend->SetParent(graph);
    legend->SetPosition(AxBottomPos);
    legend->SetLineLength(40);
    legend->Frame()->SetColor(clGray);

    form->Show();
    SavePage(form.get(), Out + "interpolation");

    // Read after SavePage, when the page has been painted with the final weight factor.
    const auto maxima = spline->GetMaxima();
    std::printf("interpolation: %d spline maxima, the first at t = %.3f s; derivative on %s\n",
                static_cast<int>(maxima.size()), maxima.empty() ? 0.0 : maxima[0].X,
                slope->YAxis() != nullptr ? slope->YAxis()->Name().c_str() : "no axis");
    // Passes when the derivative has an axis of its own, the spline has at least one maximum, the
    // Akima curve was calculated at more than 100 points, and the legend lists four entries: the
    // samples and the three lines.
    return slope->YAxis() != nullptr && slope->YAxis() != graph->PrimaryYAxis() && !maxima.empty() &&
           akima->XCalc()->Count() > 100 && legend->Items().size() == 4;
}
