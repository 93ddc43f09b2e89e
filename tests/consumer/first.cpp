#include "core/ZyVector.h"
#include "platform/graphics/metafile.h"
#include "platform/widgets/form.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

int main() {
    ComponentPtr<TForm> form{new TForm(nullptr)};  // no owner: the pointer frees it and its parts
    form->SetBounds(0, 0, 640, 400);
    form->SetColor(clWhite);                   // the defaults are the window colours
    auto* graph = new TZy2DGraph(form.get());  // owned by the form, drawn in it
    graph->SetParent(form.get());
    graph->SetBounds(10, 10, 620, 380);  // a margin keeps the outer labels off the picture's border
    graph->SetColor(clWhite);
    graph->SetDataColor(clWhite);
    graph->HandleNeeded();  // finds or makes its bottom and left axes
    auto* x = new TZyRealVector(form.get());
    auto* y = new TZyRealVector(form.get());
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0}) {
        x->Add(v);
        y->Add(v * v);
    }
    auto* series = new TZyLineSeries(form.get());  // joins the form's last graph and its axes
    series->SetXData(x);
    series->SetYData(y);
    form->SaveToPng("first.png");  // calculates and paints first
    TMetafile picture;
    form->RenderToMetafile(&picture);
    picture.SaveToSVG("first.svg");
    picture.SaveToPDF("first.pdf");
}
