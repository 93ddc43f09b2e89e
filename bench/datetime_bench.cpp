// Date-time axes decode and format a value per tick, and editors parse per cell.
#include <benchmark/benchmark.h>

#include "platform/rtl/datetime.h"
#include "platform/rtl/datetimescan.h"
#include "platform/rtl/datetimetext.h"

static void BM_DecodeDateTime(benchmark::State& state) {
    // Each timed iteration decodes the time into seven Word fields and then advances the time for
    // the next call.
    TDateTime t = EncodeDateTime(2003, 1, 15, 10, 30, 0, 0);
    Word y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    for (auto _ : state) {
        DecodeDateTime(t, y, mo, d, h, mi, s, ms);
        benchmark::DoNotOptimize(y + mo + d + h + mi + s + ms);
        // Adding 7 minutes per iteration gives each decode a different time of day and, over many
        // iterations, a different date.
        t = IncMinute(t, 7);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeDateTime);

static void BM_IncMonth(benchmark::State& state) {
    TDateTime t = EncodeDate(2003, 1, 31);
    for (auto _ : state) {
        benchmark::DoNotOptimize(t = IncMonth(t, 1));
        // Once t passes 2900000, it restarts from the start date, so the month steps go on from a
        // known value instead of growing without limit.
        if (t > 2900000) t = EncodeDate(2003, 1, 31);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IncMonth);

static void BM_FormatTickLabel(benchmark::State& state) {
    TDateTime t = EncodeDateTime(2003, 1, 15, 10, 30, 0, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatDateTime("hh:nn:ss.zzz", t));
        // The time starts at 10:30:00.000 and steps by 250 ms, so the zzz field cycles through
        // 000, 250, 500 and 750.
        t = IncMilliSecond(t, 250);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatTickLabel);

static void BM_StrToDateTime(benchmark::State& state) {
    const std::string text = "1/15/2003 3:04:05 PM";
    // The same text is parsed on every iteration.
    for (auto _ : state) benchmark::DoNotOptimize(StrToDateTime(text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToDateTime);
