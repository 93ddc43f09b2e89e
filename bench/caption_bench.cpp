// Rich captions: measuring and painting a caption with codes on a bitmap, as the axis and the
// legend do for every label on every layout and paint. Items are captions.

#include <benchmark/benchmark.h>

#include "platform/graphics/bitmap.h"
#include "plot/ZyLabel.h"

namespace {

const char* const RichCaption = "E = mc\\+2\\+ \\s a\\s \\b bold\\b and \\i italic\\i H\\-2\\-O";

TZyCaptionRec CaptionOn(TCanvas& canvas, int angle, bool paint) {
    canvas.Font()->SetSize(12);
    canvas.Brush()->SetStyle(bsClear);
    TZyCaptionRec rec;
    rec.Caption = RichCaption;
    rec.Canvas = &canvas;
    rec.X = 20;
    rec.Y = angle == 0 ? 20 : 380;
    rec.Angle = angle;
    rec.DoPaint = paint;
    return rec;
}

void BM_CaptionMeasure(benchmark::State& state) {
    TBitmap bitmap(400, 400);
    TZyCaptionRec rec = CaptionOn(*bitmap.Canvas(), 0, false);
    for (auto _ : state) {
        RichPaintTo(rec);
        benchmark::DoNotOptimize(rec.Width);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CaptionMeasure);

// Painting at 0, at 90 degrees and at an odd angle.
void BM_CaptionPaint(benchmark::State& state) {
    TBitmap bitmap(400, 400);
    TZyCaptionRec rec = CaptionOn(*bitmap.Canvas(), static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        RichPaintTo(rec);
        benchmark::DoNotOptimize(rec.Width);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CaptionPaint)->Arg(0)->Arg(900)->Arg(300);

void BM_CaptionStrip(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GetStrippedString(RichCaption));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CaptionStrip);

}  // namespace
