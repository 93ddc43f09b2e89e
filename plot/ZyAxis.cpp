/*
 * The axis control keeps the ends it shows (FRange), the ends it was asked for (FRequest) and the
 * union of its data's value ranges (FValuesRange), and turns these into ends, then ticks and
 * labels. Setters store through Change and then mark either a new layout (FNeedsCalculate) or new
 * ticks (FNeedsTicks); both marks invalidate. ValuesRangeChanged merges the data ranges and moves
 * or widens each end by its StartEnd or StopEnd mode. CalculateEnds has the scaling turn the asked
 * ends into shown ends, and CalculateTicks has it build the tick division, which TakeDivision
 * turns into measured label records. Pixel conversion goes through a fresh Scale() snapshot of
 * these fields.
 */
#include "plot/ZyAxis.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/classes/typeinfo.h"
#include "platform/graphics/color.h"
#include "platform/widgets/wincontrol.h"
#include "plot/AxisDateTime.h"
#include "plot/AxisLayout.h"

namespace {

// Streamed names for the enum properties registered below; SetPosition, SetScaling and the end
// setters reject values past the last name of their list.
const std::vector<std::string> kPositionNames{"AxBottomPos", "AxLeftPos", "AxTopPos", "AxRightPos", "AxFreeFloating"};
const std::vector<std::string> kScalingNames{"AxNormal", "AxLog", "AxLogEE", "AxDateTime"};
const std::vector<std::string> kEndNames{"AxAutoRange", "AxFirstSet", "AxFixed"};

// The three part properties are only streamed with AutoTicks off, because their setters drop any
// value while AutoTicks is on.
bool PartsStored(const TZyAxis& a) { return !a.AutoTicks(); }

// Each entry binds a streamed name to a getter and a setter; the Enum entries stream the value by
// its name from the lists above.
const TClassInfo* const axisClass = RegisterClass<TZyAxis, TGraphicControl>([](auto& c) {
    c.Property("ShowCaption", &TZyAxis::ShowCaption, &TZyAxis::SetShowCaption);
    c.Property("ShowScaleLabels", &TZyAxis::ShowScaleLabels, &TZyAxis::SetShowScaleLabels);
    c.Property("AutoSize", &TZyAxis::AutoSize, &TZyAxis::SetAutoSize).Default(true);
    c.Property("AutoTicks", &TZyAxis::AutoTicks, &TZyAxis::SetAutoTicks).Default(true);
    c.Enum("Position", &TZyAxis::Position, &TZyAxis::SetPosition, kPositionNames).Default(AxLeftPos);
    c.Enum("Scaling", &TZyAxis::Scaling, &TZyAxis::SetScaling, kScalingNames).Default(AxNormal);
    c.Property("Twisted", &TZyAxis::Twisted, &TZyAxis::SetTwisted).Default(false);
    c.Property("BorderCaptionGap", &TZyAxis::BorderCaptionGap, &TZyAxis::SetBorderCaptionGap);
    c.Property("CaptionScalingsGap", &TZyAxis::CaptionScalingsGap, &TZyAxis::SetCaptionScalingsGap);
    c.Property("ScalingsTicksGap", &TZyAxis::ScalingsTicksGap, &TZyAxis::SetScalingsTicksGap);
    c.Property("ExponentScalingsGap", &TZyAxis::ExponentScalingsGap, &TZyAxis::SetExponentScalingsGap);
    c.Property("ValuesTicksGap", &TZyAxis::ValuesTicksGap, &TZyAxis::SetValuesTicksGap);
    c.Property("MajorTickLength", &TZyAxis::MajorTickLength, &TZyAxis::SetMajorTickLength);
    c.Property("TickLength", &TZyAxis::TickLength, &TZyAxis::SetTickLength);
    c.Property("Transparent", &TZyAxis::Transparent, &TZyAxis::SetTransparent);
    c.Object("CaptionFont", &TZyAxis::CaptionFont);
    c.Property("AxisColor", &TZyAxis::AxisColor, &TZyAxis::SetAxisColor);
    c.Property("AxisThicknes", &TZyAxis::AxisThicknes, &TZyAxis::SetAxisThicknes);
    c.Property("TickColor", &TZyAxis::TickColor, &TZyAxis::SetTickColor);
    c.Property("TickThicknes", &TZyAxis::TickThicknes, &TZyAxis::SetTickThicknes);
    c.Property("MajorTickColor", &TZyAxis::MajorTickColor, &TZyAxis::SetMajorTickColor);
    c.Property("MajorTickThicknes", &TZyAxis::MajorTickThicknes, &TZyAxis::SetMajorTickThicknes);
    c.Enum("StartEnd", &TZyAxis::StartEnd, &TZyAxis::SetStartEnd, kEndNames);
    c.Enum("StopEnd", &TZyAxis::StopEnd, &TZyAxis::SetStopEnd, kEndNames);
    c.Property("LabelPart", &TZyAxis::LabelPart, &TZyAxis::SetLabelPart).Stored(PartsStored);
    c.Property("TickPart", &TZyAxis::TickPart, &TZyAxis::SetTickPart).Stored(PartsStored);
    c.Property("MajorTickPart", &TZyAxis::MajorTickPart, &TZyAxis::SetMajorTickPart).Stored(PartsStored);
    c.Property("MaxExpForScaleExp", &TZyAxis::MaxExpForScaleExp, &TZyAxis::SetMaxExpForScaleExp);
    c.Property("MinExpForScaleExp", &TZyAxis::MinExpForScaleExp, &TZyAxis::SetMinExpForScaleExp);
    // A date-time axis streams the ends it was asked for, which read back to the picture it shows.
    c.Property(
        "Start", [](const TZyAxis& a) { return a.AskedEnds().Start; }, &TZyAxis::SetStart);
    c.Property(
        "Stop", [](const TZyAxis& a) { return a.AskedEnds().Stop; }, &TZyAxis::SetStop);
    c.Property("IsSlaveAxis", &TZyAxis::IsSlaveAxis, &TZyAxis::SetIsSlave);
    c.Property("MasterAxis", &TZyAxis::MasterAxis, &TZyAxis::SetMasterAxis);
    c.Property("Caption", &TZyAxis::GetCaption, &TZyAxis::SetCaption).TypeName("TZyCaption");
});

// Stores Value in field when it differs; true when it did.
template <class T>
bool Change(T& field, T Value) {
    if (field == Value) return false;
    field = Value;
    return true;
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

TZyAxis::TZyAxis(TComponent* AOwner) : TGraphicControl(AOwner) {
    // The axis length starts at the width less 60 pixels, so 340 for the default width of 400.
    SetHeight(50);
    SetWidth(400);
    FAxisLength = Width() - 60;
    FRange->SetStart(0.0);
    FRange->SetStop(100.0);
    if (ComponentState().Contains(csDesigning)) {
        Font()->SetColor(clBlue);
        Font()->SetSize(16);
        Font()->SetName("Arial");
        Font()->SetStyle({fsBold});
    }
    // The caption font copies the control font after the design-time settings, so it takes them
    // too. OnChange is hooked only after the copy, so the copy made here never reaches
    // CaptionFontChanged.
    FCaptionFont->Assign(Font());
    FCaptionFont->OnChange = TNotifyEvent(this, &TZyAxis::CaptionFontChanged);
    // The caption label is owned by the axis and starts hidden. Notification clears this pointer
    // when the label is removed, so every later use checks it for null.
    FCaptionLabel = new TZyLabel(this);
    FCaptionLabel->SetTransparent(true);
    FCaptionLabel->SetVisible(false);
}

TZyAxis::~TZyAxis() {
    // Receivers of the removal notice may still convert through this axis.
    TearDown();
    ReleaseValuesRanges();
    // Unhooked so that later changes to the caption font no longer call back into this axis.
    FCaptionFont->OnChange = nullptr;
}

// ---- marking -----------------------------------------------------------------------------------

void TZyAxis::MarkCalculate() {
    // Marks a full recalculation of the layout; the flag itself is read elsewhere, and setting it
    // only repaints.
    FNeedsCalculate = true;
    Invalidate();
}

void TZyAxis::MarkTicks() {
    FNeedsTicks = true;
    Invalidate();
}

// Any outside modification is handled as a layout change.
void TZyAxis::Modified() { MarkCalculate(); }

// ---- published setters -------------------------------------------------------------------------

void TZyAxis::SetShowCaption(bool Value) {
    // The label text is refreshed first, so a hidden caption shows empty. The layout is then
    // marked, because the caption takes part in it.
    if (!Change(FShowCaption, Value)) return;
    ShowCaptionText();
    if (FCaptionLabel != nullptr) FCaptionLabel->Invalidate();
    MarkCalculate();
}

void TZyAxis::SetShowScaleLabels(bool Value) {
    if (Change(FShowScaleLabels, Value)) MarkCalculate();
}

void TZyAxis::SetAutoSize(bool Value) {
    if (Change(FAutoSize, Value)) MarkCalculate();
}

// Switching on recomputes the ends at once, which also takes the tick count and calendar steps
// when the scaling's step tables give them. Switching off keeps the current parts for the Set*Part
// setters.
void TZyAxis::SetAutoTicks(bool Value) {
    if (!Change(FScale.AutoTicks, Value)) return;
    MarkTicks();
    if (Value) CalculateEnds();
}

void TZyAxis::SetPosition(TZyAxisPos Value) {
    // An out-of-range value is rejected before Change, so FPosition never holds it; the
    // orientation always follows the stored position.
    if (Value > AxFreeFloating || !Change(FPosition, Value)) return;
    FOrientation = OrientationOf(Value);
    MarkCalculate();
}

void TZyAxis::SetScaling(TZyAxScaling Value) {
    // A new scaling object replaces the old one, and FTransform points into it, so the pointer is
    // refreshed together with FScaling. A date-time scaling clears FTwisted directly, because
    // SetTwisted refuses any change on such an axis. RedoRanges then reapplies the data ranges
    // under the new scaling.
    if (Value > AxDateTime || !Change(FScale.Scaling, Value)) return;
    FScaling = MakeAxisScaling(Value);
    FTransform = &FScaling->Transform();
    if (Value == AxDateTime) FTwisted = false;
    MarkCalculate();
    RedoRanges();
}

void TZyAxis::SetTwisted(bool Value) {
    if (FScale.Scaling == AxDateTime) return;  // calendar ticks run one way only
    if (Change(FTwisted, Value)) MarkTicks();
}

void TZyAxis::SetBorderCaptionGap(int Value) {
    if (Change(FBorderCaptionGap, Value)) MarkCalculate();
}

void TZyAxis::SetCaptionScalingsGap(int Value) {
    if (Change(FCaptionScalingsGap, Value)) MarkCalculate();
}

void TZyAxis::SetScalingsTicksGap(int Value) {
    if (Change(FScalingsTicksGap, Value)) MarkCalculate();
}

void TZyAxis::SetExponentScalingsGap(int Value) {
    if (Change(FExponentScalingsGap, Value)) MarkCalculate();
}

void TZyAxis::SetValuesTicksGap(int Value) {
    if (Change(FValuesTicksGap, Value)) MarkCalculate();
}

void TZyAxis::SetMajorTickLength(int Value) {
    if (Change(FMajorTickLength, Value)) MarkCalculate();
}

void TZyAxis::SetTickLength(int Value) {
    if (Change(FTickLength, Value)) MarkCalculate();
}

void TZyAxis::SetTransparent(bool Value) {
    if (Change(FTransparent, Value)) Invalidate();
}

void TZyAxis::SetCaptionFont(const TFont* Value) {
    FCaptionFont->Assign(Value);
    MarkCalculate();
}

void TZyAxis::CaptionFontChanged(TObject*) { MarkCalculate(); }

void TZyAxis::SetAxisColor(TColor Value) {
    // Colours and thicknesses only change painting, not layout, so a repaint is enough.
    if (Change(FAxisColor, Value)) Invalidate();
}

void TZyAxis::SetAxisThicknes(int Value) {
    if (Change(FAxisThicknes, Value)) Invalidate();
}

void TZyAxis::SetTickColor(TColor Value) {
    if (Change(FTickColor, Value)) Invalidate();
}

void TZyAxis::SetTickThicknes(int Value) {
    if (Change(FTickThicknes, Value)) Invalidate();
}

void TZyAxis::SetMajorTickColor(TColor Value) {
    if (Change(FMajorTickColor, Value)) Invalidate();
}

void TZyAxis::SetMajorTickThicknes(int Value) {
    if (Change(FMajorTickThicknes, Value)) Invalidate();
}

void TZyAxis::SetStartEnd(TZyAxEnd Value) {
    // Values past AxFixed are ignored.
    if (Value <= AxFixed && Change(FScale.StartEnd, Value)) MarkCalculate();
}

void TZyAxis::SetStopEnd(TZyAxEnd Value) {
    if (Value <= AxFixed && Change(FScale.StopEnd, Value)) MarkCalculate();
}

// While AutoTicks is on the parts come from the step tables; a value given then is dropped.
void TZyAxis::SetLabelPart(double Value) {
    if (FScale.AutoTicks) return;
    FScale.Parts.LabelPart = Value;
    MarkTicks();
}

void TZyAxis::SetTickPart(double Value) {
    if (FScale.AutoTicks) return;
    FScale.Parts.TickPart = Value;
    MarkTicks();
}

void TZyAxis::SetMajorTickPart(double Value) {
    if (FScale.AutoTicks) return;
    FScale.Parts.MajorTickPart = Value;
    MarkTicks();
}

void TZyAxis::SetMaxExpForScaleExp(int Value) {
    if (Change(FScale.MaxExpForScaleExp, Value)) MarkCalculate();
}

void TZyAxis::SetMinExpForScaleExp(int Value) {
    if (Change(FScale.MinExpForScaleExp, Value)) MarkCalculate();
}

// The value is the end's request even where nothing else changes: a scaling that keeps the
// request (date-time) may be chosen again.
void TZyAxis::SetStart(double Value) {
    // A NaN end is ignored. The request is recorded even when it matches, but the comparison is
    // made before recording. On an axis that is not date-time, AskedEnds is the shown ends, so a
    // start equal to the shown start changes nothing further.
    if (std::isnan(Value)) return;
    const bool asked = Value != AskedEnds().Start;
    FRequest.AskStart(Value);
    if (!asked) return;
    if (Value != FRange->Start()) FRange->SetStart(Value);
    MarkCalculate();
}

void TZyAxis::SetStop(double Value) {
    if (std::isnan(Value)) return;
    const bool asked = Value != AskedEnds().Stop;
    FRequest.AskStop(Value);
    if (!asked) return;
    if (Value != FRange->Stop()) FRange->SetStop(Value);
    MarkCalculate();
}

// ---- caption -----------------------------------------------------------------------------------

void TZyAxis::SetDoUserCaption(bool Value) {
    // Turning this on shows the user caption. Turning it off leaves the current caption in place
    // until the next SetAutoCaption.
    if (!Change(FDoUserCaption, Value)) return;
    if (Value) SetCaption(FUserCaption);
}

void TZyAxis::SetUserCaption(const TZyCaption& Value) {
    if (!Change(FUserCaption, Value)) return;
    if (FDoUserCaption) SetCaption(FUserCaption);
}

void TZyAxis::SetAutoCaption(const TZyCaption& Value) {
    // Stored without Change, so the latest automatic caption is always kept for when the user
    // caption is turned off.
    FAutoCaption = Value;
    if (!FDoUserCaption) SetCaption(FAutoCaption);
}

void TZyAxis::ShowCaptionText() {
    if (FCaptionLabel == nullptr) return;
    // The label shows an empty caption while ShowCaption is off or the axis is hidden, without
    // losing the caption itself.
    FCaptionLabel->SetCaption(FShowCaption && Visible() ? GetCaption() : TZyCaption());
}

// ---- ranges ------------------------------------------------------------------------------------

void TZyAxis::SetRange(const TRange* Value) {
    // The copied ends also become the request, so the next CalculateEnds starts from them.
    FRange->Assign(Value);
    FRequest.AskStart(FRange->Start());
    FRequest.AskStop(FRange->Stop());
    MarkCalculate();
}

void TZyAxis::SetValuesRange(const TRange* Value) {
    FValuesRange->Assign(Value);
    MarkCalculate();
}

// Only the shown ends change; the request is left as it is.
void TZyAxis::StoreEnds(AxisEnds Value) {
    FRange->SetStart(Value.Start);
    FRange->SetStop(Value.Stop);
}

void TZyAxis::ValuesRangeChanged(TRange*) {
    // Empty ranges (Start > Stop) are skipped, and the rest are merged. For example, data ranges
    // 0..5 and 3..9 give 0..9. If nothing is merged, the axis ends are left untouched.
    FValuesRange->Reset();
    for (int i = 0; i < FValuesRanges->Count(); ++i) {
        const TRange* r = FValuesRanges->Items(i);
        if (r->Start() > r->Stop()) continue;
        FValuesRange->IfRangeChanged(r->Start());
        FValuesRange->IfRangeChanged(r->Stop());
    }
    if (FValuesRange->Start() > FValuesRange->Stop()) return;
    // An end the data move is asked for anew; the request of an end they leave stands.
    if (FScale.StartEnd == AxAutoRange) {
        FRequest.AskStart(FValuesRange->Start());
        FRange->SetStart(FValuesRange->Start());
        FNeedsCalculate = true;
    } else if (FScale.StartEnd == AxFirstSet) {
        WidenTo(FValuesRange->Start());
    }
    if (FScale.StopEnd == AxAutoRange) {
        FRequest.AskStop(FValuesRange->Stop());
        FRange->SetStop(FValuesRange->Stop());
        FNeedsCalculate = true;
    } else if (FScale.StopEnd == AxFirstSet) {
        WidenTo(FValuesRange->Stop());
    }
}

// The shown range widens to hold Value (a value beyond the other end moves that end).
void TZyAxis::WidenTo(double Value) {
    // IfRangeChanged reports which end moved, and only that end is asked anew. For example, range
    // 10..20 and value 25 give rgMaxChanged, so only the stop is asked as 25. Any result other
    // than rgMaxChanged asks the start, and any result other than rgMinChanged asks the stop.
    const TRangeChangedResult moved = FRange->IfRangeChanged(Value);
    if (moved == rgNotChanged) return;
    if (moved != rgMaxChanged) FRequest.AskStart(FRange->Start());
    if (moved != rgMinChanged) FRequest.AskStop(FRange->Stop());
    FNeedsCalculate = true;
}

void TZyAxis::RedoRanges() {
    // Without data ranges nothing is redone, and the zoom history is kept. Otherwise the ranges
    // are merged again and the zoom history is dropped, since it holds ends of the former state.
    if (FValuesRanges->Count() == 0) return;
    ValuesRangeChanged(nullptr);
    FZoomHistory.clear();
    Invalidate();
}

// ---- conversion --------------------------------------------------------------------------------

AxisScale TZyAxis::Scale() const {
    // Built at each call, so every conversion uses the current ends, pixel size, length and
    // direction.
    AxisScale s;
    s.Transform = FTransform;
    s.Start = GetStart();
    s.LogStart = FScale.LogStart;
    s.ValuePerPixel = FValuePerPixel;
    s.AxisLength = FAxisLength;
    s.Forward = CountsForward(FOrientation, FTwisted);
    return s;
}

int TZyAxis::RealToIntPosition(double Value) const { return Scale().ValueToPixel(Value); }

double TZyAxis::IntToRealPosition(int Pos) const { return Scale().PixelToValue(Pos); }

// ---- ends and ticks ----------------------------------------------------------------------------

void TZyAxis::CalculateEnds() {
    // A date-time axis may ask the scaling a second time, with a request widened by
    // HoldingFirstSetData; other scalings take the first answer.
    AxisEnds asked = AskedEnds();
    AxisEnds shown = FScaling->CalculateEnds(FScale, asked, CanZoomBack());
    if (FScale.Scaling == AxDateTime) {
        const AxisEnds holding = HoldingFirstSetData(asked, shown);
        if (holding != asked) {
            asked = holding;
            shown = FScaling->CalculateEnds(FScale, asked, CanZoomBack());
        }
    }
    StoreEnds(shown);
    // The calendar steps are taken together with the tick count, and only when the scaling's step
    // tables give a count.
    if (const std::optional<int> count = FScaling->StepsTickCount()) {
        FTickCount = *count;
        FCalendarSteps = *FScaling->CalendarSteps();
    }
    // Only a date-time axis keeps its request apart from the shown ends, together with what it
    // showed; the others drop it.
    if (FScale.Scaling == AxDateTime) FRequest.Showed(asked, Ends());
    else FRequest.Forget();
}

// A first-set end keeps a request inside the ends it shows when the data stay within those; should
// its request alone leave data out (the other end was asked anew), it asks for the data's end.
AxisEnds TZyAxis::HoldingFirstSetData(AxisEnds Asked, AxisEnds Shown) const {
    // For example, a first-set start asked as 5, shown as 4, with data from 2, is asked as 2. Had
    // it been shown as 1, the request of 5 would stand. Empty data leave the request unchanged.
    const TRange& data = *FValuesRange;
    if (data.Start() > data.Stop()) return Asked;
    if (FScale.StartEnd == AxFirstSet && Shown.Start > data.Start()) Asked.Start = std::min(Asked.Start, data.Start());
    if (FScale.StopEnd == AxFirstSet && Shown.Stop < data.Stop()) Asked.Stop = std::max(Asked.Stop, data.Stop());
    return Asked;
}

AxisEnds TZyAxis::AskedEnds() const { return FScale.Scaling == AxDateTime ? FRequest.Of(Ends()) : Ends(); }

TZyDTRegion TZyAxis::LabelRegion() const { return CalendarSteps().LabelRegion; }
TZyDTRegion TZyAxis::TickRegion() const { return CalendarSteps().TickRegion; }
int TZyAxis::DTTickStep() const { return CalendarSteps().DTTickStep; }
int TZyAxis::DTMajorStep() const { return CalendarSteps().DTMajorStep; }
int TZyAxis::DTLabelStep() const { return CalendarSteps().DTLabelStep; }

AxisTickOptions TZyAxis::TickOptions(const AxisLabelAnchor& Anchor) {
    // The options carry the layout the scaling needs. MeasureLabel captures the axis and a copy of
    // the anchor, and gives a label's width and its left offset at position 0 for the anchor's
    // alignment.
    AxisTickOptions o;
    o.AxisLength = FAxisLength;
    o.Orientation = FOrientation;
    o.Twisted = FTwisted;
    o.ShowScaleLabels = FShowScaleLabels;
    o.SkipZeroLabel = ZeroLabelCrossed();
    o.MeasureLabel = [this, Anchor](const std::string& Text) {
        const int w = LabelWidth(Text);
        return LabelExtent{LabelLeftAt(Anchor.Alignment, 0, w), w};
    };
    return o;
}

void TZyAxis::CalculateTicks() {
    // Cleared first: a calculation that fails is not retried at every paint.
    FNeedsTicks = false;
    // A hidden axis keeps its former labels and hides its caption; VisibleChanged marks the ticks
    // again when it shows.
    if (!Visible()) {
        if (FCaptionLabel != nullptr) FCaptionLabel->SetVisible(false);
        return;
    }
    FMaxLabelHeight = 0;
    FMaxLabelWidth = 0;
    FScaleLabels.clear();
    Canvas()->SetFont(Font());
    // Without scale labels the row height is 0.
    const int rowHeight = FShowScaleLabels ? Canvas()->TextHeight("10") : 0;
    PlaceCaptionLabel();
    const AxisLabelAnchor anchor = LabelAnchorOf(LayoutBox(), rowHeight);
    const AxisTickDivision division = FScaling->BuildTicks(FScale, Ends(), TickOptions(anchor));
    TakeDivision(division, anchor);
    // Labels centred in their intervals need no room beyond the ends of the line.
    if (division.LabelsCentred) FMaxLabelWidth = 0;
}

// Measures only: with DoPaint off, RichPaintTo fills the width without drawing.
int TZyAxis::LabelWidth(const std::string& Text) {
    TZyCaptionRec rec;
    rec.Canvas = Canvas();
    rec.Caption = Text;
    rec.DoPaint = false;
    RichPaintTo(rec);
    return rec.Width;
}

void TZyAxis::TakeDivision(const AxisTickDivision& Division, const AxisLabelAnchor& Anchor) {
    FValuePerPixel = Division.ValuePerPixel;
    FTickCount = Division.TickCount;
    FTickPositions = Division.TickPositions;
    FMajorTickFlags = Division.MajorTickFlags;
    const bool horizontal = FOrientation == AxHorizontal;
    std::vector<TPoint> anchors;
    for (const AxisTickLabel& label : Division.Labels) {
        const TPoint at =
            horizontal ? TPoint{Anchor.X + label.Offset, Anchor.Y} : TPoint{Anchor.X, Anchor.Y + label.Offset};
        AddScaleLabel(label.Text, at.X, at.Y, Anchor.Alignment);
        anchors.push_back(at);
    }
    if (!Division.ExponentLabel.empty()) AddExponentLabel(Division.ExponentLabel, anchors, Anchor);
}

// The record is measured first, then switched to paint and kept, so the stored label draws when
// the axis paints. The height comes from the plain text, and the width from the rich measurement.
void TZyAxis::AddScaleLabel(const std::string& Text, int X, int Y, AxisLabelAlignment Alignment) {
    TZyCaptionRec rec;
    rec.Canvas = Canvas();
    rec.Caption = Text;
    rec.DoPaint = false;
    RichPaintTo(rec);
    rec.DoPaint = true;
    const int textWidth = rec.Width;
    FMaxLabelHeight = std::max(FMaxLabelHeight, Canvas()->TextHeight(Text));
    FMaxLabelWidth = std::max(FMaxLabelWidth, textWidth);
    rec.Y = Y;
    rec.X = LabelLeftAt(Alignment, X, textWidth);
    FScaleLabels.push_back(std::move(rec));
}

// The exponent label goes half-way from the label at the far end of the values (the right end of
// a horizontal axis, the top of a vertical one) towards its neighbour, moved off by the gap.
void TZyAxis::AddExponentLabel(const std::string& Text, const std::vector<TPoint>& Anchors,
                               const AxisLabelAnchor& Anchor) {
    const bool horizontal = FOrientation == AxHorizontal;
    // Without labels, the exponent goes at the anchor itself and reserves no width.
    const std::size_t n = Anchors.size();
    TPoint at{Anchor.X, Anchor.Y};
    FExponentLabelExtent = 0;
    if (n > 0) {
        // The far-end label is the last one on a horizontal axis and the first one on a vertical
        // axis; its neighbour is the next one inward (index n - 2 or 1).
        const std::size_t last = horizontal ? n - 1 : 0;
        at = Anchors[last];
        FExponentLabelExtent = FScaleLabels[last].Width;
        // Beside a vertical axis the room is reserved by this width: a long exponent (three
        // digits) is wider than the label it stands beside.
        if (!horizontal) FExponentLabelExtent = std::max(FExponentLabelExtent, LabelWidth(Text));
        // The exponent only widens the label room of a vertical axis when no caption is shown.
        if (!horizontal && GetCaption().empty())
            FMaxLabelWidth = std::max(FMaxLabelWidth, FExponentLabelExtent + FExponentScalingsGap);
        if (n > 1) {
            const TZyCaptionRec& neighbour = FScaleLabels[horizontal ? n - 2 : 1];
            // The move is half the distance to the neighbour's stored position, with integer
            // division truncating toward zero.
            if (horizontal) at.X += (neighbour.X - at.X) / 2;
            else at.Y += (neighbour.Y - at.Y) / 2;
        }
    }
    // A free-floating axis gets no offset.
    switch (FPosition) {
        case AxBottomPos: at.Y += FExponentScalingsGap; break;
        case AxLeftPos: at.X -= FExponentScalingsGap; break;
        case AxTopPos: at.Y -= FExponentScalingsGap; break;
        case AxRightPos: at.X += FExponentScalingsGap; break;
        default: break;
    }
    AddScaleLabel(Text, at.X, at.Y, Anchor.Alignment);
}

// ---- control overrides -------------------------------------------------------------------------

void TZyAxis::SetParent(TWinControl* AParent) {
    TGraphicControl::SetParent(AParent);
    // The caption label is a sibling control, so it follows the axis to its parent.
    if (FCaptionLabel != nullptr && Parent() != nullptr) FCaptionLabel->SetParent(Parent());
}

void TZyAxis::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Only a real change of the bounds marks a new layout, and the check runs before the base
    // class stores the new bounds.
    if (ALeft != Left() || ATop != Top() || AWidth != Width() || AHeight != Height()) FNeedsCalculate = true;
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TZyAxis::VisibleChanged() {
    TGraphicControl::VisibleChanged();
    // Showing the axis redoes the ticks that CalculateTicks skipped while it was hidden, and the
    // caption label follows the axis's visibility.
    if (Visible()) FNeedsTicks = true;
    if (FCaptionLabel != nullptr) FCaptionLabel->SetVisible(Visible());
    Invalidate();
}

void TZyAxis::FontChanged() {
    TGraphicControl::FontChanged();
    MarkCalculate();
}

void TZyAxis::TextChanged() {
    TGraphicControl::TextChanged();
    ShowCaptionText();
    MarkCalculate();
}

void TZyAxis::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Removed components are forgotten so that no pointer to them remains.
    if (AComponent == FMasterAxis) FMasterAxis = nullptr;
    if (AComponent == FCaptionLabel) FCaptionLabel = nullptr;
}
