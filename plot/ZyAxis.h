#pragma once
// TZyAxis: the axis control of a graph. It sits on the graph beside the plot rectangle, holds the
// shown value range, converts values to pixel offsets along its line and back, and computes its
// ends, ticks and scale labels.
//
// The axis works lazily: setters store the value, raise NeedsCalculate (ends, ticks and layout
// are out of date) or NeedsTicks (only ticks and labels are) and repaint; the computation runs in
// Paint or in the graph's calculation.
//
// The arithmetic lives in plain units; this one adds the control, the caption label and the
// measuring and placing of the labels. Their words, from the kind of axis down to the pixel:
//   scaling      TZyAxScaling, the kind; AxisScaling, its object: ends, ticks, labels and transform.
//   scale state  AxisScaleState: end rules, step parts and exponents that the scaling reads and sets.
//   ends         AxisEnds: the values at the two ends of the line, as the scaling rounded them.
//   transform    AxisTransform: values to pixels and back, one per kind (AxisLinear, AxisLog).
//   map          AxisScale: a transform with start, value per pixel, length and direction (AxisMap
//                keeps one for a pass over many values).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ZyRange.h"
#include "core/ZyTypes.h"
#include "platform/graphics/font.h"
#include "platform/widgets/graphiccontrol.h"
#include "plot/AxisDateTime.h"
#include "plot/AxisRequest.h"
#include "plot/AxisScale.h"
#include "plot/AxisScaleState.h"
#include "plot/AxisScaling.h"
#include "plot/AxisTicks.h"
#include "plot/ZyAxisTypes.h"
#include "plot/ZyLabel.h"

struct AxisBox;
struct AxisLabelAnchor;
enum class AxisLabelAlignment : std::uint8_t;
struct AxisLayout;
struct AxisLayoutFrame;
struct AxisPlacement;
class IZyGraphLegend;
class TZy2DGraph;
class TZyIniList;

class TZyAxis : public TGraphicControl {
public:
    explicit TZyAxis(TComponent* AOwner);
    ~TZyAxis() override;

    // ---- published ----
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool Value);
    bool ShowScaleLabels() const { return FShowScaleLabels; }
    void SetShowScaleLabels(bool Value);
    // The axis keeps this flag itself; the control's own auto-size is not used.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value) override;
    bool AutoTicks() const { return FScale.AutoTicks; }
    void SetAutoTicks(bool Value);
    TZyAxisPos Position() const { return FPosition; }
    void SetPosition(TZyAxisPos Value);
    TZyAxScaling Scaling() const { return FScale.Scaling; }
    void SetScaling(TZyAxScaling Value);
    bool Twisted() const { return FTwisted; }
    void SetTwisted(bool Value);
    int BorderCaptionGap() const { return FBorderCaptionGap; }
    void SetBorderCaptionGap(int Value);
    int CaptionScalingsGap() const { return FCaptionScalingsGap; }
    void SetCaptionScalingsGap(int Value);
    int ScalingsTicksGap() const { return FScalingsTicksGap; }
    void SetScalingsTicksGap(int Value);
    int ExponentScalingsGap() const { return FExponentScalingsGap; }
    void SetExponentScalingsGap(int Value);
    int ValuesTicksGap() const { return FValuesTicksGap; }
    void SetValuesTicksGap(int Value);
    int MajorTickLength() const { return FMajorTickLength; }
    void SetMajorTickLength(int Value);
    int TickLength() const { return FTickLength; }
    void SetTickLength(int Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TFont* CaptionFont() const { return FCaptionFont.get(); }
    void SetCaptionFont(const TFont* Value);
    TColor AxisColor() const { return FAxisColor; }
    void SetAxisColor(TColor Value);
    int AxisThicknes() const { return FAxisThicknes; }
    void SetAxisThicknes(int Value);
    TColor TickColor() const { return FTickColor; }
    void SetTickColor(TColor Value);
    int TickThicknes() const { return FTickThicknes; }
    void SetTickThicknes(int Value);
    TColor MajorTickColor() const { return FMajorTickColor; }
    void SetMajorTickColor(TColor Value);
    int MajorTickThicknes() const { return FMajorTickThicknes; }
    void SetMajorTickThicknes(int Value);
    TZyAxEnd StartEnd() const { return FScale.StartEnd; }
    void SetStartEnd(TZyAxEnd Value);
    TZyAxEnd StopEnd() const { return FScale.StopEnd; }
    void SetStopEnd(TZyAxEnd Value);
    // The three parts are taken only while AutoTicks is off; otherwise the value is dropped.
    double LabelPart() const { return FScale.Parts.LabelPart; }
    void SetLabelPart(double Value);
    double TickPart() const { return FScale.Parts.TickPart; }
    void SetTickPart(double Value);
    double MajorTickPart() const { return FScale.Parts.MajorTickPart; }
    void SetMajorTickPart(double Value);
    int MaxExpForScaleExp() const { return FScale.MaxExpForScaleExp; }
    void SetMaxExpForScaleExp(int Value);
    int MinExpForScaleExp() const { return FScale.MinExpForScaleExp; }
    void SetMinExpForScaleExp(int Value);
    double GetStart() const { return FRange->Start(); }
    double GetStop() const { return FRange->Stop(); }
    double Start() const { return GetStart(); }
    double Stop() const { return GetStop(); }
    // Asks for the end: Value becomes the end's request and is shown at the next calculation. A
    // value equal to the request (to the end shown, on all but a date-time axis) changes nothing;
    // NaN changes nothing.
    void SetStart(double Value);
    void SetStop(double Value);
    bool IsSlaveAxis() const { return FIsSlaveAxis; }
    void SetIsSlave(bool Value);
    TZyAxis* MasterAxis() const { return FMasterAxis; }
    // Takes an axis of the same orientation that is no slave and not this one; nullptr also clears
    // IsSlaveAxis; any other axis is ignored.
    void SetMasterAxis(TZyAxis* Value);
    // The axis caption is the control's text.
    const TZyCaption& GetCaption() const { return Caption(); }
    void SetCaption(const TZyCaption& Value) { SetText(Value); }

    // ---- public ----
    bool DoUserCaption() const { return FDoUserCaption; }
    void SetDoUserCaption(bool Value);
    const TZyCaption& UserCaption() const { return FUserCaption; }
    void SetUserCaption(const TZyCaption& Value);
    const TZyCaption& AutoCaption() const { return FAutoCaption; }
    void SetAutoCaption(const TZyCaption& Value);
    TRange* Range() const { return FRange.get(); }
    void SetRange(const TRange* Value);
    TRange* ValuesRange() const { return FValuesRange.get(); }
    void SetValuesRange(const TRange* Value);
    TRangeList* ValuesRanges() const { return FValuesRanges.get(); }
    TZyAxisOrientation Orientation() const { return FOrientation; }

    // NeedsCalculate and a repaint.
    void Modified();

    // The pixel offset of Value from the axis origin (left or top end of the line), and back.
    // Every value gives an offset within +-2^30; values a logarithmic axis cannot show lie one
    // pixel beyond the Start end.
    int RealToIntPosition(double Value) const;
    double IntToRealPosition(int Pos) const;
    // The scale the two conversions use.
    AxisScale Scale() const;
    // The map for a pass over many values.
    AxisMap Map() const { return AxisMap(Scale()); }

    // Rounds the range to readable ends and chooses the steps.
    void CalculateEnds();
    // The ends the axis was asked for (by the caller, a zoom, the data ranges, a settings or form
    // file, its master): a date-time axis shows them snapped to whole calendar units and snaps
    // again from them, not from the snapped ends, which may select coarser steps. Each end keeps
    // its own request. Any other axis was asked for the ends it shows.
    AxisEnds AskedEnds() const;
    // Tick offsets, major flags and the scale labels, measured and placed in the control.
    void CalculateTicks();
    // Brings ends and ticks up to date and clears NeedsCalculate.
    void Calculate();

    // Unites the registered data ranges and moves the ends by their rules.
    void ValuesRangeChanged(TRange* NewRange);
    // Applies the data ranges again and forgets the zoom history, when any range is registered.
    void RedoRanges();
    bool CanZoomBack() const { return !FZoomHistory.empty(); }
    // Records the current range (first time), applies AStart..AStop and records it.
    void ZoomIn(double AStart, double AStop);
    // Steps back through the recorded ranges, wrapping round to the newest.
    void ZoomBack();

    // The axis' settings keys in one section (see ZyAxisSettings.cpp). Loading keeps the current
    // value of every missing or unusable entry.
    void SaveOutfit(const std::string& Section, TZyIniList* List) const;
    void LoadOutfit(const std::string& Section, TZyIniList* List);

    // ---- fields other units read ----
    bool NeedsCalculate() const { return FNeedsCalculate; }
    void SetNeedsCalculate(bool Value) { FNeedsCalculate = Value; }
    bool NeedsTicks() const { return FNeedsTicks; }
    void SetNeedsTicks(bool Value) { FNeedsTicks = Value; }
    const TZyIntegerArray& TickPositions() const { return FTickPositions; }
    const TZyBooleanArray& MajorTickFlags() const { return FMajorTickFlags; }
    bool DrawFirstTick() const { return FDrawFirstTick; }
    void SetDrawFirstTick(bool Value) { FDrawFirstTick = Value; }
    bool DrawLastTick() const { return FDrawLastTick; }
    void SetDrawLastTick(bool Value) { FDrawLastTick = Value; }
    const std::vector<TZyCaptionRec>& ScaleLabels() const { return FScaleLabels; }
    TZyLabel* CaptionLabel() const { return FCaptionLabel; }
    double ValuePerPixel() const { return FValuePerPixel; }
    int TickCount() const { return FTickCount; }
    int RangeExponent() const { return FScale.RangeExponent; }
    int ScaleExponent() const { return FScale.ScaleExponent; }
    int LabelDigits() const { return FScale.LabelDigits; }
    bool ShowExponent() const { return FScale.ShowExponent; }
    double LogStart() const { return FScale.LogStart; }
    double LogStop() const { return FScale.LogStop; }
    int MaxLabelHeight() const { return FMaxLabelHeight; }
    int MaxLabelWidth() const { return FMaxLabelWidth; }
    void SetMaxLabelWidth(int Value) { FMaxLabelWidth = Value; }
    int CaptionHeight() const { return FCaptionHeight; }
    int CaptionWidth() const { return FCaptionWidth; }
    int ExponentLabelExtent() const { return FExponentLabelExtent; }
    // The axis line inside the control; the layout places it.
    int AxisOriginX() const { return FAxisOriginX; }
    void SetAxisOriginX(int Value) { FAxisOriginX = Value; }
    int AxisOriginY() const { return FAxisOriginY; }
    void SetAxisOriginY(int Value) { FAxisOriginY = Value; }
    int AxisLength() const { return FAxisLength; }
    void SetAxisLength(int Value) { FAxisLength = Value; }
    int ZoomIndex() const { return FZoomIndex; }
    // Calendar steps of a date-time axis (zero steps on any other axis).
    TZyDTRegion LabelRegion() const;
    TZyDTRegion TickRegion() const;
    int DTTickStep() const;
    int DTMajorStep() const;
    int DTLabelStep() const;

    void SetParent(TWinControl* AParent) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void Paint() override;
    void VisibleChanged() override;
    void FontChanged() override;
    void TextChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void MarkCalculate();
    void MarkTicks();
    AxisEnds Ends() const { return {GetStart(), GetStop()}; }
    void StoreEnds(AxisEnds Value);
    void WidenTo(double Value);
    AxisEnds HoldingFirstSetData(AxisEnds Asked, AxisEnds Shown) const;
    void CaptionFontChanged(TObject* Sender);
    void ShowCaptionText();
    // The caption label's font, angle and extent; the layout places it.
    void PlaceCaptionLabel();
    AxisTickOptions TickOptions(const AxisLabelAnchor& Anchor);
    const DateTimeSteps& CalendarSteps() const { return FCalendarSteps; }
    int LabelWidth(const std::string& Text);
    void TakeDivision(const AxisTickDivision& Division, const AxisLabelAnchor& Anchor);
    void AddScaleLabel(const std::string& Text, int X, int Y, AxisLabelAlignment Alignment);
    void AddExponentLabel(const std::string& Text, const std::vector<TPoint>& Anchors, const AxisLabelAnchor& Anchor);
    // A graph parent that puts its axes through the zero point asks to leave the label 0 out.
    bool ZeroLabelCrossed() const;

    // Layout of the axes that share owner and parent (see ZyAxisLayout.cpp).
    std::vector<TZyAxis*> LayoutGroup() const;
    void CopyMaster();
    AxisBox LayoutBox() const;
    AxisPlacement Placement() const;
    void TakePlacement(const AxisPlacement& Place);
    static void PlacePlotRectangle(TZy2DGraph* Graph, const AxisLayout& Layout, const AxisLayoutFrame& Frame,
                                   IZyGraphLegend* Legend);
    void PaintTicks(TCanvas* Canvas);
    // Every registered range stops calling this axis.
    void ReleaseValuesRanges();

    bool FShowScaleLabels = true;
    bool FShowCaption = false;
    bool FDoUserCaption = false;
    bool FAutoSize = true;
    bool FDrawFirstTick = true;
    bool FDrawLastTick = true;
    bool FTransparent = true;
    bool FTwisted = false;
    bool FIsSlaveAxis = false;
    bool FNeedsCalculate = true;
    bool FNeedsTicks = true;
    TZyIntegerArray FTickPositions;
    TZyBooleanArray FMajorTickFlags;
    TZyAxisPos FPosition = AxLeftPos;
    TZyAxisOrientation FOrientation = AxVertical;
    // Scaling, end rules, AutoTicks, the parts and the exponents of the scale.
    AxisScaleState FScale;
    // The ends and ticks of FScale.Scaling; made anew when the scaling changes.
    std::unique_ptr<AxisScaling> FScaling = MakeAxisScaling(AxNormal);
    // The transform of the value map, as FScaling hands it.
    const AxisTransform* FTransform = &FScaling->Transform();
    std::unique_ptr<TRange> FRange = std::make_unique<TRange>();
    // The ends asked for beside those a date-time calculation showed for them. Kept while another
    // scaling is chosen and back again; a calculation of another scaling shows its own request.
    AxisRequest FRequest;
    // The calendar steps chosen last; kept while another scaling is on.
    DateTimeSteps FCalendarSteps;
    std::unique_ptr<TRange> FValuesRange = std::make_unique<TRange>();
    std::unique_ptr<TFont> FCaptionFont = std::make_unique<TFont>();
    double FValuePerPixel = 1.0;
    int FScalingsTicksGap = 1;
    int FExponentScalingsGap = 10;
    int FBorderCaptionGap = 0;
    int FCaptionScalingsGap = 0;
    int FValuesTicksGap = 0;
    int FTickCount = 0;
    int FTickLength = 6;
    int FMajorTickLength = 10;
    int FMaxLabelHeight = 0;
    int FMaxLabelWidth = 0;
    int FCaptionHeight = 0;
    int FCaptionWidth = 0;
    int FAxisOriginX = 30;
    int FAxisOriginY = 30;
    int FAxisLength = 340;
    int FExponentLabelExtent = 0;
    int FZoomIndex = 0;
    TColor FAxisColor = clBlack;
    int FAxisThicknes = 0;
    TColor FTickColor = clBlack;
    int FTickThicknes = 0;
    TColor FMajorTickColor = clBlack;
    int FMajorTickThicknes = 0;
    TZyAxis* FMasterAxis = nullptr;
    TZyCaption FUserCaption;
    TZyCaption FAutoCaption;
    std::vector<std::unique_ptr<TRange>> FZoomHistory;
    TZyLabel* FCaptionLabel = nullptr;  // owned as a component
    std::vector<TZyCaptionRec> FScaleLabels;
    std::unique_ptr<TRangeList> FValuesRanges = std::make_unique<TRangeList>();
};

// Replaces the axis step tables by those of the section "GraphScale" of the per-user settings
// file, for every axis from its next calculation. Each table is taken only as ten finite positive
// numbers; when the file cannot be read or any table in it is unusable, no table changes and the
// answer is false.
bool InitFields();
