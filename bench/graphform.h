#pragma once
// The form that the benchmarks build through the public API: 1200 x 800 pixels, filled by a graph
// with its two axes; the whole-job programs add one line series and its two (empty) vectors.

#include "core/ZyVector.h"
#include "platform/widgets/form.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

struct GraphForm {
    TForm* Form = nullptr;  // owns the rest
    TZy2DGraph* Graph = nullptr;
    TZyLineSeries* Series = nullptr;
    TZyRealVector* X = nullptr;
    TZyRealVector* Y = nullptr;
};

// A graph filling Form, sized to 1200 x 800, with the axes that series bind to.
inline TZy2DGraph* FillWithGraph(TForm* Form) {
    Form->SetBounds(0, 0, 1200, 800);
    auto* graph = new TZy2DGraph(Form);
    graph->SetParent(Form);
    graph->SetBounds(0, 0, 1200, 800);
    graph->HandleNeeded();
    return graph;
}

// Built and shown; the vectors are not yet the series' data.
inline GraphForm BuildGraphForm() {
    GraphForm g;
    g.Form = new TForm(nullptr);
    g.Graph = FillWithGraph(g.Form);
    g.X = new TZyRealVector(g.Form);
    g.Y = new TZyRealVector(g.Form);
    g.Series = new TZyLineSeries(g.Form);
    g.Form->Show();
    return g;
}
