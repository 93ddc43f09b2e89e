// The fixed costs around a graph, whatever its data: building the form, graph, axes and series;
// painting the empty graph; saving its 1200 x 800 picture; window surfaces and a text measurement.
// The costs a fresh process pays once (fontconfig, the first touch of memory) are what
// helvora_firstuse shows; these are the costs of every further graph.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/graphform.h"
#include "platform/classes/application.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/imagesurface.h"

namespace {

const std::string PictureFile = "/tmp/helvora_fixedcost_bench.png";

void BM_BuildGraphForm(benchmark::State& state) {
    for (auto _ : state) {
        const GraphForm g = BuildGraphForm();
        g.Series->SetXData(g.X);
        g.Series->SetYData(g.Y);
        delete g.Form;
    }
}
BENCHMARK(BM_BuildGraphForm)->Unit(benchmark::kMillisecond);

void BM_BuildAndPaintGraphForm(benchmark::State& state) {
    for (auto _ : state) {
        const GraphForm g = BuildGraphForm();
        g.Series->SetXData(g.X);
        g.Series->SetYData(g.Y);
        Application()->ProcessMessages();
        delete g.Form;
    }
}
BENCHMARK(BM_BuildAndPaintGraphForm)->Unit(benchmark::kMillisecond);

// Saving the painted graph, straight from its surface.
void BM_SaveGraphPng(benchmark::State& state) {
    const GraphForm g = BuildGraphForm();
    Application()->ProcessMessages();
    for (auto _ : state) g.Form->SaveToPng(PictureFile);
    delete g.Form;
}
BENCHMARK(BM_SaveGraphPng)->Unit(benchmark::kMillisecond);

// A new 1200 x 800 window surface, white and then filled once: ours against Cairo's own
// allocation.
void BM_WindowSurface(benchmark::State& state) {
    for (auto _ : state) {
        cairo_surface_t* surface = NewDeferredWhiteSurface(1200, 800);
        TCanvas canvas;
        canvas.SetSurface(surface);
        canvas.FillRect({0, 0, 1200, 800});
        canvas.SetSurface(nullptr);
        cairo_surface_destroy(surface);
    }
}
BENCHMARK(BM_WindowSurface)->Unit(benchmark::kMillisecond);

void BM_WindowSurfaceCairo(benchmark::State& state) {
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1200, 800);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        TCanvas canvas;
        canvas.SetSurface(surface);
        canvas.FillRect({0, 0, 1200, 800});
        canvas.SetSurface(nullptr);
        cairo_surface_destroy(surface);
    }
}
BENCHMARK(BM_WindowSurfaceCairo)->Unit(benchmark::kMillisecond);

}  // namespace
