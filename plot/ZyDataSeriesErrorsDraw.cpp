// The error-bar series: bars with end caps under the symbols, and the settings keys.

#include "plot/ZyDataSeriesErrors.h"
#include "plot/ZyGraph2D.h"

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
