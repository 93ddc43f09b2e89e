// Series drawing: the filled area and the line, on the plot area's canvas.

#include <algorithm>

#include "plot/SeriesPath.h"
#include "plot/ZyDataSeries.h"

namespace {

// The run as drawn: thinned to the pixel columns when the points outnumber them, else untouched.
const TPoint* RunPath(const TPoint* Points, const PointRun& Run, int PlotWidth, std::vector<TPoint>& Scratch,
                      int& Count) {
    const TPoint* first = Points + Run.First;
    Count = Run.Count;
    if (!WorthDecimating(Run.Count, PlotWidth)) return first;
    Scratch.clear();
    AppendColumnDecimated(first, Run.Count, Scratch);
    Count = static_cast<int>(Scratch.size());
    return Scratch.data();
}

void StrokeInChunks(TCanvas* Canvas, const TPoint* Path, int Count) {
    for (const PointRun& chunk : PolylineChunks(Count)) Canvas->Polyline(Path + chunk.First, chunk.Count);
}

}  // namespace

void TZySeries::DrawLine() {
    if (FXAxis == nullptr || FYAxis == nullptr || FDrawingWorld == nullptr) return;
    TZy2DGraph* graph = Graph();
    {
        GraphUpdateScope bracket(graph);
        if (FNeedsPoints) CalculatePoints();
        if (FNeedsChildCalc) RecalculateChilds();
    }
    if (graph != nullptr && !graph->NotUpdating()) return;
    if ((!FLineStyle->Visible() && !FAreaStyle->Visible()) || FPointsCount < 2) return;
    TCanvas* canvas = FDrawingWorld->Canvas();
    if (FAreaStyle->Visible()) DrawArea(canvas);
    if (FLineStyle->Visible()) DrawPolyline(canvas);
}

void TZySeries::DrawArea(TCanvas* Canvas) {
    const int y0 = FYAxis->RealToIntPosition(0.0);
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
    const int n = FPointsCount;
    TPoint* points = FPoints->GetPointer(0);
    const std::vector<PointRun> runs = FindPointRuns(points, n);
    const int width = FDrawingWorld->DataRect().Width();
    if (runs.size() == 1 && runs[0].Count == n && !WorthDecimating(n, width)) {
        // The two spare entries past the points close the polygon along the value 0.
        points[n] = {points[n - 1].X, y0};
        points[n + 1] = {points[0].X, y0};
        Canvas->Polygon(points, n + 2);
    } else {
        for (const PointRun& run : runs) {
            FPathScratch.clear();
            if (WorthDecimating(run.Count, width))
                AppendColumnDecimated(points + run.First, run.Count, FPathScratch);
            else
                FPathScratch.assign(points + run.First, points + run.First + run.Count);
            FPathScratch.push_back({FPathScratch.back().X, y0});
            FPathScratch.push_back({FPathScratch.front().X, y0});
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
    const TPoint* points = FPoints->GetPointer(0);
    const int width = FDrawingWorld->DataRect().Width();
    for (const PointRun& run : FindPointRuns(points, FPointsCount)) {
        if (run.Count < 2) continue;
        int count = 0;
        const TPoint* path = RunPath(points, run, width, FPathScratch, count);
        StrokeInChunks(Canvas, path, count);
    }
}
