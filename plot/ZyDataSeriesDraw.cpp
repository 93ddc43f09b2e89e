// Series drawing: the filled area and the line, on the plot area's canvas.

#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

// Strokes the path as one polyline per run that PolylineChunks gives for Count points, each run
// starting at its own offset into Path.
void StrokeInChunks(TCanvas* Canvas, const TPoint* Path, int Count) {
    for (const PointRun& chunk : PolylineChunks(Count)) Canvas->Polyline(Path + chunk.First, chunk.Count);
}

}  // namespace

// Recalculates pending points and child values, then reports whether drawing may go on: false
// while an axis or the plot area is missing, or while the graph is still updating.
bool TZySeries::UpdateForDrawing() {
    if (FX.Axis == nullptr || FY.Axis == nullptr || FDrawingWorld == nullptr) return false;
    TZy2DGraph* graph = Graph();
    {
        GraphUpdateScope bracket(graph);
        if (FNeedsPoints) CalculatePoints();
        if (FNeedsChildCalc) RecalculateChilds();
    }
    // The scope has closed here, so an update still running belongs to an outer caller and drawing
    // waits for it.
    if (graph != nullptr && !graph->NotUpdating()) return false;
    // A child's handler may have taken an axis or the plot area away meanwhile.
    return FX.Axis != nullptr && FY.Axis != nullptr && FDrawingWorld != nullptr;
}

void TZySeries::DrawLine() {
    if (!UpdateForDrawing()) return;
    // With fewer than two points there is no segment to stroke and no area to fill.
    if ((!FLineStyle->Visible() && !FAreaStyle->Visible()) || FPointsCount < 2) return;
    FPath.Update(FPoints, FPointsCount, DataPairs(), FDrawingWorld->DataRect().Width());
    TCanvas* canvas = FDrawingWorld->Canvas();
    // The area goes first so that the line is stroked over it.
    if (FAreaStyle->Visible()) DrawArea(canvas);
    if (FLineStyle->Visible()) DrawPolyline(canvas);
}

void TZySeries::DrawArea(TCanvas* Canvas) {
    // Pixel row of value 0 on the Y axis, down to which each area polygon is closed.
    const int y0 = FY.Axis->RealToIntPosition(0.0);
    Canvas->Pen()->SetWidth(0);
    Canvas->Pen()->SetStyle(psClear);
    if (FAreaStyle->DrawXOred()) {
        Canvas->Pen()->SetMode(pmXor);
        // XOR against the background colour: for a white background and an area colour of 0x0000FF
        // the brush is 0xFFFF00, and XOR onto white gives 0x0000FF.
        Canvas->Brush()->SetColor(ColorToRGB(FAreaStyle->Color()) ^ ColorToRGB(FGraphDataColor));
    } else {
        Canvas->Pen()->SetMode(pmCopy);
        Canvas->Brush()->SetColor(FAreaStyle->Color());
    }
    Canvas->Brush()->SetStyle(FAreaStyle->Style());
    FPath.ForEachArea(FPoints, y0, [Canvas](const TPoint* Polygon, int Count) { Canvas->Polygon(Polygon, Count); });
    // Back to copy mode so later drawing on this canvas is not XORed.
    Canvas->Pen()->SetMode(pmCopy);
}

void TZySeries::DrawPolyline(TCanvas* Canvas) {
    Canvas->Pen()->SetStyle(FLineStyle->Style());
    Canvas->Pen()->SetWidth(FLineStyle->Width());
    if (Canvas->Pen()->Width() == 1) Canvas->Pen()->SetWidth(0);
    Canvas->Pen()->SetColor(FLineStyle->Color());
    FPath.ForEachLine(FPoints, [Canvas](const TPoint* Line, int Count) { StrokeInChunks(Canvas, Line, Count); });
}

// ---- legend sample --------------------------------------------------------------------------------

void TZySeries::FillLineSample(TZyLegendItem& Item) const { Item.LineStyle = FLineStyle.get(); }

void TZySeries::FillLineAndAreaSample(TZyLegendItem& Item) const {
    FillLineSample(Item);
    Item.AreaStyle = FAreaStyle.get();
    // A clear brush fills nothing, so the legend sample shows no area then.
    Item.HasArea = FAreaStyle->Visible() && FAreaStyle->Style() != bsClear;
}
