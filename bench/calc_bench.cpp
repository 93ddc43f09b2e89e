// Calculated series: a whole recalculation of a regression line, and the re-sampling of a curve
// after a zoom.
//
// RegressionCalculate: the line under a series of N points recalculates (limits, fit, end points,
// both results lists); items are points. Resample: a curve of about one sample per pixel of a
// 1200 pixel wide graph is re-sampled in place as the X axis alternates between two zooms; items
// are samples.
// LineCalculate<Akima|Spline>: an Akima or smoothing-spline line under N points recalculates as
// after a data change (curve, extrema, samples, results); items are points. The data wave has
// the same few hundred extrema at every N, so the results lists keep their size. LineZoom<...>:
// the same line re-samples after a zoom; items are samples, and the time should not grow with N.

#include <benchmark/benchmark.h>

#include <cmath>

#include "analysis/ZyApproxSplineLine.h"
#include "analysis/ZyInterpolatedLine.h"
#include "analysis/ZyLinearRegressionLine.h"
#include "bench/graphform.h"
#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyCalculatedSeries.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

// A smooth curve sampled across the display range.
class SineCurve : public TZyCalculatedSeries {
public:
    using TZyCalculatedSeries::TZyCalculatedSeries;
    double GetY(double X) override { return std::sin(X); }
    void CalculateFunction() override { GetContinousLine(); }
    std::string CalculationID() const override { return "Sine"; }
};

struct Page {
    explicit Page(int Count) {
        Graph = FillWithGraph(Form.get());
        auto* x = new TZyLiveVector(Form.get());
        auto* y = new TZyLiveVector(Form.get());
        Data = new TZyLineSeries(Form.get());
        Data->SetXData(x);
        Data->SetYData(y);
        for (int i = 0; i < Count; ++i) {
            const double t = 10.0 * i / Count;
            y->Add(2.0 * t + std::sin(97.0 * t));
            x->Add(t);
        }
        Form->Show();
        Application()->ProcessMessages();
    }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZy2DGraph* Graph = nullptr;
    TZyLineSeries* Data = nullptr;
};

void BM_RegressionCalculate(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    auto* line = new TZyLinearRegressionLine(page.Form.get());
    line->SetParentSeries(page.Data);
    for (auto _ : state) {
        line->Calculate();
        benchmark::DoNotOptimize(line->Fit().Slope);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegressionCalculate)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond);

// Re-samples the curve under the page's series as the X axis alternates between two zooms.
void Zooms(benchmark::State& state, Page& page, TZyCalculatedSeries* curve) {
    curve->SetParentSeries(page.Data);
    TZyAxis* axis = page.Graph->PrimaryXAxis();
    const int samples = curve->XCalc()->Count();
    bool zoomed = false;
    for (auto _ : state) {
        axis->SetStop(zoomed ? 10.0 : 5.0);
        zoomed = !zoomed;
        curve->CalculateLine();
    }
    state.SetItemsProcessed(state.iterations() * samples);
    state.counters["samples"] = samples;
}

void BM_Resample(benchmark::State& state) {
    Page page(100);
    Zooms(state, page, new SineCurve(page.Form.get()));
}
BENCHMARK(BM_Resample)->Unit(benchmark::kMicrosecond);

template <class Line>
void BM_LineCalculate(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    auto* line = new Line(page.Form.get());
    line->SetParentSeries(page.Data);
    for (auto _ : state) {
        line->Calculate();
        benchmark::DoNotOptimize(line->YCalc()->Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_LineCalculate, TZyInterpolatedLine)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LineCalculate, TZyApproxSplineLine)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond);

template <class Line>
void BM_LineZoom(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    Zooms(state, page, new Line(page.Form.get()));
}
BENCHMARK_TEMPLATE(BM_LineZoom, TZyInterpolatedLine)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LineZoom, TZyApproxSplineLine)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
