#pragma once
// The form that the whole-job programs build through the public API: 1200 x 800 pixels, filled
// by a graph with its two axes, one line series and its two (empty) vectors.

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

// Built and shown; the vectors are not yet the series' data.
inline GraphForm BuildGraphForm() {
    GraphForm g;
    g.Form = new TForm(nullptr);
    g.Form->SetBounds(0, 0, 1200, 800);
    g.Graph = new TZy2DGraph(g.Form);
    g.Graph->SetParent(g.Form);
    g.Graph->SetBounds(0, 0, 1200, 800);
    g.Graph->HandleNeeded();  // makes the axes that the series binds to
    g.X = new TZyRealVector(g.Form);
    g.Y = new TZyRealVector(g.Form);
    g.Series = new TZyLineSeries(g.Form);
    g.Form->Show();
    return g;
}
