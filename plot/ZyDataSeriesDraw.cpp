// Series drawing: the filled area and the line, on the plot area's canvas.

#include "plot/SeriesPath.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

void StrokeInChunks(TCanvas* Canvas, const TPoint* Path, int Count) {
    for (const PointRun& chunk : PolylineChunks(Count)) Canvas->Polyline(Path + chunk.First, chunk.Count);
}

}  // namespace

void TZySeries::BuildPath(int PlotWidth) {
    FPath.clear();
    FPathRuns.clear();
    PathBuilder builder(PlotWidth, FPath, FPathRuns);
    VisitPoints(FPointsCount, [&builder](const PointBlock& Block) { builder.Add(Block); });
    builder.Finish();
    // One run of all points, unthinned: drawn straight from the storage when it holds them.
    FPathIsStorage = FPointsHeld && FPathRuns.size() == 1 && FPathRuns[0].Count == FPointsCount &&
                     !WorthDecimating(FPointsCount, PlotWidth);
    if (FPathIsStorage) FPath.clear();
    FPathValid = true;
    FPathWidth = PlotWidth;
}

const TPoint* TZySeries::PathPoints() { return FPathIsStorage ? FPoints->GetPointer(0) : FPath.data(); }

bool TZySeries::UpdateForDrawing() {
    if (FX.Axis == nullptr || FY.Axis == nullptr || FDrawingWorld == nullptr) return false;
    TZy2DGraph* graph = Graph();
    {
        GraphUpdateScope bracket(graph);
        if (FNeedsPoints) CalculatePoints();
        if (FNeedsChildCalc) RecalculateChilds();
    }
    if (graph != nullptr && !graph->NotUpdating()) return false;
    // A child's handler may have taken an axis or the plot area away meanwhile.
    return FX.Axis != nullptr && FY.Axis != nullptr && FDrawingWorld != nullptr;
}

void TZySeries::DrawLine() {
    if (!UpdateForDrawing()) return;
    if ((!FLineStyle->Visible() && !FAreaStyle->Visible()) || FPointsCount < 2) return;
    const int width = FDrawingWorld->DataRect().Width();
    if (!FPathValid || FPathWidth != width) BuildPath(width);
    TCanvas* canvas = FDrawingWorld->Canvas();
    if (FAreaStyle->Visible()) DrawArea(canvas);
    if (FLineStyle->Visible()) DrawPolyline(canvas);
}

void TZySeries::DrawArea(TCanvas* Canvas) {
    const int y0 = FY.Axis->RealToIntPosition(0.0);
    Canvas->Pen()->SetWidth(0);
    Canvas->Pen()->SetStyle(psClear);
    if (FAreaStyle->DrawXOred()) {
        Canvas->Pen()->SetMode(pmXor);
        Canvas->Brush()->SetColor(ColorToRGB(FAreaStyle->Color()) ^ ColorToRGB(FGraphDataColor));
    } else {
        Canvas->Pen()->SetMode(pmCopy);
        Canvas->Brush()->SetColor(FAreaStyle->Color());
    }
    Canvas->Brush()->SetStyle(FAreaStyle->Style());
    if (FPathIsStorage) {
        // The two spare entries past the points close the polygon along the value 0.
        const int n = FPointsCount;
        TPoint* points = FPoints->GetPointer(0);
        points[n] = {points[n - 1].X, y0};
        points[n + 1] = {points[0].X, y0};
        Canvas->Polygon(points, n + 2);
    } else {
        for (const PointRun& run : FPathRuns) {
            const TPoint* path = FPath.data() + run.First;
            FPathScratch.assign(path, path + run.Count);
            FPathScratch.push_back({path[run.Count - 1].X, y0});
            FPathScratch.push_back({path[0].X, y0});
            Canvas->Polygon(FPathScratch.data(), static_cast<int>(FPathScratch.size()));
        }
    }
    Canvas->Pen()->SetMode(pmCopy);
}

void TZySeries::DrawPolyline(TCanvas* Canvas) {
    Canvas->Pen()->SetStyle(FLineStyle->Style());
    Canvas->Pen()->SetWidth(FLineStyle->Width());
    if (Canvas->Pen()->Width() == 1) Canvas->Pen()->SetWidth(0);
    Canvas->Pen()->SetColor(FLineStyle->Color());
    const TPoint* path = PathPoints();
    for (const PointRun& run : FPathRuns)
        if (run.Count >= 2) StrokeInChunks(Canvas, path + run.First, run.Count);
}
