// Painting a line series and feeding it live values.
//
// Paint: the whole of a 1200 x 800 graph with one line series of N points, painted again as it
// stands ("PaintLineSeries"), or after marking graph and series, so that the layout and every
// point are recomputed first ("RecalculateAndPaint"). Append: 10^5 values added one by one to the
// live vectors of a series on automatic axes, with and without a paint after every 1000.
//
// Recalculate: 10^7 points in plain vectors, recomputed and painted as after a zoom
// ("RecalculatePoints") or with their ranges scanned first, as after new data ("RescanAndRecalculate").
// Each reports nanoseconds per point and their ratio to one plain pass that reads the same doubles,
// timed in the same run ("PlainPassOverTheValues" shows that pass on its own).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "bench/graphform.h"
#include "core/ZyVector.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

// A 1200 x 800 graph with one line series over two vectors of type Vector.
template <class Vector = TZyLiveVector>
struct GraphPage {
    GraphPage() {
        Graph = FillWithGraph(Form.get());
        X = new Vector(Form.get());
        Y = new Vector(Form.get());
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

    // The values of the whole-job program, into room made first.
    void FillLikeTheWholeJob(int Count) {
        X->SetCapacity(Count);
        Y->SetCapacity(Count);
        for (int i = 0; i < Count; ++i) {
            const double t = i * (1.0 / 1024);
            X->Add(t);
            Y->Add(std::sin(t) * std::exp(-t / 4096));
        }
    }

    void Show() {
        Form->Show();
        Application()->ProcessMessages();
    }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZy2DGraph* Graph = nullptr;
    Vector* X = nullptr;
    Vector* Y = nullptr;
    TZyLineSeries* Series = nullptr;
};

void PointArgs(benchmark::internal::Benchmark* b) {
    for (int n = 1000; n <= 10000000; n *= 10) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

void BM_PaintLineSeries(benchmark::State& state) {
    GraphPage<> page;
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
    GraphPage<> page;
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
            GraphPage<> page;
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

// ---- recalculating 10^7 points -------------------------------------------------------------------

constexpr int kManyPoints = 10000000;

struct PlainVectorPage : GraphPage<TZyRealVector> {
    PlainVectorPage() {
        FillLikeTheWholeJob(kManyPoints);
        Show();
    }
};

// One read of both vectors; four sums per vector, so that the pass waits for memory, not for
// the additions.
double SumOfTheValues(const TZyRealVector* X, const TZyRealVector* Y) {
    const double* x = X->Contents().data();
    const double* y = Y->Contents().data();
    const int n = std::min(X->Count(), Y->Count());
    double sums[8] = {};
    int i = 0;
    for (; i + 4 <= n; i += 4)
        for (int lane = 0; lane < 4; ++lane) {
            sums[lane] += x[i + lane];
            sums[4 + lane] += y[i + lane];
        }
    for (; i < n; ++i) sums[0] += x[i] + y[i];
    double total = 0.0;
    for (double s : sums) total += s;
    return total;
}

// The fastest of a few plain passes, in nanoseconds per point.
double PlainPassNanoseconds(const PlainVectorPage& Page) {
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SumOfTheValues(Page.X, Page.Y));
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / kManyPoints);
    }
    return best;
}

void ReportPerPoint(benchmark::State& state, const PlainVectorPage& Page, double Nanoseconds) {
    const double plain = PlainPassNanoseconds(Page);
    const double perPoint = Nanoseconds / kManyPoints;
    state.counters["ns_per_point"] = perPoint;
    state.counters["plain_pass_ns_per_point"] = plain;
    state.counters["ratio_to_plain_pass"] = perPoint / plain;
    state.SetItemsProcessed(state.iterations() * kManyPoints);
}

// Runs Step in each iteration and reports the fastest iteration per point.
template <class Step>
void TimePerPoint(benchmark::State& state, const PlainVectorPage& Page, Step&& step) {
    double best = 1e300;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    ReportPerPoint(state, Page, best);
}

void BM_RecalculatePoints(benchmark::State& state) {
    PlainVectorPage page;
    TimePerPoint(state, page, [&page] {
        page.Graph->Modified();
        page.Series->Modified();
        Application()->ProcessMessages();
    });
}
BENCHMARK(BM_RecalculatePoints)->Unit(benchmark::kMillisecond);

void BM_RescanAndRecalculate(benchmark::State& state) {
    PlainVectorPage page;
    TimePerPoint(state, page, [&page] {
        page.Series->RangesModified();
        page.Graph->Modified();
        Application()->ProcessMessages();
    });
}
BENCHMARK(BM_RescanAndRecalculate)->Unit(benchmark::kMillisecond);

void BM_PlainPassOverTheValues(benchmark::State& state) {
    PlainVectorPage page;
    TimePerPoint(state, page, [&page] { benchmark::DoNotOptimize(SumOfTheValues(page.X, page.Y)); });
}
BENCHMARK(BM_PlainPassOverTheValues)->Unit(benchmark::kMillisecond);

}  // namespace
