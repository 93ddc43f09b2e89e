// Graph settings: a styled graph writes its settings file, a graph built plain from the same data
// reads it, and both pictures are written side by side.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/ZyLargeIni.h"
#include "core/ZyVector.h"
#include "examples/page_tools.h"
#include "examples/pages.h"
#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "platform/widgets/host.h"
#include "plot/ZyAxis.h"
#include "plot/ZyDataSeriesSymbols.h"
#include "plot/ZyGraph2D.h"

namespace {

// The section name that SaveOutfit writes under and LoadOutfit reads back; both sides must use the
// same one.
constexpr const char* kSection = "DecayGraph";

// Each vector gets a fixed name, so both builds of the page have components with the same names.
TZyLiveVector* NewVector(TForm* Form, const char* Name) {
    auto* v = new TZyLiveVector(Form);
    v->SetName(Name);
    return v;
}

// The form "SettingsDemo" with one graph showing a decay curve and its samples; the look is left
// at the defaults, so that only a settings file can give it one.
TForm* BuildPlainPage() {
    // The form starts out owned by the application; the ComponentPtr that receives it destroys it
    // at the end of its scope.
    auto* form = new TForm(Application());
    form->SetName("SettingsDemo");
    form->SetBounds(0, 0, 640, 440);
    form->SetColor(clWhite);
    auto* graph = new TZy2DGraph(form);
    graph->SetName("Graph1");
    graph->SetParent(form);
    graph->SetBounds(10, 10, 620, 420);
    graph->HandleNeeded();
    TZyLiveVector* t = NewVector(form, "TimeVector");
    TZyLiveVector* model = NewVector(form, "ModelVector");
    TZyLiveVector* measured = NewVector(form, "MeasuredVector");
    // There are 41 samples with t running from 0 to 10 in steps of 0.25. For example, i = 12 gives
    // t = 3 and a model value of 100·e⁻¹ ≈ 36.8. The measured value is that times a factor between
    // 0.92 and 1.08, so every value stays positive.
    for (int i = 0; i <= 40; ++i) {
        const double s = i * 0.25;
        t->Add(s);
        model->Add(100.0 * std::exp(-s / 3.0));
        measured->Add(100.0 * std::exp(-s / 3.0) * (1.0 + 0.08 * std::sin(7.0 * i)));
    }
    auto* curve = new TZyLineSeries(form);
    curve->SetName("ModelSeries");
    curve->SetXData(t);
    curve->SetYData(model);
    auto* samples = new TZyDataSeries(form);
    samples->SetName("SampleSeries");
    samples->SetXData(t);
    samples->SetYData(measured);
    return form;
}

// Finds the graph by the name BuildPlainPage gives it; dynamic_cast yields null if no component of
// that name and type exists.
TZy2DGraph* GraphOf(TForm* Form) { return dynamic_cast<TZy2DGraph*>(Form->FindComponent("Graph1")); }

// Changes only how the graph looks, never the data. The fixed X range of 0 to 10 matches the
// sample times, and the logarithmic Y axis works because every model and measured value is
// positive.
void Style(TForm* Form) {
    TZy2DGraph* graph = GraphOf(Form);
    graph->SetCaption("Decay of a sample, styled and saved");
    graph->SetShowTitle(true);
    graph->GetTitleFont()->SetSize(12);
    graph->GetTitleFont()->SetStyle({fsBold});
    graph->SetColor(clWhite);
    graph->SetDataColor(clCream);
    graph->FrameLine()->SetVisible(true);
    graph->FrameLine()->SetColor(clNavy);
    graph->MajorGridX()->SetVisible(true);
    graph->MajorGridX()->SetColor(clSilver);
    graph->MajorGridY()->SetVisible(true);
    graph->MajorGridY()->SetColor(clSilver);
    TZyAxis* x = graph->PrimaryXAxis();
    x->SetUserCaption("t / h");
    x->SetDoUserCaption(true);
    x->SetShowCaption(true);
    x->SetStartEnd(AxFixed);
    x->SetStopEnd(AxFixed);
    x->SetStart(0);
    x->SetStop(10);
    TZyAxis* y = graph->PrimaryYAxis();
    y->SetUserCaption("Activity / kBq");
    y->SetDoUserCaption(true);
    y->SetShowCaption(true);
    y->SetAxisColor(clMaroon);
    y->SetScaling(AxLog);
    // The series are found by the names BuildPlainPage gave them; after a settings load these are
    // the names that must match.
    auto* curve = dynamic_cast<TZyLineSeries*>(Form->FindComponent("ModelSeries"));
    curve->LineStyle()->SetColor(clRed);
    curve->LineStyle()->SetWidth(2);
    auto* samples = dynamic_cast<TZyDataSeries*>(Form->FindComponent("SampleSeries"));
    samples->LineStyle()->SetVisible(false);
    samples->PointStyle()->SetColor(clNavy);
}

// Shows the form, writes its PNG and SVG, then returns the window's composed image so two pages
// can be compared.
SurfacePtr Picture(TForm* Form, const std::string& Base) {
    Form->Show();
    SavePage(Form, Base);
    return ComposeWindowImage(Form);
}

// Only height and stride are compared before the bytes, and a different stride means a different
// row layout. Flushing first puts pending drawing into the image memory before memcmp reads height
// × stride bytes, row padding included.
bool SamePixels(cairo_surface_t* A, cairo_surface_t* B) {
    const int height = cairo_image_surface_get_height(A);
    const int stride = cairo_image_surface_get_stride(A);
    if (height != cairo_image_surface_get_height(B) || stride != cairo_image_surface_get_stride(B)) return false;
    cairo_surface_flush(A);
    cairo_surface_flush(B);
    return std::memcmp(cairo_image_surface_get_data(A), cairo_image_surface_get_data(B),
                       static_cast<std::size_t>(height) * static_cast<std::size_t>(stride)) == 0;
}

}  // namespace

// The first form is destroyed at the closing brace, before the second one is built; only its
// picture in saved outlives it.
bool RunGraphSettingsPage(const std::string& Out) {
    const std::string iniName = Out + "graph.ini";
    SurfacePtr saved;
    {
        ComponentPtr<TForm> form{BuildPlainPage()};
        Style(form.get());
        saved = Picture(form.get(), Out + "graph-saved");
        TZyLargeIniFile ini(iniName);
        // Clearing drops anything left in the file from an earlier run, so it holds only what
        // SaveOutfit writes.
        ini.Clear();
        GraphOf(form.get())->SaveOutfit(kSection, &ini);
        ini.Save();
        std::printf("%s written\n", iniName.c_str());
    }
    // The same components, named alike, built afresh: the file gives them the look.
    ComponentPtr<TForm> form{BuildPlainPage()};
    {
        // The reader exists only for the load and is gone before the loaded form is painted.
        TZyLargeIniFile ini(iniName);
        GraphOf(form.get())->LoadOutfit(kSection, &ini);
    }
    const SurfacePtr loaded = Picture(form.get(), Out + "graph-loaded");
    // True only when both pictures are identical byte for byte.
    const bool same = SamePixels(saved.get(), loaded.get());
    std::printf("the graph read from %s %s the saved one\n", iniName.c_str(), same ? "matches" : "DIFFERS FROM");
    return same;
}
