// Ends, ticks and label texts of an axis over many different ranges: what a graph pays per axis
// and layout. The decimal helpers go through text, so this is where the axis spends its time.
//
// Values to pixels: 10^6 values through the map of a calculated linear or logarithmic axis, one
// by one as single points go, and in blocks as a series pass takes them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/graphform.h"
#include "core/ZyArithm.h"
#include "platform/classes/application.h"
#include "plot/AxisDateTime.h"
#include "plot/AxisScaling.h"
#include "plot/SeriesPass.h"

namespace {

constexpr std::size_t kRanges = 10000;

std::vector<AxisEnds> SampleRanges(bool positive) {
    std::mt19937_64 random(23);
    std::uniform_real_distribution<double> mantissa(positive ? 0.1 : -10.0, 10.0);
    std::uniform_real_distribution<double> width(0.01, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 8);
    std::vector<AxisEnds> ranges(kRanges);
    for (AxisEnds& r : ranges) {
        const double scale = IntExp10(exponent(random));
        r.Start = mantissa(random) * scale;
        r.Stop = r.Start + width(random) * scale * (positive ? 1000.0 : 1.0);
    }
    return ranges;
}

void RunOverRanges(benchmark::State& state, TZyAxScaling scaling) {
    const auto ranges = SampleRanges(scaling != AxNormal);
    AxisTickOptions options;
    options.AxisLength = 600;
    options.Orientation = AxHorizontal;
    const auto scalingObject = MakeAxisScaling(scaling);
    std::size_t i = 0;
    for (auto _ : state) {
        AxisScaleState scale;
        scale.Scaling = scaling;
        const AxisEnds ends = scalingObject->CalculateEnds(scale, ranges[i], false);
        const AxisTickDivision ticks = scalingObject->BuildTicks(scale, ends, options);
        benchmark::DoNotOptimize(ticks.Labels.data());
        i = (i + 1) % ranges.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_LinearAxisTicksAndLabels(benchmark::State& state) { RunOverRanges(state, AxNormal); }
void BM_LogAxisTicksAndLabels(benchmark::State& state) { RunOverRanges(state, AxLog); }

// Spans from a millisecond to two centuries, starting anywhere from 1950 to 2050.
std::vector<AxisEnds> SampleDateTimeRanges() {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> start(18264.0, 54789.0);
    std::uniform_real_distribution<double> decades(-8.0, 4.86);
    std::vector<AxisEnds> ranges(kRanges);
    for (AxisEnds& r : ranges) {
        r.Start = start(random);
        r.Stop = r.Start + std::pow(10.0, decades(random));
    }
    return ranges;
}

void BM_DateTimeAxisTicksAndLabels(benchmark::State& state) {
    const auto ranges = SampleDateTimeRanges();
    AxisTickOptions options;
    options.AxisLength = 600;
    options.Orientation = AxHorizontal;
    std::size_t i = 0;
    for (auto _ : state) {
        DateTimeSteps steps;
        const auto ends = ChooseDateTimeSteps(steps, ranges[i], false);
        const AxisTickDivision ticks = BuildDateTimeTicks(steps, ends.value_or(ranges[i]), options);
        benchmark::DoNotOptimize(ticks.Labels.data());
        i = (i + 1) % ranges.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

BENCHMARK(BM_LinearAxisTicksAndLabels);
BENCHMARK(BM_LogAxisTicksAndLabels);
BENCHMARK(BM_DateTimeAxisTicksAndLabels);

// ---- values to pixels ----------------------------------------------------------------------------

constexpr int kValues = 1000000;

// The map of the X axis of a shown graph over 1 .. 1000 in Scaling, and values spread over it
// and a little beyond.
struct MappedValues {
    explicit MappedValues(TZyAxScaling Scaling) {
        Graph = FillWithGraph(Form.get());
        TZyAxis* axis = Graph->PrimaryXAxis();
        axis->SetScaling(Scaling);
        axis->SetStartEnd(AxFixed);
        axis->SetStopEnd(AxFixed);
        axis->SetStart(1.0);
        axis->SetStop(1000.0);
        Form->Show();
        Application()->ProcessMessages();
        std::mt19937_64 random(31);
        std::uniform_real_distribution<double> value(-10.0, 1100.0);
        Values.resize(kValues);
        for (double& v : Values) v = value(random);
        Offsets.resize(kValues);
    }

    AxisMap Map() const { return Graph->PrimaryXAxis()->Map(); }

    ComponentPtr<TForm> Form{new TForm(nullptr)};
    TZy2DGraph* Graph = nullptr;
    std::vector<double> Values;
    std::vector<int> Offsets;
};

void BM_ValuesToPixelsOneByOne(benchmark::State& state) {
    MappedValues m(static_cast<TZyAxScaling>(state.range(0)));
    const AxisMap map = m.Map();
    for (auto _ : state) {
        for (int k = 0; k < kValues; ++k) m.Offsets[k] = map.ToPixel(m.Values[k]);
        benchmark::DoNotOptimize(m.Offsets.data());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ValuesToPixelsOneByOne)->Arg(AxNormal)->Arg(AxLog)->Unit(benchmark::kMillisecond);

void BM_ValuesToPixelsInBlocks(benchmark::State& state) {
    MappedValues m(static_cast<TZyAxScaling>(state.range(0)));
    const AxisMap map = m.Map();
    for (auto _ : state) {
        ValuesToOffsets(map, m.Values.data(), kValues, m.Offsets.data());
        benchmark::DoNotOptimize(m.Offsets.data());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ValuesToPixelsInBlocks)->Arg(AxNormal)->Arg(AxLog)->Unit(benchmark::kMillisecond);

}  // namespace
