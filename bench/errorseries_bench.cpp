// Painting measured points with error bars, and a legend.
//
// ErrorBars: a 1200 x 800 graph with one error-bar series of N points, errors in all four
// directions, painted again as it stands ("PaintErrorSeries": bar lengths are only read) or after
// marking the series, so that points and bar lengths are recomputed first ("RecalculateErrors").
// Beside them, in the same run, a line series over the same values on the same graph, painted and
// recomputed alike ("PaintLineBesideErrors", "RecalculateLineBesideErrors"), as the measure to hold them to.
// The values lie on a smooth curve, so neighbouring points repeat a pixel; the "Noisy" ones scatter
// every point and its errors at random, so that nearly each lands in a pixel of its own.
// Legend: a legend of 20 series painted as it stands ("PaintLegend") or rebuilt from the series,
// measured and laid out first ("RebuildLegend").

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "bench/graphform.h"
#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyDataSeriesErrors.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLegend.h"

namespace {

enum class Values { Smooth, Noisy };

struct ErrorPage {
    ErrorPage() { Graph = FillWithGraph(Form.get()); }

    TZyLiveVector* Vector() { return new TZyLiveVector(Form.get()); }

    TZyDataWithErrorSeries* AddSeries(int Count, int Index, Values Kind = Values::Smooth) {
        TZyLiveVector* x = Vector();
        TZyLiveVector* y = Vector();
        TZyLiveVector* e = Vector();
        std::mt19937_64 random{7};
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int i = 0; i < Count; ++i) {
            const double t = static_cast<double>(i) / Count;
            x->Add(t);
            if (Kind == Values::Smooth) {
                y->Add(std::sin(12.0 * t) + Index);
                e->Add(0.02 + 0.01 * std::cos(30.0 * t));
            } else {
                y->Add(std::sin(12.0 * t) + Index + unit(random) - 0.5);
                e->Add(0.01 + 0.02 * unit(random));
            }
        }
        auto* s = new TZyDataWithErrorSeries(Form.get());
        s->SetXData(x);
        s->SetYData(y);
        s->SetdXPlus(e);
        s->SetdXMinus(e);
        s->SetdYPlus(e);
        s->SetdYMinus(e);
        s->SetCaption("Series \\s a\\s \\-" + std::to_string(Index) + "\\-");
        return s;
    }

    void Show() {
        Form->Show();
        Application()->ProcessMessages();
    }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZy2DGraph* Graph = nullptr;
};

void PointArgs(benchmark::internal::Benchmark* b) {
    for (int n = 1000; n <= 1000000; n *= 10) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

// The error series' values drawn as a plain line.
TZyLineSeries* LineBeside(ErrorPage& Page, int Count, Values Kind) {
    TZyDataWithErrorSeries* errors = Page.AddSeries(Count, 0, Kind);
    auto* line = new TZyLineSeries(Page.Form.get());
    line->SetXData(errors->XData());
    line->SetYData(errors->YData());
    errors->Free();
    return line;
}

void PaintLineBeside(benchmark::State& state, Values Kind) {
    ErrorPage page;
    LineBeside(page, static_cast<int>(state.range(0)), Kind);
    page.Show();
    for (auto _ : state) {
        page.Graph->Invalidate();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RecalculateLineBeside(benchmark::State& state, Values Kind) {
    ErrorPage page;
    TZyLineSeries* line = LineBeside(page, static_cast<int>(state.range(0)), Kind);
    page.Show();
    for (auto _ : state) {
        line->Modified();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PaintErrors(benchmark::State& state, Values Kind) {
    ErrorPage page;
    page.AddSeries(static_cast<int>(state.range(0)), 0, Kind);
    page.Show();
    for (auto _ : state) {
        page.Graph->Invalidate();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RecalculateErrors(benchmark::State& state, Values Kind) {
    ErrorPage page;
    TZyDataWithErrorSeries* series = page.AddSeries(static_cast<int>(state.range(0)), 0, Kind);
    page.Show();
    for (auto _ : state) {
        series->Modified();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PaintLineBesideErrors(benchmark::State& state) { PaintLineBeside(state, Values::Smooth); }
BENCHMARK(BM_PaintLineBesideErrors)->Arg(1000000)->Unit(benchmark::kMillisecond);
void BM_RecalculateLineBesideErrors(benchmark::State& state) { RecalculateLineBeside(state, Values::Smooth); }
BENCHMARK(BM_RecalculateLineBesideErrors)->Arg(1000000)->Unit(benchmark::kMillisecond);
void BM_PaintErrorSeries(benchmark::State& state) { PaintErrors(state, Values::Smooth); }
BENCHMARK(BM_PaintErrorSeries)->Apply(PointArgs);
void BM_RecalculateErrors(benchmark::State& state) { RecalculateErrors(state, Values::Smooth); }
BENCHMARK(BM_RecalculateErrors)->Apply(PointArgs);

void BM_PaintLineBesideNoisyErrors(benchmark::State& state) { PaintLineBeside(state, Values::Noisy); }
BENCHMARK(BM_PaintLineBesideNoisyErrors)->Arg(1000000)->Unit(benchmark::kMillisecond);
void BM_RecalculateLineBesideNoisyErrors(benchmark::State& state) { RecalculateLineBeside(state, Values::Noisy); }
BENCHMARK(BM_RecalculateLineBesideNoisyErrors)->Arg(1000000)->Unit(benchmark::kMillisecond);
void BM_PaintNoisyErrorSeries(benchmark::State& state) { PaintErrors(state, Values::Noisy); }
BENCHMARK(BM_PaintNoisyErrorSeries)->Apply(PointArgs);
void BM_RecalculateNoisyErrors(benchmark::State& state) { RecalculateErrors(state, Values::Noisy); }
BENCHMARK(BM_RecalculateNoisyErrors)->Apply(PointArgs);

struct LegendPage : ErrorPage {
    LegendPage() {
        for (int k = 0; k < 20; ++k) AddSeries(10, k);
        Legend = new TZyLegend(Form.get());
        Legend->SetParent(Graph);
        Legend->SetColumns(2);
        Show();
    }
    TZyLegend* Legend = nullptr;
};

void BM_PaintLegend(benchmark::State& state) {
    LegendPage page;
    for (auto _ : state) {
        page.Legend->Invalidate();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_PaintLegend)->Unit(benchmark::kMicrosecond);

void BM_RebuildLegend(benchmark::State& state) {
    LegendPage page;
    for (auto _ : state) {
        page.Legend->ItemsModified();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_RebuildLegend)->Unit(benchmark::kMicrosecond);

}  // namespace
