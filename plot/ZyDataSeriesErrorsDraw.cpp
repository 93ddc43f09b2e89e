// The error-bar series: bars with end caps under the symbols, and the settings keys.

#include <algorithm>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/pixelcover.h"
#include "plot/PlotClip.h"
#include "plot/SeriesPath.h"
#include "plot/ZyDataSeriesErrors.h"
#include "plot/ZyGraph2D.h"

namespace {

// Larger symbols are drawn one by one: their pixels would take more room than they save.
constexpr int kMaxStampedSize = 64;

// The colours a symbol is drawn in aside, to tell its pen from its brush.
constexpr TColor kPenMark = clRed;
constexpr TColor kBrushMark = clLime;

ErrorInk InkOf(TColor Colour) {
    if (Colour == kPenMark) return ErrorInk::SymbolPen;
    if (Colour == kBrushMark) return ErrorInk::SymbolBrush;
    return ErrorInk::None;
}

// Lines, circles and squares of the one-pixel pen come out the same wherever the canvas cuts them;
// the other outlines are cut in floating point before they are filled.
bool CutNearEdges(TZyPointSymbol Symbol) {
    switch (Symbol) {
        case SyPoint:
        case SyCross:
        case SyX:
        case SyStar:
        case SyCircle:
        case SyCircleFilled:
        case SySquare:
        case SySquareFilled: return false;
        default: return true;
    }
}

// The pixels of the symbol drawn by the canvas in the one-pixel pen, as runs of one ink each.
SymbolShape CaptureSymbol(TZyPointSymbol Symbol, int Size) {
    SymbolShape shape;
    shape.Reach = Size + Size / 8 + 2;  // the five-pointed star reaches 1.08 Size up
    shape.CutNearEdges = CutNearEdges(Symbol);
    const int side = 2 * shape.Reach + 1;
    TBitmap bitmap(side, side);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Pen()->SetMode(pmCopy);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(kPenMark);
    canvas->Brush()->SetColor(kBrushMark);
    DrawPointSymbol(shape.Reach, shape.Reach, Size, Symbol, canvas);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side;) {
            const ErrorInk ink = InkOf(canvas->Pixels(x, y));
            int end = x + 1;
            while (end < side && InkOf(canvas->Pixels(end, y)) == ink) ++end;
            if (ink != ErrorInk::None) shape.Runs.push_back({y - shape.Reach, x - shape.Reach, end - x, ink});
            x = end;
        }
    }
    return shape;
}

}  // namespace

void TZyDataWithErrorSeries::DrawPoints() {
    if (!PrepareToDrawPoints()) return;
    if (!PaintPicture(FDrawingWorld->Canvas())) TZyDataSeries::DrawPoints();
}

// A copying one-pixel pen on an image: the pixels every point leaves are known beforehand.
bool TZyDataWithErrorSeries::PictureServes(const TCanvas& Canvas) const {
    return WorthDecimating(PointsCount(), FDrawingWorld->DataRect().Width()) && CoverServes(Canvas) &&
           PointStyle()->Width() <= 1 && PointStyle()->Size() <= kMaxStampedSize;
}

const SymbolShape& TZyDataWithErrorSeries::Symbol() {
    const TZyPointSymbol symbol = PointStyle()->Style();
    const int size = PointStyle()->Size();
    if (FSymbolStyle != symbol || FSymbolSize != size) {
        FSymbol = CaptureSymbol(symbol, size);
        FSymbolStyle = symbol;
        FSymbolSize = size;
    }
    return FSymbol;
}

ErrorBarField TZyDataWithErrorSeries::Field() const {
    const TRect data = FDrawingWorld != nullptr ? FDrawingWorld->DataRect() : TRect{};
    ErrorBarField field;
    field.Points = Points()->GetPointer(0);
    field.Count = PointsCount();
    for (int role = XPlus; role <= YMinus; ++role) {
        const ErrorVector& error = FErrors[role];
        field.Bars[role] = error.Pixels->Values();
        field.BarCounts[role] = error.Vector != nullptr ? std::min(error.Pixels->Count(), error.Vector->Count()) : 0;
    }
    field.CapSize = PointStyle()->Size();
    field.PlotWidth = data.Width();
    field.PlotHeight = data.Height();
    return field;
}

bool TZyDataWithErrorSeries::PaintPicture(TCanvas* Canvas) {
    if (!PictureServes(*Canvas)) {
        FPicture.Release();
        FImage.Release();
        FImageValid = false;
        return false;
    }
    PlotClipRemoval clip(Canvas, KeepsPlotClip());
    const TRect data = FDrawingWorld->DataRect();
    const PictureKey key{Canvas->ClipRect(), data.Width(),          data.Height(),
                         PointsCount(),      PointStyle()->Style(), PointStyle()->Size()};
    if (!FPicture.Valid() || !(key == FPictureKey)) {
        FPictureKey = key;
        FImageValid = false;
        if (!FChangesValid || FChangesPlot.cx != key.PlotWidth || FChangesPlot.cy != key.PlotHeight) {
            const ErrorBarField field = Field();
            FChanges.clear();
            ErrorBarPicture::FindChanges(field, 0, field.Count, FChanges);
            FChangesValid = true;
            FChangesPlot = {field.PlotWidth, field.PlotHeight};
        }
        // A symbol the canvas would cut at the edge: the points are drawn one by one.
        if (!FPicture.Draw(key.Area, FChanges, PointStyle()->Size(), Symbol())) return false;
    }
    const std::array<TColor, 3> colours{FErrorIndicatorsColor, PointStyle()->Color(), Canvas->Brush()->Color()};
    if (!FImageValid || colours != FImageColours) {
        const TRect inked = FPicture.Inked();
        const TRect area = FPicture.Area();
        const std::uint8_t* inks = FPicture.Inks();
        if (inked.Right > inked.Left) inks += (inked.Top - area.Top) * FPicture.Stride() + (inked.Left - area.Left);
        FImage.Set(inked, inks, FPicture.Stride(), colours);
        FImageColours = colours;
        FImageValid = true;
    }
    FImage.LayDown(Canvas);
    RedrawLastPoint(Canvas);
    return true;
}

void TZyDataWithErrorSeries::RedrawLastPoint(TCanvas* Canvas) {
    const int last = FPicture.LastDrawn();
    if (last >= 0 && last < PointsCount()) DrawPointAt(Canvas, last, Points()->GetValue(last));
}

void TZyDataWithErrorSeries::DrawPointAt(TCanvas* Canvas, int i, TPoint P) {
    const TRect data = FDrawingWorld->DataRect();
    // Also with the clip removed, a point outside the plot rectangle shows nothing.
    if (P.X < 0 || P.X > data.Width() || P.Y < 0 || P.Y > data.Height()) return;
    DrawErrorBars(Canvas, i, P);
    DrawSymbol(Canvas, P);
}

// The sides are fixed on the screen: plus X to the right and plus Y upwards, also on a twisted axis.
void TZyDataWithErrorSeries::DrawErrorBars(TCanvas* Canvas, int i, TPoint P) const {
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(FErrorIndicatorsColor);
    const int s = PointStyle()->Size();
    const int x = P.X;
    const int y = P.Y;
    if (const int d = BarPixels(XPlus, i); d >= 0) {
        ::DrawLine(x, y, x + d, y, Canvas);
        ::DrawLine(x + d, y - s, x + d, y + s, Canvas);
    }
    if (const int d = BarPixels(XMinus, i); d >= 0) {
        ::DrawLine(x - d, y, x, y, Canvas);
        ::DrawLine(x - d, y - s, x - d, y + s, Canvas);
    }
    if (const int d = BarPixels(YPlus, i); d >= 0) {
        ::DrawLine(x, y - d, x, y, Canvas);
        ::DrawLine(x - s, y - d, x + s, y - d, Canvas);
    }
    if (const int d = BarPixels(YMinus, i); d >= 0) {
        ::DrawLine(x, y, x, y + d, Canvas);
        ::DrawLine(x - s, y + d, x + s, y + d, Canvas);
    }
}

void TZyDataWithErrorSeries::WriteToIni(TZyIniList* List, const std::string& Section) {
    TZyDataSeries::WriteToIni(List, Section);
    List->WriteComponentRef(Section, "dXMinus", dXMinus());
    List->WriteComponentRef(Section, "dXPlus", dXPlus());
    List->WriteComponentRef(Section, "dYMinus", dYMinus());
    List->WriteComponentRef(Section, "dYPlus", dYPlus());
    List->WriteInteger(Section, "ErrorBars.Color", FErrorIndicatorsColor);
}

void TZyDataWithErrorSeries::ReadFromIni(TZyIniList* List, const std::string& Section) {
    TZyDataSeries::ReadFromIni(List, Section);
    // An empty or unresolvable reference leaves the vector as it is.
    if (TZyCustomRealVector* v = dXMinus(); List->ReadComponentRef(Section, "dXMinus", v)) SetdXMinus(v);
    if (TZyCustomRealVector* v = dXPlus(); List->ReadComponentRef(Section, "dXPlus", v)) SetdXPlus(v);
    if (TZyCustomRealVector* v = dYMinus(); List->ReadComponentRef(Section, "dYMinus", v)) SetdYMinus(v);
    if (TZyCustomRealVector* v = dYPlus(); List->ReadComponentRef(Section, "dYPlus", v)) SetdYPlus(v);
    FErrorIndicatorsColor = List->ReadInteger(Section, "ErrorBars.Color", FErrorIndicatorsColor);
}
