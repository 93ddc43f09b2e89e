// Appending to vectors: a live vector with one listener (one notification pass per value) against
// a plain vector that never notifies.

#include <benchmark/benchmark.h>

#include "core/ZyVector.h"

namespace {

constexpr int kValues = 1000000;

struct Listener {
    long long calls = 0;
    void Changed(int i, bool) { calls += i; }
};

void LiveVectorAppendWithOneListener(benchmark::State& state) {
    for (auto _ : state) {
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
        benchmark::DoNotOptimize(v.GetValue(kValues - 1));
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(RealVectorAppend)->Unit(benchmark::kMillisecond);

void RealVectorAppendWithLargeIncrement(benchmark::State& state) {
    for (auto _ : state) {
        TZyRealVector v(nullptr);
        v.SetIncrement(65536);
        for (int i = 0; i < kValues; ++i) v.Add(i * 0.5);
        benchmark::DoNotOptimize(v.GetValue(kValues - 1));
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(RealVectorAppendWithLargeIncrement)->Unit(benchmark::kMillisecond);

}  // namespace
