// Painting a vector field.
//
// A 1200 x 800 graph with one arrow series of N arrows on a random field, painted again as it
// stands ("PaintArrowSeries": tip pixels are only read) or after marking the series, so that points
// and tips are recomputed first ("RecalculateArrows"). Beyond the pixel columns the arrows are kept
// as the pixels they cover, drawn once per change: a repaint then costs in proportion to the
// pixels, and a recomputation stamps arrows of a shape met before instead of drawing them.
//
// Beside them, the yardstick: a line series of N points on a curve, recomputed and painted the
// same way ("RecalculateLineBesideArrows").

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "bench/graphform.h"
#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyArrowSeries.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

struct ArrowPage {
    explicit ArrowPage(int Count) {
        Graph = FillWithGraph(Form.get());
        auto* x = new TZyLiveVector(Form.get());
        auto* y = new TZyLiveVector(Form.get());
        auto* u = new TZyLiveVector(Form.get());
        auto* v = new TZyLiveVector(Form.get());
        std::mt19937_64 random{7};
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int i = 0; i < Count; ++i) {
            const double px = unit(random);
            const double py = unit(random);
            x->Add(px);
            y->Add(py);
            u->Add(0.02 * std::cos(6.0 * py));
            v->Add(0.02 * std::sin(6.0 * px));
        }
        Series = new TZyArrowSeries(Form.get());
        Series->SetXData(x);
        Series->SetYData(y);
        Series->SetDX(u);
        Series->SetDY(v);
        Series->SetTipLength(6);
        Form->Show();
        Application()->ProcessMessages();
    }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZy2DGraph* Graph = nullptr;
    TZyArrowSeries* Series = nullptr;
};

void ArrowArgs(benchmark::internal::Benchmark* b) {
    for (int n = 1000; n <= 100000; n *= 10) b->Arg(n);
    b->Arg(1000000);
    b->Unit(benchmark::kMillisecond);
}

void BM_PaintArrowSeries(benchmark::State& state) {
    ArrowPage page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        page.Graph->Invalidate();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintArrowSeries)->Apply(ArrowArgs);

void BM_RecalculateArrows(benchmark::State& state) {
    ArrowPage page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        page.Series->Modified();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalculateArrows)->Apply(ArrowArgs);

struct LinePage {
    explicit LinePage(int Count) {
        Graph = FillWithGraph(Form.get());
        auto* x = new TZyLiveVector(Form.get());
        auto* y = new TZyLiveVector(Form.get());
        for (int i = 0; i < Count; ++i) {
            const double t = static_cast<double>(i) / Count;
            x->Add(t);
            y->Add(std::sin(40.0 * t) + 0.3 * std::sin(2.0e4 * t));
        }
        Series = new TZyLineSeries(Form.get());
        Series->SetXData(x);
        Series->SetYData(y);
        Form->Show();
        Application()->ProcessMessages();
    }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZy2DGraph* Graph = nullptr;
    TZyLineSeries* Series = nullptr;
};

void BM_RecalculateLineBesideArrows(benchmark::State& state) {
    LinePage page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        page.Series->Modified();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalculateLineBesideArrows)->Apply(ArrowArgs);

}  // namespace
