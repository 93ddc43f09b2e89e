// The data series: point symbols on every point, and their settings keys.

#include "plot/ZyDataSeriesSymbols.h"

#include "platform/classes/typeinfo.h"
#include "plot/PlotClip.h"
#include "plot/SeriesPath.h"
#include "plot/ZyGraph2D.h"

namespace {

// Registers the data series as a line series descendant and streams its point style as a nested
// object.
const TClassInfo* const dataSeriesClass =
    RegisterClass<TZyDataSeries, TZyLineSeries>([](auto& c) { c.Object("PointStyle", &TZyDataSeries::PointStyle); });

}  // namespace

TZyDataSeries::TZyDataSeries(TComponent* AOwner) : TZyLineSeries(AOwner) {
    // The series owns its point style through the unique pointer and passes itself to it.
    FPointStyle = std::make_unique<TZyPointStyle>(this);
}

TZyDataSeries::~TZyDataSeries() { TearDown(); }

// Because of this test, a series with visible symbols keeps every point, so no symbol is lost to
// decimation.
bool TZyDataSeries::DrawsEveryPoint() const { return FPointStyle != nullptr && FPointStyle->Visible(); }

bool TZyDataSeries::KeepsPlotClip() const { return XAxis()->CanZoomBack() && YAxis()->CanZoomBack(); }

bool TZyDataSeries::PrepareToDrawPoints() {
    if (XAxis() == nullptr || YAxis() == nullptr || FDrawingWorld == nullptr) return false;
    TZy2DGraph* graph = Graph();
    if (graph == nullptr || !graph->NotUpdating() || !FPointStyle->Visible()) return false;
    // The points are recomputed first if they are stale, because the drawing loop reads them as
    // stored.
    if (FNeedsPoints) CalculatePoints();
    // When painting into a metafile, a plot-area colour of clBtnFace is swapped for white in the
    // symbol brush. On screen the data colour itself is used.
    const bool whiteInMetafile = graph->PaintingToMetafile() && graph->DataColor() == clBtnFace;
    FDrawingWorld->Canvas()->Brush()->SetColor(whiteInMetafile ? clWhite : graph->DataColor());
    return true;
}

void TZyDataSeries::DrawSymbol(TCanvas* Canvas, TPoint P) const {
    Canvas->Pen()->SetWidth(FPointStyle->Width());
    Canvas->Pen()->SetColor(FPointStyle->Color());
    DrawPointSymbol(P.X, P.Y, FPointStyle->Size(), FPointStyle->Style(), Canvas);
}

void TZyDataSeries::DrawPointAt(TCanvas* Canvas, int /*i*/, TPoint P) { DrawSymbol(Canvas, P); }

void TZyDataSeries::DrawPoints() {
    if (!PrepareToDrawPoints()) return;
    TCanvas* canvas = FDrawingWorld->Canvas();
    // The clip object lives until the function returns, so its setting covers every symbol drawn
    // below.
    PlotClipRemoval clip(canvas, KeepsPlotClip());
    // The loop reads the points through a raw pointer and skips gap points. Each symbol goes
    // through the virtual DrawPointAt, so a descendant can paint more at each point.
    const TPoint* points = Points()->GetPointer(0);
    for (int i = 0; i < PointsCount(); ++i)
        if (!IsGapPoint(points[i])) DrawPointAt(canvas, i, points[i]);
}

void TZyDataSeries::FillLegendSample(TZyLegendItem& Item) const {
    TZyLineSeries::FillLegendSample(Item);
    Item.HasSymbol = true;
    // The legend item holds the series' own style object, not a copy, so it sees later style
    // changes.
    Item.PointStyle = FPointStyle.get();
}

void TZyDataSeries::WriteToIni(TZyIniList* List, const std::string& Section) {
    TZyLineSeries::WriteToIni(List, Section);
    List->WriteBool(Section, "Point.Visible", FPointStyle->Visible());
    List->WriteInteger(Section, "Point.Color", FPointStyle->Color());
    List->WriteInteger(Section, "Point.Size", FPointStyle->Size());
    // ReadFromIni uses the same key, so the two must change together or the width stops
    // round-tripping.
    List->WriteInteger(Section, "Point.With", FPointStyle->Width());
    List->WriteInteger(Section, "Point.Style", FPointStyle->Style());
}

void TZyDataSeries::ReadFromIni(TZyIniList* List, const std::string& Section) {
    TZyLineSeries::ReadFromIni(List, Section);
    TZyPointStyle& style = *FPointStyle;
    // Each read falls back to the current value, so a missing key leaves that part of the style
    // unchanged.
    style.SetVisible(List->ReadBool(Section, "Point.Visible", style.Visible()));
    style.SetColor(List->ReadInteger(Section, "Point.Color", style.Color()));
    style.SetSize(List->ReadInteger(Section, "Point.Size", style.Size()));
    style.SetWidth(List->ReadInteger(Section, "Point.With", style.Width()));
    // An ordinal outside the symbols is ignored by the style.
    style.SetStyle(static_cast<TZyPointSymbol>(List->ReadInteger(Section, "Point.Style", style.Style())));
}
