#pragma once
// TZyBarSeries: a bar chart from two vectors, one holding the N + 1 edges of the bars, the other
// one value per bar. Vertical bars take their edges from XData and rise from 0 to their values in
// YData; horizontal bars swap the two. Bars of several series can share the edge slots side by
// side (ShiftOverlays) or stand on the stacking series that come before them in their owner
// (StackOverlays), and can be drawn as 3-D blocks.
//
// Point i pairs the pixel of edge i with the pixel of the (stacked) value i; the last point only
// carries the last edge. A bar with an edge or a value that is not a finite number is not drawn.
// When bars outnumber the pixels of the plot, the bars narrower than a pixel that share a pixel
// column (row for horizontal bars) are drawn together as the pixels they cover; wider bars are drawn
// as they stand, in their turn. The picture is the one drawing every bar gives.

#include <cstdint>
#include <string>
#include <vector>

#include "plot/BarColumns.h"
#include "plot/ZyDataSeries.h"

class TZyBarSeries : public TZyLineSeries {
public:
    explicit TZyBarSeries(TComponent* AOwner);
    ~TZyBarSeries() override;

    // ---- options (each change rescans the ranges and repaints the graph) -------------------------
    bool Show3DBars() const { return FShow3DBars; }
    bool BarHorizontal() const { return FBarHorizontal; }
    bool ShiftOverlays() const { return FShiftOverlays; }
    bool StackOverlays() const { return FStackOverlays; }
    double DepthPercent() const { return FDepthPercent; }
    double BarsGapPercent() const { return FBarsGapPercent; }
    void SetShowAs3D(bool Value);
    void SetBarHorizontal(bool Value);
    // Shifting and stacking exclude each other: setting one clears the other.
    void SetShiftOverlays(bool Value);
    void SetStackOverlays(bool Value);
    void Set3DDepthPercent(double Value);
    void SetBarsGapPercent(double Value);

    // The stacking bar series below this one, in their owner's order.
    const std::vector<TZyBarSeries*>& StackSeries() const { return FStackSeries; }

    // ---- values ---------------------------------------------------------------------------------
    // The value of point i on the X / Y axis: the edge, or the bar's value plus the values at i of
    // the stack below; NaN where the vector holds no value i.
    double GetX(int i) const;
    double GetY(int i) const;
    // The 3-D depth of bar i in data units, by which the ranges reach further; 0 without 3-D.
    double GetDX(int i) const;
    double GetDY(int i) const;

    void SetXData(TZyCustomRealVector* Value) override;
    void SetYData(TZyCustomRealVector* Value) override;
    // The number of bars: edges - 1, at most the number of values, never below 0.
    void SetPointsCount() override;
    int XIdxNeeded() const override;
    int YIdxNeeded() const override;
    // The value axis's range holds 0, unless that axis is logarithmic.
    void GetNewXStartStop() override;
    void GetNewYStartStop() override;
    void CalcXValue(int i) override;
    void CalcYValue(int i) override;

    // ---- drawing and hit testing ----------------------------------------------------------------
    void DrawLine() override;
    // The bar whose slot holds the pixel (X, Y) of the graph's client area and whose end lies within
    // Tolerance pixels of it; the last such bar, or -1.
    int FindPoint(int X, int Y, int Tolerance) const override;
    // A flat or a 3-D bar in the area's colours, outlined by the line.
    void FillLegendSample(TZyLegendItem& Item) const override;

    void WriteToIni(TZyIniList* List, const std::string& Section) override;
    void ReadFromIni(TZyIniList* List, const std::string& Section) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Hiding or showing the bars rescans the ranges; any other style change repaints.
    void StyleChanged() override;
    // Point i, the pixel its bar stands on and whether the bar can be drawn.
    void MapPoint(int i, const SeriesMaps& Maps) override;
    bool PlainPoints() const override { return false; }

private:
    // A bar on the plot area: its slot along the edge axis, its base and end along the value axis.
    struct BarPixels {
        int SlotStart, SlotEnd, Base, End;
        double SlotWidth;  // the whole slot less the gaps, which the 3-D depth follows
        bool Valid;
    };
    // How the bars of a group of shifting series share a slot.
    struct SlotShare {
        int Count = 1;     // series in the group
        int Position = 1;  // this series' place in it, from 1
        double Gap = 0.0;
        double Depth = 0.0;
    };
    enum Flags : std::uint8_t { EdgeFinite = 1, ValueFinite = 2 };

    TZyCustomRealVector* EdgeData() const { return FBarHorizontal ? YData() : XData(); }
    TZyCustomRealVector* ValueData() const { return FBarHorizontal ? XData() : YData(); }
    TZyAxis* EdgeAxis() const { return FBarHorizontal ? YAxis() : XAxis(); }
    TZyAxis* ValueAxis() const { return FBarHorizontal ? XAxis() : YAxis(); }
    bool XCarriesValues() const { return FBarHorizontal; }
    // Value i of the bars with the stack below added.
    double StackedValue(int i) const;
    // The sum of the finite values at i of the stack below; false when no member has bar i.
    bool StackBelow(int i, double& Sum) const;
    double Depth(int i, double Divisor) const;
    void RebuildStack();
    void ForgetStackMember(const TComponent* Member);
    // The stacking series of the owner rescan: they may stand on this one.
    void MarkOtherStacks();
    // Listeners of their own on both data vectors: any change of a stacking series' bars, deletions
    // and insertions included, moves the bars stacked on it.
    void FOnStackXChanged(int i, bool WasDeleted);
    void FOnStackYChanged(int i, bool WasDeleted);
    TZyValueIChangedEvent StackListener(bool XSide);
    void MoveStackListener(bool XSide, TZyCustomRealVector* From, TZyCustomRealVector* To);
    // The options changed: rescan, and tell the graph and the stacking series above.
    void OptionsChanged();
    // Whether the range of the values starts from 0: not on a logarithmic value axis.
    bool ValueRangeHoldsZero() const;
    void RescanRange(bool XSide);
    void WidenRange(bool XSide, int i);
    bool BarsShown() const;
    SlotShare ShareOfSlot() const;
    BarPixels Bar(int i, const SlotShare& Share) const;
    void DrawBars(TCanvas* Canvas);
    void DrawFlatBars(TCanvas* Canvas, const SlotShare& Share, bool Merging);
    void DrawBlocks(TCanvas* Canvas, const SlotShare& Share, bool Merging);
    void PrepareFlatCanvas(TCanvas* Canvas) const;

    bool FShow3DBars = false;
    bool FBarHorizontal = false;
    bool FShiftOverlays = false;
    bool FStackOverlays = false;
    double FDepthPercent = 50.0;
    double FBarsGapPercent = 0.0;
    std::vector<TZyBarSeries*> FStackSeries;
    // Per point: the pixel its bar stands on (the value axis's 0 or the top of the stack below),
    // and which of edge and value are finite numbers.
    std::vector<int> FBasePixels;
    std::vector<std::uint8_t> FFlags;
    bool FBarsShown = true;
    // Whether the range of the values was last scanned from 0.
    bool FRangeHoldsZero = true;
    // The pixels of bars narrower than a pixel, gathered per pixel column (row); reused between paints.
    BarColumns FNarrowBars;
};
