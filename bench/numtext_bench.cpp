// Throughput of the number text: formatting goes through the exact decimal expansion of each
// double, so it is worth watching; axis rounding calls it a few times per axis.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "core/ZyArithm.h"
#include "core/ZyStrings.h"
#include "platform/rtl/numtext.h"

namespace {

// 1024 samples with mantissas in (-10, 10), scaled by IntExp10 of an exponent from -12 to 12, so
// the magnitudes spread over many decades; the fixed seed keeps them the same for every benchmark.
std::vector<double> SampleValues() {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::vector<double> values(1024);
    for (double& v : values) v = mantissa(random) * IntExp10(exponent(random));
    return values;
}

template <class Function>
void RunOverSamples(benchmark::State& state, Function function) {
    // The samples are built before the timed loop, so their generation is not measured.
    const auto values = SampleValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(function(values[i]));
        // The index wraps after 1024 calls, so long runs cycle through the same samples again.
        i = (i + 1) % values.size();
    }
    // One call per iteration, so items equal iterations.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_DefaultRealText(benchmark::State& state) { RunOverSamples(state, DefaultRealText); }
void BM_RealToAmericanStr(benchmark::State& state) { RunOverSamples(state, RealToAmericanStr); }
void BM_RoundTripRealText(benchmark::State& state) { RunOverSamples(state, RoundTripRealText); }
void BM_RoundUp(benchmark::State& state) {
    // GetExponent runs inside the timed lambda, so its cost is counted together with RoundUp.
    RunOverSamples(state, [](double x) { return RoundUp(x, 2.5, GetExponent(x)); });
}

void BM_ScanReal(benchmark::State& state) {
    std::vector<std::string> texts;
    // The texts come from RealToAmericanStr outside the timing, so ScanReal parses exactly what
    // that formatter writes.
    for (double v : SampleValues()) texts.push_back(RealToAmericanStr(v));
    std::size_t i = 0;
    for (auto _ : state) {
        double value = 0.0;
        // Both the returned result and the scanned value are kept observed; value is reset to zero
        // on each iteration.
        benchmark::DoNotOptimize(ScanReal(texts[i], value));
        benchmark::DoNotOptimize(value);
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

BENCHMARK(BM_DefaultRealText);
BENCHMARK(BM_RealToAmericanStr);
BENCHMARK(BM_RoundTripRealText);
BENCHMARK(BM_RoundUp);
BENCHMARK(BM_ScanReal);

}  // namespace
