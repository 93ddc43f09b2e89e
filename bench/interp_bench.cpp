// Throughput of the interpolators: recalculating from a large data set (gather, sort, merge,
// solve) and sampling the finished curve along ascending abscissas, as a line does per pixel.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "analysis/ZyAkima.h"
#include "analysis/ZyApproxSpline.h"

namespace {

// Three parallel arrays of equal length n; only the approximating spline reads the weights W.
struct Data {
    TZyRealArray X, Y, W;
};

// Noisy samples of a smooth curve at shuffled, random abscissas in [0, 1000].
Data RandomData(int n) {
    // A fixed seed gives every run and every benchmark the same data, so timings stay comparable
    // between runs.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> position(0.0, 1000.0), weight(0.5, 2.0);
    std::normal_distribution<double> noise(0.0, 0.1);
    Data d;
    for (int i = 0; i < n; ++i) {
        // Each loop step draws position, noise and weight in that order from one generator, so
        // reordering these calls changes the whole data set.
        const double x = position(random);
        d.X.push_back(x);
        d.Y.push_back(std::sin(x / 30.0) + noise(random));
        d.W.push_back(weight(random));
    }
    return d;
}

void BM_AkimaRecalculate(benchmark::State& state) {
    const Data d = RandomData(static_cast<int>(state.range(0)));
    TZyAkima akima;
    for (auto _ : state) {
        // Akima gets no weights; the range 0 to 1000 covers every drawn abscissa, so all points
        // take part in each recalculation.
        akima.RecalculateFromArrays(0.0, 1000.0, {d.X, d.Y, std::nullopt});
        benchmark::DoNotOptimize(akima.B.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AkimaRecalculate)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_AkimaInterpolateAscending(benchmark::State& state) {
    const Data d = RandomData(1000000);
    TZyAkima akima;
    // The curve is built once before the loop, so only the sampling below is timed.
    akima.RecalculateFromArrays(0.0, 1000.0, {d.X, d.Y, std::nullopt});
    const int samples = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double sum = 0.0;
        // The abscissas run from 0 up to just under 1000; with 10^6 samples the step is 0.001.
        for (int i = 0; i < samples; ++i) sum += akima.Interpolate(1000.0 * i / samples);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * samples);
}
BENCHMARK(BM_AkimaInterpolateAscending)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ApproxSplineRecalculate(benchmark::State& state) {
    const Data d = RandomData(static_cast<int>(state.range(0)));
    TZyApproxSpline spline;
    for (auto _ : state) {
        // This is the only benchmark that passes the weights, as a span over W.
        spline.RecalculateFromArrays(0.0, 1000.0, {d.X, d.Y, std::span<const double>(d.W)});
        benchmark::DoNotOptimize(spline.B.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ApproxSplineRecalculate)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
