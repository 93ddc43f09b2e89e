#pragma once
// TZyDataWithErrorSeries, the data series of unit ZyDataSeries that adds error bars with end caps.
//
// Error bars come from four optional vectors (right, left, up, down); their values count as
// magnitudes, their sign is ignored, and a value that is not finite counts as 0. The bar lengths
// are converted to pixels with the points and only read when painting. While the symbols are
// shown, the series' value ranges reach to the bar ends, so the axes make room for them.
//
// One vector may serve several roles at once (the same vector for the plus and the minus error,
// or for data and error): it keeps notifying the series for as long as any role still uses it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/paletteimage.h"
#include "plot/ErrorBarPicture.h"
#include "plot/ZyDataSeriesSymbols.h"

class TZyDataWithErrorSeries : public TZyDataSeries {
public:
    explicit TZyDataWithErrorSeries(TComponent* AOwner);
    ~TZyDataWithErrorSeries() override;

    TColor ErrorIndicatorsColor() const { return FErrorIndicatorsColor; }
    void SetErrorColor(TColor Value);

    // The error vectors (not owned) and their bar lengths in pixels (owned, one entry per point).
    TZyCustomRealVector* dXPlus() const { return FErrors[XPlus].Vector; }
    TZyCustomRealVector* dXMinus() const { return FErrors[XMinus].Vector; }
    TZyCustomRealVector* dYPlus() const { return FErrors[YPlus].Vector; }
    TZyCustomRealVector* dYMinus() const { return FErrors[YMinus].Vector; }
    void SetdXPlus(TZyCustomRealVector* Value) { SetError(XPlus, Value); }
    void SetdXMinus(TZyCustomRealVector* Value) { SetError(XMinus, Value); }
    void SetdYPlus(TZyCustomRealVector* Value) { SetError(YPlus, Value); }
    void SetdYMinus(TZyCustomRealVector* Value) { SetError(YMinus, Value); }
    TZyIntegerVector* dXPlusPixels() const { return FErrors[XPlus].Pixels.get(); }
    TZyIntegerVector* dXMinusPixels() const { return FErrors[XMinus].Pixels.get(); }
    TZyIntegerVector* dYPlusPixels() const { return FErrors[YPlus].Pixels.get(); }
    TZyIntegerVector* dYMinusPixels() const { return FErrors[YMinus].Pixels.get(); }

    // The error of point i as a magnitude, 0 while the symbols are hidden, the vector is missing
    // or shorter than i + 1.
    double GetXPlusD(int i) const { return ErrorValue(XPlus, i); }
    double GetXMinusD(int i) const { return ErrorValue(XMinus, i); }
    double GetYPlusD(int i) const { return ErrorValue(YPlus, i); }
    double GetYMinusD(int i) const { return ErrorValue(YMinus, i); }

    // Ranges from bar end to bar end.
    void GetNewXStartStop() override;
    void GetNewYStartStop() override;
    void CalcXValue(int i) override;
    void CalcYValue(int i) override;

    // Also cuts each pixel vector to the count of its error vector, so that a shortened vector
    // leaves no stale bar.
    void SetPointsCount() override;

    // Bars and symbols of every point inside the plot rectangle. Once the points outnumber the
    // pixel columns, the picture they leave is worked out once per change and laid down at every
    // paint (see ErrorBarPicture.h), where that gives the very picture of drawing them one by one:
    // on an image, in a copying pen, with one-pixel symbols of a size that can be stamped.
    void DrawPoints() override;

protected:
    // The point, then the bar lengths of the vectors that hold value i.
    void MapPoint(int i, const SeriesMaps& Maps) override;
    void MapPoints(const SeriesMaps& Maps) override;
    bool PlainPoints() const override { return false; }

public:
    void WriteToIni(TZyIniList* List, const std::string& Section) override;
    void ReadFromIni(TZyIniList* List, const std::string& Section) override;

    // Listeners of the error vectors: an error change widens the range at that point and
    // recomputes it; a notice beyond the points is left for the data's own notices.
    void FOnXErrorChanged(int i, bool WasDeleted);
    void FOnYErrorChanged(int i, bool WasDeleted);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Showing or hiding the symbols shows or hides the bars, and with them their room in the ranges.
    void StyleChanged() override;
    // Bars, caps and symbol of a point inside the plot rectangle; nothing for one outside it.
    void DrawPointAt(TCanvas* Canvas, int i, TPoint P) override;

private:
    enum ErrorRole { XPlus, XMinus, YPlus, YMinus };
    struct ErrorVector {
        TZyCustomRealVector* Vector = nullptr;
        std::unique_ptr<TZyIntegerVector> Pixels = std::make_unique<TZyIntegerVector>(0);
    };
    static bool IsXRole(ErrorRole Role) { return Role == XPlus || Role == XMinus; }
    static double PerPixel(int Role, const SeriesMaps& Maps);
    void MapBars(ErrorRole Role, const SeriesMaps& Maps, int First, int Count);
    // Whether a minus role has the vector of the plus role on its side.
    bool SharesPlusVector(ErrorRole Role) const;
    // A point or a bar changed: the picture and the points it draws are found again.
    void PointsChanged();

    void SetError(ErrorRole Role, TZyCustomRealVector* Value);
    TZyValueIChangedEvent ErrorListener(ErrorRole Role);
    // Whether another role of the same side still uses Vector.
    bool SideStillUses(ErrorRole Role, const TZyCustomRealVector* Vector) const;
    double ErrorValue(ErrorRole Role, int i) const;
    // The bar length of point i that painting may use; -1 where the vector holds no value.
    int BarPixels(ErrorRole Role, int i) const;
    std::array<double, 2> BarEnds(bool XSide, int i, double V) const;
    void RescanWithErrors(bool XSide);
    void WidenWithErrors(bool XSide, int i);
    void DrawErrorBars(TCanvas* Canvas, int i, TPoint P) const;

    // Everything the picture of the points depends on besides the points and their bars.
    struct PictureKey {
        TRect Area;
        int PlotWidth = 0;
        int PlotHeight = 0;
        int Count = 0;
        TZyPointSymbol Symbol = SyPoint;
        int Size = 0;
        friend bool operator==(const PictureKey&, const PictureKey&) = default;
    };
    // Lays down the picture of the points; false where it would not be that of drawing them one by
    // one, so that they are drawn so.
    bool PaintPicture(TCanvas* Canvas);
    bool PictureServes(const TCanvas& Canvas) const;
    const SymbolShape& Symbol();
    ErrorBarField Field() const;
    // Draws the last point that shows again: no pixel changes, and pen and brush are left as
    // drawing every point leaves them.
    void RedrawLastPoint(TCanvas* Canvas);

    TColor FErrorIndicatorsColor = clBlack;
    std::array<ErrorVector, 4> FErrors;
    // Whether the ranges were last computed with the errors in them (the symbols shown).
    bool FRangesHoldErrors = false;
    ErrorBarPicture FPicture;
    // The marks the picture draws (see ErrorBarPicture::FindChanges) while FChangesValid, found
    // for a plot of FChangesPlot pixels.
    std::vector<ErrorMark> FChanges;
    bool FChangesValid = false;
    TSize FChangesPlot;
    PictureKey FPictureKey;
    PaletteImage FImage;
    std::array<TColor, 3> FImageColours{};
    bool FImageValid = false;
    // The pixels of the symbol of FSymbolStyle at FSymbolSize; no symbol captured while the size is -1.
    SymbolShape FSymbol;
    TZyPointSymbol FSymbolStyle = SyPoint;
    int FSymbolSize = -1;
};
