// Painting a line series and feeding it live values.
//
// Paint: the whole of a 1200 x 800 graph with one line series of N points, painted again as it
// stands ("PaintLineSeries"), or after marking graph and series, so that the layout and every
// point are recomputed first ("RecalculateAndPaint"). Append: 10^5 values added one by one to the
// live vectors of a series on automatic axes, with and without a paint after every 1000.

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

struct GraphPage {
    GraphPage() {
        Form->SetBounds(0, 0, 1200, 800);
        Graph = new TZy2DGraph(Form.get());
        Graph->SetParent(Form.get());
        Graph->SetBounds(0, 0, 1200, 800);
        Graph->HandleNeeded();
        X = new TZyLiveVector(Form.get());
        Y = new TZyLiveVector(Form.get());
        Series = new TZyLineSeries(Form.get());
        Series->SetXData(X);
        Series->SetYData(Y);
    }

    void Fill(int Count) {
        for (int i = 0; i < Count; ++i) {
            const double t = static_cast<double>(i) / Count;
            Y->Add(std::sin(40.0 * t) + 0.3 * std::sin(2.0e4 * t));
            X->Add(t);
        }
    }

    void Show() {
        Form->Show();
        Application()->ProcessMessages();
    }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZy2DGraph* Graph = nullptr;
    TZyLiveVector* X = nullptr;
    TZyLiveVector* Y = nullptr;
    TZyLineSeries* Series = nullptr;
};

void PointArgs(benchmark::internal::Benchmark* b) {
    for (int n = 1000; n <= 10000000; n *= 10) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

void BM_PaintLineSeries(benchmark::State& state) {
    GraphPage page;
    page.Fill(static_cast<int>(state.range(0)));
    page.Show();
    for (auto _ : state) {
        page.Graph->Invalidate();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintLineSeries)->Apply(PointArgs);

void BM_RecalculateAndPaint(benchmark::State& state) {
    GraphPage page;
    page.Fill(static_cast<int>(state.range(0)));
    page.Show();
    for (auto _ : state) {
        page.Graph->Modified();
        page.Series->Modified();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalculateAndPaint)->Apply(PointArgs);

void BM_AppendLive(benchmark::State& state) {
    constexpr int kValues = 100000;
    const bool repaint = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            GraphPage page;
            page.Show();
            state.ResumeTiming();
            for (int i = 0; i < kValues; ++i) {
                page.Y->Add(std::sin(i * 0.001));
                page.X->Add(i);
                if (repaint && i % 1000 == 999) Application()->ProcessMessages();
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
    state.SetLabel(repaint ? "paint every 1000" : "no paint");
}
BENCHMARK(BM_AppendLive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
