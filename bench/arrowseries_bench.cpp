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
//
// The arrows of the field above turn smoothly with their place, so that neighbours share a shape;
// the "Noisy" ones take a random direction and length each, and the line beside them random
// values around its curve.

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

enum class Values { Smooth, Noisy };

struct ArrowPage {
    ArrowPage(int Count, Values Kind) {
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
            if (Kind == Values::Smooth) {
                u->Add(0.02 * std::cos(6.0 * py));
                v->Add(0.02 * std::sin(6.0 * px));
            } else {
                u->Add(0.04 * (unit(random) - 0.5));
                v->Add(0.04 * (unit(random) - 0.5));
            }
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

void PaintArrows(benchmark::State& state, Values Kind) {
    ArrowPage page(static_cast<int>(state.range(0)), Kind);
    for (auto _ : state) {
        page.Graph->Invalidate();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RecalculateArrows(benchmark::State& state, Values Kind) {
    ArrowPage page(static_cast<int>(state.range(0)), Kind);
    for (auto _ : state) {
        page.Series->Modified();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct LinePage {
    LinePage(int Count, Values Kind) {
        Graph = FillWithGraph(Form.get());
        auto* x = new TZyLiveVector(Form.get());
        auto* y = new TZyLiveVector(Form.get());
        std::mt19937_64 random{7};
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int i = 0; i < Count; ++i) {
            const double t = static_cast<double>(i) / Count;
            x->Add(t);
            if (Kind == Values::Smooth) y->Add(std::sin(40.0 * t) + 0.3 * std::sin(2.0e4 * t));
            else y->Add(std::sin(40.0 * t) + unit(random) - 0.5);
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

void RecalculateLine(benchmark::State& state, Values Kind) {
    LinePage page(static_cast<int>(state.range(0)), Kind);
    for (auto _ : state) {
        page.Series->Modified();
        Application()->ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PaintArrowSeries(benchmark::State& state) { PaintArrows(state, Values::Smooth); }
BENCHMARK(BM_PaintArrowSeries)->Apply(ArrowArgs);
void BM_RecalculateArrows(benchmark::State& state) { RecalculateArrows(state, Values::Smooth); }
BENCHMARK(BM_RecalculateArrows)->Apply(ArrowArgs);
void BM_RecalculateLineBesideArrows(benchmark::State& state) { RecalculateLine(state, Values::Smooth); }
BENCHMARK(BM_RecalculateLineBesideArrows)->Apply(ArrowArgs);

void BM_PaintNoisyArrowSeries(benchmark::State& state) { PaintArrows(state, Values::Noisy); }
BENCHMARK(BM_PaintNoisyArrowSeries)->Apply(ArrowArgs);
void BM_RecalculateNoisyArrows(benchmark::State& state) { RecalculateArrows(state, Values::Noisy); }
BENCHMARK(BM_RecalculateNoisyArrows)->Apply(ArrowArgs);
void BM_RecalculateLineBesideNoisyArrows(benchmark::State& state) { RecalculateLine(state, Values::Noisy); }
BENCHMARK(BM_RecalculateLineBesideNoisyArrows)->Apply(ArrowArgs);

}  // namespace
