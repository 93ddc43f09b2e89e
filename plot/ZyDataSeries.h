#pragma once
// Series: the non-visual components that draw pairs of data vectors through two axes in a graph's
// plot area.
//
// A series binds XData/YData through XAxis/YAxis to the plot area of the graph whose child the X
// axis is, keeps the X and Y ranges of its data registered with its axes, follows its vectors
// value by value, and defers everything expensive to the next paint through three flags
// (NeedsPoints, NeedsRanges, NeedsChildCalc). Values that are not finite (NaN, infinities) take no
// part in the ranges and leave a gap in the drawing. How the pixel points are kept (stored, or
// computed from the data through remembered maps) and the path drawn from them: SeriesPoints.h.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/ZyDraw.h"
#include "core/ZyLargeIni.h"
#include "core/ZyRange.h"
#include "core/ZyVector.h"
#include "plot/SeriesPoints.h"
#include "plot/ZyGraph2DSeriesList.h"
#include "plot/ZyLabel.h"
#include "plot/ZyLegendItem.h"

class TTimer;
class TZy2DGraph;
class TZyAxis;
class TZyDrawingWorld;

class TZySeries : public TComponent, public IZyStyleOwner {
public:
    explicit TZySeries(TComponent* AOwner);
    ~TZySeries() override;

    // ---- binding --------------------------------------------------------------------------------
    TZyAxis* XAxis() const { return FX.Axis; }
    TZyAxis* YAxis() const { return FY.Axis; }
    void SetXAxis(TZyAxis* Value);
    void SetYAxis(TZyAxis* Value);
    TZyCustomRealVector* XData() const { return FX.Data; }
    TZyCustomRealVector* YData() const { return FY.Data; }
    virtual void SetXData(TZyCustomRealVector* Value);
    virtual void SetYData(TZyCustomRealVector* Value);
    virtual void SetWeight(TZyCustomRealVector* Value);
    virtual TZyCustomRealVector* GetWeight() const { return FWeight; }
    TZyDrawingWorld* DrawingWorld() const { return FDrawingWorld; }
    // The graph of the plot area, or nullptr.
    TZy2DGraph* Graph() const;
    TColor GraphDataColor() const { return FGraphDataColor; }

    // ---- marking --------------------------------------------------------------------------------
    bool NeedsPoints() const { return FNeedsPoints; }
    bool NeedsRanges() const { return FNeedsRanges; }
    bool NeedsChildCalc() const { return FNeedsChildCalc; }
    // The points must be recomputed: marks, tells the legends, repaints the plot area.
    void Modified();
    // A calculated child changed its curve.
    void ChildModified();
    // Ranges and children must be recomputed from scratch.
    void RangesModified();

    // ---- value ranges ---------------------------------------------------------------------------
    TRange* XValuesRange() const { return FX.ValuesRange.get(); }
    TRange* YValuesRange() const { return FY.ValuesRange.get(); }
    int XMinIndex() const { return FX.MinIndex; }
    int XMaxIndex() const { return FX.MaxIndex; }
    int YMinIndex() const { return FY.MinIndex; }
    int YMaxIndex() const { return FY.MaxIndex; }
    virtual int XIdxNeeded() const;
    virtual int YIdxNeeded() const;
    virtual void GetNewXStartStop();
    virtual void GetNewYStartStop();
    virtual void CalcXValue(int i);
    virtual void CalcYValue(int i);

    // ---- points ---------------------------------------------------------------------------------
    // The pixel point of every pair. A long line series keeps them only while something asks for
    // them; the first call after a pass computes them from the data and that pass' maps.
    TZyPointVector* Points() const {
        if (!FPoints.HoldsStorage()) FPoints.Store(DataPairs());
        return &FPoints.Storage();
    }
    int PointsCount() const { return FPointsCount; }
    virtual void SetPointsCount();
    // Point i through the axes' current maps; nothing without both axes.
    void CalculatePoint(int i);
    void CalculatePoints();
    void RecalculateChilds();
    TZySeriesList* Childs() const { return FChilds.get(); }

    // ---- what a child hears of its parent (a calculated series overrides these) ----------------
    // Whether the series is listed in its plot area's series list; a child is reached through its
    // parent instead.
    virtual bool ListedInPlotArea() const { return true; }
    // The parent's data changed: recompute from scratch.
    virtual void ParentDataChanged() {}
    // The parent recomputes its points (a zoom, a resize): follow the axes' new ranges.
    virtual void ParentPointsRecalculated() {}
    // The parent's X (or Y) axis changed from Old to New.
    virtual void FollowParentAxis(bool /*XAxisChanged*/, TZyAxis* /*Old*/, TZyAxis* /*New*/) {}

    // ---- coordinates (the graph's client pixels) --------------------------------------------------
    int RealToIntX(double X) const;
    int RealToIntY(double Y) const;
    double IntToRealX(int Pixel) const;
    double IntToRealY(int Pixel) const;
    // The last point within Tolerance pixels of (X, Y), or -1.
    virtual int FindPoint(int X, int Y, int Tolerance) const;

    // ---- drawing --------------------------------------------------------------------------------
    TZyLineStyle* LineStyle() const { return FLineStyle.get(); }
    TZyAreaStyle* AreaStyle() const { return FAreaStyle.get(); }
    // Paints area and line on the plot area's canvas (origin and clip set by the plot area).
    virtual void DrawLine();
    // Point symbols, drawn after the line by the series that have them.
    virtual void DrawPoints() {}

    // ---- captions and legend --------------------------------------------------------------------
    bool DoUserCaption() const { return FDoUserCaption; }
    const TZyCaption& Caption() const { return FCaption; }
    const std::string& UserCaption() const { return FUserCaption; }
    const std::string& AutoCaption() const { return FAutoCaption; }
    void SetDoUserCaption(bool Value);
    void SetUserCaption(const std::string& Value);
    void SetAutoCaption(const std::string& Value);
    void SetCaption(const TZyCaption& Value);
    bool IncludeInLegend() const { return FIncludeInLegend; }
    void SetIncludeInLegend(bool Value);
    void UpdateLegend();
    // Fills the sample of the series' legend entry: how the series is drawn (line, area, bar,
    // arrow, symbol). The series' own kind knows; the base shows its line.
    virtual void FillLegendSample(TZyLegendItem& Item) const { FillLineSample(Item); }

    // ---- results and settings -------------------------------------------------------------------
    TZyIniList* Results() const { return FResults.get(); }
    virtual void WriteToIni(TZyIniList* List, const std::string& Section);
    virtual void ReadFromIni(TZyIniList* List, const std::string& Section);

    // ---- design time ----------------------------------------------------------------------------
    void DsgnUpdate();
    void TestOrder(TObject* Sender);

    // ---- vector listeners -----------------------------------------------------------------------
    void FOnXIChanged(int i, bool WasDeleted);
    void FOnYIChanged(int i, bool WasDeleted);
    virtual void FOnWeightChanged(int i, bool WasDeleted);

protected:
    enum class Side { X, Y };
    static Side SideOf(bool XSide) { return XSide ? Side::X : Side::Y; }

    void Notification(TComponent* AComponent, TOperation Operation) override;
    void StyleChanged() override { Modified(); }
    // The plot area of this series' graph; a later SetXAxis may replace it.
    void BindDrawingWorld(TZyDrawingWorld* Value);
    // Whether the series is listed in a plot area's series list.
    bool Listed() const { return FJoinedWorld != nullptr; }
    // Before drawing: brings points and children up to date inside an update bracket of the graph.
    // False when there is nothing to draw on (an axis or the plot area missing) or an outer bracket
    // of the graph is still open.
    bool UpdateForDrawing();
    // Point i through Maps: the pixel point, and whatever else a series converts with it.
    virtual void MapPoint(int i, const SeriesMaps& Maps);
    // Points 0 .. PointsCount through Maps, for a series whose points are more than plain pairs: by
    // default one by one through MapPoint; a series may convert them in blocks instead.
    virtual void MapPoints(const SeriesMaps& Maps);
    // Whether point i is no more than the pixel of the pair (X value i, Y value i): then a pass
    // converts the pairs in blocks, and keeps the points one by one only when they are needed. The
    // line series says so; a subclass that converts more (or otherwise) in MapPoint says not.
    virtual bool PlainPoints() const { return false; }
    // Whether every point is drawn on its own (symbols), so that a pass keeps them all.
    virtual bool DrawsEveryPoint() const { return false; }
    // The line sample every series shows, and the area under it for those that fill one.
    void FillLineSample(TZyLegendItem& Item) const;
    void FillLineAndAreaSample(TZyLegendItem& Item) const;
    // Binds to the primary axes and plot area of each graph among the owner's components, the
    // last one winning.
    void BindToOwnersGraphs();
    // A vector that only widens what point i draws (error bars, arrows) changed: widens the range
    // of that side and recomputes the point. A notice beyond the points is left for the data's own
    // notices; a deletion rescans at the next paint.
    void ExtentChanged(Side S, int i, bool WasDeleted);
    void MarkGraphModified() const;
    // The two values point i reaches on one side, given its value V: error bar ends, arrow ends.
    using ExtentEnds = std::function<std::array<double, 2>(int i, double V)>;
    // Scans the range of one side over the ends of every point with a finite value, testing the
    // ends in the order given; marks nothing.
    void RescanExtents(Side S, const ExtentEnds& EndsOf);
    // Widens the range of one side by the ends of point i, in the order given; a point that held
    // an extreme rescans through GetNewXStartStop / GetNewYStartStop.
    void WidenExtents(Side S, int i, const ExtentEnds& EndsOf);
    // Design-time samples for a vector of magnitudes: ten values from 5 to 10.
    static void FillMagnitudeSamples(TZyCustomRealVector* Value);
    // X / Y value i, read from the vector.
    double XValue(int i) const { return FX.Data->GetValue(i); }
    double YValue(int i) const { return FY.Data->GetValue(i); }
    // The weight vector of this series itself, whatever GetWeight answers.
    TZyCustomRealVector* OwnWeight() const { return FWeight; }
    // For a series that counts its points in its own way.
    void SetPointsCountTo(int Value) { FPointsCount = Value; }
    // Sets the range of one side to the ends of a scan, held by the points the scan names.
    void SetValuesRange(Side S, const ValueExtremes& Ends);
    // Widens the range of one side by V, a value point i reaches.
    void WidenValuesRange(Side S, int i, double V);
    // Takes V, reached by point i, into a scan: the first point below its low end or above its high
    // end becomes that end.
    static void TakeExtreme(ValueExtremes& Ends, double V, int i) {
        if (V < Ends.Low) {
            Ends.Low = V;
            Ends.LowIndex = i;
        }
        if (V > Ends.High) {
            Ends.High = V;
            Ends.HighIndex = i;
        }
    }

    std::unique_ptr<TZyLineStyle> FLineStyle;
    std::unique_ptr<TZyAreaStyle> FAreaStyle;
    bool FNeedsPoints = true;
    bool FNeedsRanges = false;
    TZyDrawingWorld* FDrawingWorld = nullptr;
    TColor FGraphDataColor = clBtnFace;

private:
    // One direction of the series: its axis and data, the range of the data registered with the
    // axis, the points that hold the range's ends, and the count of the data at its last notice (a
    // grown count with an index below tells an insertion, which moves every value after it).
    struct Direction {
        TZyAxis* Axis = nullptr;
        TZyCustomRealVector* Data = nullptr;
        std::unique_ptr<TRange> ValuesRange = std::make_unique<TRange>();
        int MinIndex = -1;
        int MaxIndex = -1;
        int CountSeen = 0;
    };
    Direction& Dir(Side S) { return S == Side::X ? FX : FY; }
    // Through the virtual rescan of the side.
    void GetNewStartStop(Side S);
    TZyValueIChangedEvent DataListener(Side S);
    // Replaces the axis of one side, moving the range registered with the old one to the new one;
    // false when it is the same.
    bool ReplaceAxis(Side S, TZyAxis* Value);
    void SetData(Side S, TZyCustomRealVector* Value);
    // Which series list this series joined (top-level list of a plot area), so that it leaves
    // exactly that one.
    void JoinSeriesList(TZyDrawingWorld* World);
    void LeaveSeriesList();
    void RegisterRange(Side S);
    void UnregisterRange(Side S);
    void ValueChanged(Side S, int i, bool WasDeleted);
    void ValuesInserted(int i);
    void RescanRange(Side S);
    // The pairs of the data vectors; none while a vector is missing.
    SeriesData DataPairs() const;
    // Whether the points of a series with Count pairs are kept one by one after a pass.
    bool KeepsEveryPoint(int Count) const;
    void WidenRange(Side S, int i);
    void CalcValue(Side S, int i);
    bool RangeNeedsRescan() const;
    void FillDesignSamples(TZyCustomRealVector* Value, bool Rising);
    void WriteCaptionResult();
    void DrawArea(TCanvas* Canvas);
    void DrawPolyline(TCanvas* Canvas);

    bool FNeedsChildCalc = false;
    bool FDoUserCaption = false;
    TZyCaption FCaption;
    std::string FUserCaption;
    std::string FAutoCaption;
    int FLastComponentIndex = -1;
    std::unique_ptr<TZyIniList> FResults = std::make_unique<TZyIniList>();
    bool FIncludeInLegend = false;
    TTimer* FOrderTimer = nullptr;
    std::unique_ptr<TZySeriesList> FChilds = std::make_unique<TZySeriesList>();
    TZyDrawingWorld* FJoinedWorld = nullptr;
    Direction FX;
    Direction FY;
    // A cache of the pairs through remembered maps: a const reader (Points, FindPoint) may bring
    // the points back into the storage, which changes how they are kept, not what they are.
    mutable SeriesPoints FPoints;
    SeriesPathCache FPath;
    int FPointsCount = 0;
    TZyCustomRealVector* FWeight = nullptr;
    // A rescan found no finite value: do not rescan again until the data change.
    bool FEmptyRangesScanned = false;
};

// Series that hold data of their own; the declared type of a calculated series' parent.
class TZyNotCalculatedSeries : public TZySeries {
public:
    using TZySeries::TZySeries;
};

// A series drawn as a line (and optionally a filled area), bound at creation to the last graph of
// its owner.
class TZyLineSeries : public TZyNotCalculatedSeries {
public:
    explicit TZyLineSeries(TComponent* AOwner);

    // The line, and the area under it when that is visible and filled.
    void FillLegendSample(TZyLegendItem& Item) const override { FillLineAndAreaSample(Item); }

protected:
    // A line point is the pixel of its pair and no more: a pass takes the pairs in blocks.
    bool PlainPoints() const override { return true; }
};
