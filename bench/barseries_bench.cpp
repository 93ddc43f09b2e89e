// Painting bar charts.
//
// A 1200 x 800 graph with one bar series of N bars, flat or as 3-D blocks, painted again as it
// stands ("PaintBars", "Paint3DBars") or after marking the series, so that ranges and points are
// recomputed first ("RecalculateBars"). Once the bars outnumber the pixel columns, those in one
// column are drawn as one, so painting costs in proportion to the pixels.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/graphform.h"
#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyBarSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

struct BarPage {
    explicit BarPage(int Count) {
        Graph = FillWithGraph(Form.get());
        auto* edges = new TZyLiveVector(Form.get());
        auto* values = new TZyLiveVector(Form.get());
        for (int i = 0; i <= Count; ++i) edges->Add(static_cast<double>(i));
        for (int i = 0; i < Count; ++i) values->Add(1.5 + std::sin(0.01 * i) + 0.3 * std::sin(1.7 * i));
        Series = new TZyBarSeries(Form.get());
        Series->SetXData(edges);
        Series->SetYData(values);
        Series->AreaStyle()->SetVisible(true);
        Form->Show();
        Application()->ProcessMessages();
    }

    void Repaint() {
        Graph->Invalidate();
        Application()->ProcessMessages();
    }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZy2DGraph* Graph = nullptr;
    TZyBarSeries* Series = nullptr;
};

void BarArgs(benchmark::internal::Benchmark* b) {
    for (int n = 100; n <= 100000; n *= 10) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

void BM_PaintBars(benchmark::State& state) {
    BarPage page(static_cast<int>(state.range(0)));
    for (auto _ : state) page.Repaint();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintBars)->Apply(BarArgs);

void BM_Paint3DBars(benchmark::State& state) {
    BarPage page(static_cast<int>(state.range(0)));
    page.Series->SetShowAs3D(true);
    for (auto _ : state) page.Repaint();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Paint3DBars)->Apply(BarArgs);

void BM_RecalculateBars(benchmark::State& state) {
    BarPage page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        page.Series->RangesModified();
        page.Repaint();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalculateBars)->Apply(BarArgs);

}  // namespace
