// Appending to vectors: a live vector with one listener (one notification pass per value) against
// a plain vector that never notifies.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/ZyVector.h"

namespace {

// Values appended per timed iteration; SetItemsProcessed multiplies it by the iteration count, so
// the reported rate is in values per second.
constexpr int kValues = 1000000;

// Changed only adds its index argument, so each notification costs one addition, and the running
// sum gives DoNotOptimize a result to keep.
struct Listener {
    long long calls = 0;
    void Changed(int i, bool) { calls += i; }
};

void LiveVectorAppendWithOneListener(benchmark::State& state) {
    for (auto _ : state) {
        // The vector and listener are made inside the loop, so construction, registering the
        // handler and destruction are timed along with the appends.
        TZyLiveVector v(nullptr);
        Listener listener;
        v.ChangedList()->Add(TZyValueIChangedEvent(&listener, &Listener::Changed));
        for (int i = 0; i < kValues; ++i) v.Add(i * 0.5);
        benchmark::DoNotOptimize(listener.calls);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(LiveVectorAppendWithOneListener)->Unit(benchmark::kMillisecond);

void RealVectorAppend(benchmark::State& state) {
    for (auto _ : state) {
        TZyRealVector v(nullptr);
        for (int i = 0; i < kValues; ++i) v.Add(i * 0.5);
        // Reading the last value makes the appended contents observable, so the fill cannot be
        // optimised away.
        benchmark::DoNotOptimize(v.GetValue(kValues - 1));
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(RealVectorAppend)->Unit(benchmark::kMillisecond);

void RealVectorAppendWithLargeIncrement(benchmark::State& state) {
    for (auto _ : state) {
        TZyRealVector v(nullptr);
        // Same appends as RealVectorAppend with only the increment set, so the gap between the two
        // timings is that setting's effect.
        v.SetIncrement(65536);
        for (int i = 0; i < kValues; ++i) v.Add(i * 0.5);
        benchmark::DoNotOptimize(v.GetValue(kValues - 1));
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(RealVectorAppendWithLargeIncrement)->Unit(benchmark::kMillisecond);

}  // namespace

// Filling a vector with 10^7 values against a plain copy of the same bytes into fresh memory.
namespace {

constexpr int kManyValues = 10000000;

// A function-local static: the 10^7 values (0, 0.25, 0.5, ...) are built once, on the first call
// before any timed loop, and shared by all later benchmarks.
const std::vector<double>& Source() {
    static const std::vector<double> values = [] {
        std::vector<double> v(kManyValues);
        for (int i = 0; i < kManyValues; ++i) v[static_cast<std::size_t>(i)] = i * 0.25;
        return v;
    }();
    return values;
}

void PlainCopyOfTheBytes(benchmark::State& state) {
    const std::vector<double>& source = Source();
    for (auto _ : state) {
        // The copy constructor allocates and copies all 10^7 doubles, giving the fill benchmarks
        // below a memory-copy baseline.
        std::vector<double> copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * kManyValues);
}
BENCHMARK(PlainCopyOfTheBytes)->Unit(benchmark::kMillisecond);

void FillByAdd(benchmark::State& state) {
    const std::vector<double>& source = Source();
    for (auto _ : state) {
        TZyRealVector v(nullptr);
        for (double x : source) v.Add(x);
        benchmark::DoNotOptimize(v.GetValue(kManyValues - 1));
    }
    state.SetItemsProcessed(state.iterations() * kManyValues);
}
BENCHMARK(FillByAdd)->Unit(benchmark::kMillisecond);

void FillByAddAfterSetCapacity(benchmark::State& state) {
    const std::vector<double>& source = Source();
    for (auto _ : state) {
        TZyRealVector v(nullptr);
        // Identical to FillByAdd except for presizing, so any difference in time comes from
        // SetCapacity.
        v.SetCapacity(kManyValues);
        for (double x : source) v.Add(x);
        benchmark::DoNotOptimize(v.GetValue(kManyValues - 1));
    }
    state.SetItemsProcessed(state.iterations() * kManyValues);
}
BENCHMARK(FillByAddAfterSetCapacity)->Unit(benchmark::kMillisecond);

void FillLiveVectorByAdd(benchmark::State& state) {
    const std::vector<double>& source = Source();
    for (auto _ : state) {
        // A live vector with no listener registered, to compare against FillByAdd on the same
        // input.
        TZyLiveVector v(nullptr);
        for (double x : source) v.Add(x);
        benchmark::DoNotOptimize(v.GetValue(kManyValues - 1));
    }
    state.SetItemsProcessed(state.iterations() * kManyValues);
}
BENCHMARK(FillLiveVectorByAdd)->Unit(benchmark::kMillisecond);

}  // namespace
