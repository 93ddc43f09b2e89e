#pragma once
// The arrow series: a vector field, one arrow per data point from (X, Y) to the point moved by
// (dX, dY) in data units, with a filled head of TipLength by TipWidth pixels in the line's pen.
//
// The arrow components count as signed distances; a component that is not finite counts as 0. Tip
// pixels are computed with the points and only read when painting; they are linear in dX and dY on
// every scaling and fixed on the screen (plus dX to the right, plus dY up, also on a twisted axis).
// While the arrows show, the series' value ranges reach to the tips, so the axes make room for them.
//
// Once the arrows outnumber the plot's pixel columns, they are painted as the pixels they cover,
// drawn once per change (see ArrowCover.h): the same picture, at a cost per paint that follows the
// pixels, not the arrows.

#include <memory>
#include <string>
#include <vector>

#include "plot/ArrowCover.h"
#include "plot/ZyDataSeries.h"

class TZyArrowSeries : public TZyNotCalculatedSeries {
public:
    explicit TZyArrowSeries(TComponent* AOwner);
    ~TZyArrowSeries() override;

    int TipLength() const { return FTipLength; }
    int TipWidth() const { return FTipWidth; }
    // Any value is accepted and handed to the arrow drawing as it is.
    void SetTipLength(int Value);
    void SetTipWidth(int Value);

    // The arrow components (not owned) and the tip pixels (owned, one entry per point).
    TZyCustomRealVector* dXData() const { return FDX.Vector; }
    TZyCustomRealVector* dYData() const { return FDY.Vector; }
    void SetDX(TZyCustomRealVector* Value) { SetComponent(FDX, Value); }
    void SetDY(TZyCustomRealVector* Value) { SetComponent(FDY, Value); }
    TZyIntegerVector* ArrowEndX() const { return FDX.Ends.get(); }
    TZyIntegerVector* ArrowEndY() const { return FDY.Ends.get(); }

    // Component i of the arrow; 0 while the arrows are hidden, the vector is missing or shorter
    // than i + 1.
    double GetDX(int i) const { return ComponentValue(FDX, i); }
    double GetDY(int i) const { return ComponentValue(FDY, i); }

    // Ranges from the points to the tips.
    void GetNewXStartStop() override;
    void GetNewYStartStop() override;
    void CalcXValue(int i) override;
    void CalcYValue(int i) override;

    // Arrows from every point that has its tip, in the line's pen.
    void DrawLine() override;
    // An arrow with this series' head.
    void FillLegendSample(TZyLegendItem& Item) const override;

    void WriteToIni(TZyIniList* List, const std::string& Section) override;
    void ReadFromIni(TZyIniList* List, const std::string& Section) override;

    // Listeners of the component vectors: a change widens the range at that point and recomputes
    // its tip; a notice beyond the points is left for the data's own notices.
    void FOnDXChanged(int i, bool WasDeleted) { ExtentChanged(Side::X, i, WasDeleted); }
    void FOnDYChanged(int i, bool WasDeleted) { ExtentChanged(Side::Y, i, WasDeleted); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Showing or hiding the arrows also gives or takes their room in the ranges.
    void StyleChanged() override;
    // The point, then its tip.
    void MapPoint(int i, const SeriesMaps& Maps) override;
    // All points and tips in blocks straight from the vectors: the same as point by point.
    void MapPoints(const SeriesMaps& Maps) override;

private:
    struct ArrowComponent {
        bool XSide;
        TZyCustomRealVector* Vector = nullptr;
        std::unique_ptr<TZyIntegerVector> Ends = std::make_unique<TZyIntegerVector>(0);
    };

    void SetComponent(ArrowComponent& C, TZyCustomRealVector* Value);
    TZyValueIChangedEvent Listener(const ArrowComponent& C);
    double ComponentValue(const ArrowComponent& C, int i) const;
    // How many of the first Count arrows have a component in C.
    int GivenComponents(const ArrowComponent& C, int Count) const;
    // The tips of points First .. Count - 1 on the side of C; Ends holds Count entries.
    void MapTips(ArrowComponent& C, const TPoint* Points, int First, int Count, double ValuePerPixel);
    void RescanToTips(bool XSide);
    void WidenToTip(bool XSide, int i);
    // The arrows that have their tips.
    ArrowField Field() const;

    int FTipLength = 10;
    int FTipWidth = 3;
    ArrowComponent FDX{true};
    ArrowComponent FDY{false};
    // Whether the ranges were last computed with the arrows in them (the line shown).
    bool FRangesHoldArrows = false;
    ArrowCover FCover;
};
