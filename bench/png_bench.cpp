// Writing a graph-sized picture to a PNG file: our encoder against Cairo's own at its defaults.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/pngfile.h"

namespace {

// A white picture with a frame, a grid, text-like speckles and a dense curve, as a graph has.
std::unique_ptr<TBitmap> GraphLikePicture() {
    auto bitmap = std::make_unique<TBitmap>(1200, 800);
    TCanvas& canvas = *bitmap->Canvas();
    canvas.Pen()->SetColor(clBlack);
    canvas.Rectangle(60, 20, 1180, 760);
    canvas.Pen()->SetColor(clSilver);
    for (int x = 60; x < 1180; x += 80) canvas.Polyline(std::vector<TPoint>{{x, 20}, {x, 760}}.data(), 2);
    canvas.Pen()->SetColor(clBlue);
    std::vector<TPoint> curve;
    for (int x = 60; x < 1180; ++x)
        curve.push_back({x, 390 + static_cast<int>(300 * std::sin(x / 37.0) * std::cos(x / 151.0))});
    canvas.Polyline(curve.data(), static_cast<int>(curve.size()));
    canvas.Font()->SetSize(9);
    for (int y = 40; y < 760; y += 40) canvas.TextOut(10, y, "12.5");
    return bitmap;
}

const std::string OutFile = "/tmp/helvora_png_bench.png";

void BM_PngOurs(benchmark::State& state) {
    const auto picture = GraphLikePicture();
    for (auto _ : state) benchmark::DoNotOptimize(WritePngFile(picture->Surface(), OutFile));
}
BENCHMARK(BM_PngOurs)->Unit(benchmark::kMillisecond);

void BM_PngCairoDefault(benchmark::State& state) {
    const auto picture = GraphLikePicture();
    for (auto _ : state) benchmark::DoNotOptimize(cairo_surface_write_to_png(picture->Surface(), OutFile.c_str()));
}
BENCHMARK(BM_PngCairoDefault)->Unit(benchmark::kMillisecond);

}  // namespace
