// Canvas speed: a long one-pixel polyline, wide strokes, and rectangles drawn with pmXor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace {

// Each benchmark draws on its own 1200 x 800 bitmap, set up before the timed loop, except the text
// width test, which uses a bare canvas. The polyline cases share one seeded random walk, so every
// run and every pen setting gets the same points. The pen and brush are set once, and the loop
// repeats one drawing call. Polyline items are points, so the counts of one million and one
// hundred thousand still give comparable rates; rectangle and text items are single calls.
constexpr int CanvasWidth = 1200;
constexpr int CanvasHeight = 800;

// A random walk that wanders over the canvas and now and then beyond its edges.
std::vector<TPoint> RandomWalk(std::size_t count) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> step(-6, 6);
    std::vector<TPoint> points(count);
    TPoint p{CanvasWidth / 2, CanvasHeight / 2};
    for (TPoint& point : points) {
        // The clamp lets the walk go up to 50 pixels past each edge, so some segments lie partly
        // or wholly outside the bitmap. For example, a point at X 1248 with a step of +6 would
        // reach 1254 and is held at 1250.
        p.X = std::clamp(p.X + step(random), -50, CanvasWidth + 50);
        p.Y = std::clamp(p.Y + step(random), -50, CanvasHeight + 50);
        point = p;
    }
    return points;
}

void BM_PolylineOnePixel(benchmark::State& state) {
    const auto points = RandomWalk(static_cast<std::size_t>(state.range(0)));
    TBitmap bitmap(CanvasWidth, CanvasHeight);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetColor(clBlue);
    // The whole walk is redrawn onto the same bitmap every iteration; only the drawing call is
    // inside the timing.
    for (auto _ : state) canvas.Polyline(points.data(), static_cast<int>(points.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolylineOnePixel)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PolylineDotted(benchmark::State& state) {
    const auto points = RandomWalk(static_cast<std::size_t>(state.range(0)));
    TBitmap bitmap(CanvasWidth, CanvasHeight);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetStyle(psDot);
    for (auto _ : state) canvas.Polyline(points.data(), static_cast<int>(points.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolylineDotted)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PolylineWide(benchmark::State& state) {
    const auto points = RandomWalk(static_cast<std::size_t>(state.range(0)));
    TBitmap bitmap(CanvasWidth, CanvasHeight);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetWidth(3);
    for (auto _ : state) canvas.Polyline(points.data(), static_cast<int>(points.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolylineWide)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RectangleXor(benchmark::State& state) {
    TBitmap bitmap(CanvasWidth, CanvasHeight);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetMode(pmXor);
    canvas.Pen()->SetColor(clWhite);
    canvas.Brush()->SetColor(clYellow);
    const int size = static_cast<int>(state.range(0));
    int shift = 0;
    for (auto _ : state) {
        canvas.Rectangle(100 + shift, 100, 100 + shift + size, 100 + size);
        // The mask 63 cycles the shift through 0 to 63, so the rectangle moves one pixel right per
        // call and wraps: 63 + 1 = 64, and 64 & 63 = 0. Each rectangle overlaps the one before it.
        shift = (shift + 1) & 63;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RectangleXor)->Arg(10)->Arg(400);

void BM_RectangleXorHatched(benchmark::State& state) {
    TBitmap bitmap(CanvasWidth, CanvasHeight);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetMode(pmXor);
    canvas.Brush()->SetColor(clYellow);
    canvas.Brush()->SetStyle(bsDiagCross);  // takes the general mask path
    const int size = static_cast<int>(state.range(0));
    // Unlike the plain XOR case, this rectangle stays in one place on every call.
    for (auto _ : state) canvas.Rectangle(100, 100, 100 + size, 100 + size);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RectangleXorHatched)->Arg(10)->Arg(400);

void BM_TextWidth(benchmark::State& state) {
    TCanvas canvas;
    canvas.Font()->SetSize(10);
    // The string is a number in exponent form, as an axis label might show.
    for (auto _ : state) benchmark::DoNotOptimize(canvas.TextWidth("-1.25E-3"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextWidth);

}  // namespace
