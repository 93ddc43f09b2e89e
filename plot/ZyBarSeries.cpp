// The bar series: options, the stack below, values, ranges, points, hit testing and settings keys.

#include "plot/ZyBarSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/classes/typeinfo.h"
#include "plot/ZyGraph2D.h"

namespace {

// The six bar options are published under the same names as their settings keys; each setter given
// here returns at once on an unchanged value and otherwise ends in OptionsChanged.
const TClassInfo* const barSeriesClass = RegisterClass<TZyBarSeries, TZyLineSeries>([](auto& c) {
    c.Property("ShiftOverlays", &TZyBarSeries::ShiftOverlays, &TZyBarSeries::SetShiftOverlays);
    c.Property("StackOverlays", &TZyBarSeries::StackOverlays, &TZyBarSeries::SetStackOverlays);
    c.Property("Show3DBars", &TZyBarSeries::Show3DBars, &TZyBarSeries::SetShowAs3D);
    c.Property("BarHorizontal", &TZyBarSeries::BarHorizontal, &TZyBarSeries::SetBarHorizontal);
    c.Property("DepthPercent", &TZyBarSeries::DepthPercent, &TZyBarSeries::Set3DDepthPercent);
    c.Property("BarsGapPercent", &TZyBarSeries::BarsGapPercent, &TZyBarSeries::SetBarsGapPercent);
});

// ValueAt returns this NaN for a missing vector or index, and callers test with isfinite, so a
// missing value adds nothing to a stack sum and clears a point's flag.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Example: a vector of 3 values gives its value for i = 0..2 and NaN for i = 3 or i = -1.
double ValueAt(const TZyCustomRealVector* V, int i) {
    return V != nullptr && i >= 0 && i < V->Count() ? V->GetValue(i) : kNoValue;
}

int CountOf(const TZyCustomRealVector* V) { return V != nullptr ? V->Count() : 0; }

}  // namespace

// The ranges are left for the first scan (see below); the outline starts blue and the fill navy.
TZyBarSeries::TZyBarSeries(TComponent* AOwner) : TZyLineSeries(AOwner) {
    FLineStyle->SetColor(clBlue);
    FAreaStyle->SetColor(clNavy);
    FAreaStyle->SetDrawXOred(false);
    // The ranges stay empty until the first scan, which starts the values' range at 0 where the
    // value axis shows 0: a [0, 0] held before it would reach an axis that turns logarithmic in
    // the meantime (as a settings file does it), on the edges' side as on the values'.
    FNeedsRanges = true;
    // Seeded from the two styles so that the first StyleChanged has a state to compare with.
    FBarsShown = BarsShown();
}

// Passing nullptr as the new vector only removes the stack listeners, so neither data vector keeps
// a handler bound to this object.
TZyBarSeries::~TZyBarSeries() {
    TearDown();
    MoveStackListener(true, XData(), nullptr);
    MoveStackListener(false, YData(), nullptr);
}

// ---- options ----------------------------------------------------------------------------------------

void TZyBarSeries::MarkOtherStacks() {
    // Nothing is marked while the owner is being destroyed. Every other stacking series is marked,
    // whatever its place in the owner or its orientation, and any series being destroyed is
    // skipped.
    if (Owner() == nullptr || Owner()->ComponentState().Contains(csDestroying)) return;
    for (int k = 0; k < Owner()->ComponentCount(); ++k) {
        auto* other = dynamic_cast<TZyBarSeries*>(Owner()->Components(k));
        if (other == nullptr || other == this || !other->FStackOverlays) continue;
        if (!other->ComponentState().Contains(csDestroying)) other->RangesModified();
    }
}

// The index and the deletion flag are ignored: any change of this series' bars may move the bars
// stacked on it.
void TZyBarSeries::FOnStackXChanged(int /*i*/, bool /*WasDeleted*/) {
    if (FStackOverlays) MarkOtherStacks();
}

void TZyBarSeries::FOnStackYChanged(int /*i*/, bool /*WasDeleted*/) {
    if (FStackOverlays) MarkOtherStacks();
}

// Apart from the listeners of the series base, which take no notice of deletions beyond
// rescanning this series.
TZyValueIChangedEvent TZyBarSeries::StackListener(bool XSide) {
    // Remove in MoveStackListener receives a freshly built event, so it relies on two events of
    // the same object and method matching the one Add stored.
    return XSide ? TZyValueIChangedEvent(this, &TZyBarSeries::FOnStackXChanged)
                 : TZyValueIChangedEvent(this, &TZyBarSeries::FOnStackYChanged);
}

// The same vector on both sides leaves its listener in place; a null From or To only skips that
// half.
void TZyBarSeries::MoveStackListener(bool XSide, TZyCustomRealVector* From, TZyCustomRealVector* To) {
    if (From == To) return;
    if (From != nullptr) From->ChangedList()->Remove(StackListener(XSide));
    if (To != nullptr) To->ChangedList()->Add(StackListener(XSide));
}

// This series rescans first, then the stacking series that may stand on it, and then the graph is
// marked modified.
void TZyBarSeries::OptionsChanged() {
    RangesModified();
    // The bars above may stand on this series' values.
    MarkOtherStacks();
    MarkGraphModified();
}

void TZyBarSeries::SetShowAs3D(bool Value) {
    if (Value == FShow3DBars) return;
    FShow3DBars = Value;
    OptionsChanged();
}

void TZyBarSeries::SetBarHorizontal(bool Value) {
    if (Value == FBarHorizontal) return;
    FBarHorizontal = Value;
    OptionsChanged();
}

void TZyBarSeries::SetShiftOverlays(bool Value) {
    if (Value == FShiftOverlays) return;
    FShiftOverlays = Value;
    // Clearing the other flag directly, rather than through its setter, keeps this to a single
    // OptionsChanged.
    if (Value) FStackOverlays = false;
    OptionsChanged();
}

void TZyBarSeries::SetStackOverlays(bool Value) {
    if (Value == FStackOverlays) return;
    FStackOverlays = Value;
    if (Value) FShiftOverlays = false;
    OptionsChanged();
}

void TZyBarSeries::Set3DDepthPercent(double Value) {
    if (Value == FDepthPercent) return;
    FDepthPercent = Value;
    OptionsChanged();
}

void TZyBarSeries::SetBarsGapPercent(double Value) {
    if (Value == FBarsGapPercent) return;
    FBarsGapPercent = Value;
    OptionsChanged();
}

// A bar is drawn when its outline or its fill is visible.
bool TZyBarSeries::BarsShown() const { return FLineStyle->Visible() || FAreaStyle->Visible(); }

// Only a change in whether bars show at all touches the ranges. Example: hiding the line while the
// area stays visible keeps shown true and takes the base path; hiding both rescans instead,
// without the base handler.
void TZyBarSeries::StyleChanged() {
    const bool shown = BarsShown();
    if (shown == FBarsShown) {
        TZyLineSeries::StyleChanged();
        return;
    }
    FBarsShown = shown;
    RangesModified();
    MarkGraphModified();
}

// ---- the stack below ----------------------------------------------------------------------------------

void TZyBarSeries::RebuildStack() {
    // Cleared first, so a series that stops stacking keeps no members.
    FStackSeries.clear();
    if (!FStackOverlays || Owner() == nullptr) return;
    // Only components before this one in the owner's list count, and only if they stack, share the
    // orientation and the edge axis, and are not being destroyed. Example: with A, B, this and C
    // all stacking alike, the stack is A, B.
    for (int k = 0; k < Owner()->ComponentCount(); ++k) {
        TComponent* c = Owner()->Components(k);
        if (c == this) break;
        auto* other = dynamic_cast<TZyBarSeries*>(c);
        if (other == nullptr || !other->FStackOverlays || other->FBarHorizontal != FBarHorizontal) continue;
        if (other->EdgeAxis() != EdgeAxis() || other->ComponentState().Contains(csDestroying)) continue;
        FStackSeries.push_back(other);
        // A member that goes away leaves the stack at once.
        FreeNotification(other);
    }
}

// Any removed component goes through here; one that is not a member leaves the list unchanged.
void TZyBarSeries::ForgetStackMember(const TComponent* Member) {
    std::erase_if(FStackSeries, [Member](const TZyBarSeries* s) { return s == Member; });
}

void TZyBarSeries::Notification(TComponent* AComponent, TOperation Operation) {
    // Worked out before the base class sees the notice, against the vectors held when it arrives.
    const bool dataGoes =
        Operation == opRemove && AComponent != nullptr && (AComponent == XData() || AComponent == YData());
    if (Operation == opRemove) ForgetStackMember(AComponent);
    TZyLineSeries::Notification(AComponent, Operation);
    // The bars of this series go with their vector.
    if (dataGoes && FStackOverlays && !ComponentState().Contains(csDestroying)) MarkOtherStacks();
}

bool TZyBarSeries::StackBelow(int i, double& Sum) const {
    // Sum is set before the early return, so a caller reads 0 whenever no stack applies.
    Sum = 0.0;
    bool any = false;
    if (!FStackOverlays) return false;
    for (const TZyBarSeries* member : FStackSeries) {
        // A member counts once it has bar i, even with a NaN value there. Example: values 2, NaN
        // and 5 at i give Sum 7 and true; members with only 3 bars give false for i = 4.
        if (member->PointsCount() <= i) continue;
        any = true;
        const double v = ValueAt(member->ValueData(), i);
        if (std::isfinite(v)) Sum += v;
    }
    return any;
}

// A NaN own value keeps the result NaN, so a bar without a value stays undrawn even on top of a
// stack.
double TZyBarSeries::StackedValue(int i) const {
    const double own = ValueAt(ValueData(), i);
    double below = 0.0;
    StackBelow(i, below);
    return own + below;
}

// ---- values -------------------------------------------------------------------------------------------

double TZyBarSeries::GetX(int i) const { return XCarriesValues() ? StackedValue(i) : ValueAt(XData(), i); }
// Only the value side adds the stack below; the edge side reads its vector as it stands.
double TZyBarSeries::GetY(int i) const { return XCarriesValues() ? ValueAt(YData(), i) : StackedValue(i); }

// The depth follows the slot from edge i - 1 to edge i; i = 0 and indices past the edges give 0.
double TZyBarSeries::Depth(int i, double Divisor) const {
    const TZyCustomRealVector* edges = EdgeData();
    if (!FShow3DBars || i <= 0 || i >= CountOf(edges)) return 0.0;
    // Example: edges 10 and 20, DepthPercent 50, no gap: GetDX gives 10 * 50 / 240 ≈ 2.08 and
    // GetDY 10 * 50 / 400 = 1.25.
    const double d =
        (edges->GetValue(i) - edges->GetValue(i - 1)) * (FDepthPercent / Divisor - FBarsGapPercent / 200.0);
    return std::isfinite(d) ? d : 0.0;
}

double TZyBarSeries::GetDX(int i) const { return Depth(i, 240.0); }
double TZyBarSeries::GetDY(int i) const { return Depth(i, 400.0); }

void TZyBarSeries::SetXData(TZyCustomRealVector* Value) {
    // At design time an empty vector taken as the edges of vertical bars is filled with 11 edges
    // 0, 10, …, 100.
    if (Value != nullptr && !FBarHorizontal && ComponentState().Contains(csDesigning) && Value->Count() == 0)
        for (int i = 0; i <= 10; ++i) Value->SetValue(i, 10.0 * i);
    // Both the change test and the listener move must read the old vector before the base setter
    // replaces it.
    const bool changed = Value != XData();
    MoveStackListener(true, XData(), Value);
    TZyLineSeries::SetXData(Value);
    if (!changed) return;
    RangesModified();
    if (FStackOverlays) MarkOtherStacks();
}

void TZyBarSeries::SetYData(TZyCustomRealVector* Value) {
    // The same design-time sample edges, for horizontal bars, whose edges come from YData.
    if (Value != nullptr && FBarHorizontal && ComponentState().Contains(csDesigning) && Value->Count() == 0)
        for (int i = 0; i <= 10; ++i) Value->SetValue(i, 10.0 * i);
    const bool changed = Value != YData();
    MoveStackListener(false, YData(), Value);
    TZyLineSeries::SetYData(Value);
    if (!changed) return;
    RangesModified();
    if (FStackOverlays) MarkOtherStacks();
}

// ---- points -------------------------------------------------------------------------------------------

void TZyBarSeries::SetPointsCount() {
    // Without both vectors there is no bar to count.
    if (XData() == nullptr || YData() == nullptr) {
        SetPointsCountTo(0);
        return;
    }
    // Rebuilt on every count, so the stack follows changes in the owner's list and in the other
    // series' options.
    RebuildStack();
    // The value axis turned logarithmic or back since the last scan.
    if (FRangeHoldsZero != ValueRangeHoldsZero()) FNeedsRanges = true;
    // No edges at all leaves no bar (not -1).
    const int n = std::max(0, std::min(EdgeData()->Count() - 1, ValueData()->Count()));
    // Example: 11 edges and 8 values give min(10, 8) = 8 bars.
    SetPointsCountTo(n);
    // One point more than bars: the last carries only the closing edge. FBasePixels and FFlags are
    // kept the same length.
    Points()->SetCount(n + 1);
    FBasePixels.resize(static_cast<std::size_t>(n) + 1);
    FFlags.resize(static_cast<std::size_t>(n) + 1);
}

int TZyBarSeries::XIdxNeeded() const {
    // Edge-carrying vectors need one entry more than there are bars. Example: 8 bars and 11 edges
    // in X give 9; values need 8.
    return std::min(CountOf(XData()), XCarriesValues() ? PointsCount() : PointsCount() + 1);
}

int TZyBarSeries::YIdxNeeded() const {
    return std::min(CountOf(YData()), XCarriesValues() ? PointsCount() + 1 : PointsCount());
}

void TZyBarSeries::MapPoint(int i, const SeriesMaps& Maps) {
    // i may equal PointsCount, the edge-only last point.
    if (i < 0 || i > PointsCount() || static_cast<std::size_t>(i) >= FFlags.size()) return;
    const double x = GetX(i);
    const double y = GetY(i);
    TPoint p{0, 0};
    // A coordinate whose vector does not reach i stays 0.
    if (i < CountOf(XData())) p.X = Maps.X.ToPixel(x);
    if (i < CountOf(YData())) p.Y = Maps.Y.ToPixel(y);
    *Points()->GetPointer(i) = p;
    const AxisMap& values = XCarriesValues() ? Maps.X : Maps.Y;
    double below = 0.0;
    // The base is the top of the stack below when some member has bar i, else the value axis's 0.
    FBasePixels[i] = values.ToPixel(StackBelow(i, below) ? below : 0.0);
    const double edge = XCarriesValues() ? y : x;
    const double value = XCarriesValues() ? x : y;
    // The last point never gets ValueFinite, so it can close a slot but not stand for a bar.
    FFlags[i] = static_cast<std::uint8_t>((std::isfinite(edge) ? EdgeFinite : 0) |
                                          (i < PointsCount() && std::isfinite(value) ? ValueFinite : 0));
}

// ---- ranges -------------------------------------------------------------------------------------------

// No pixel shows 0 on a logarithmic axis, and an axis whose data reach 0 there gives up its ends.
bool TZyBarSeries::ValueRangeHoldsZero() const {
    // With no value axis, the range starts from 0.
    const TZyAxis* axis = ValueAxis();
    return axis == nullptr || !IsLogScaling(axis->Scaling());
}

void TZyBarSeries::RescanRange(bool XSide) {
    // Only the value side may start from [0, 0]; the edge side, or the value side on a logarithmic
    // axis, starts undefined so that only data set the ends. Example: vertical bars with values 3
    // and 5, no 3-D: a linear Y axis gets [0, 5], a logarithmic one [3, 5].
    const bool fromZero = XSide == XCarriesValues() && ValueRangeHoldsZero();
    // Recorded for SetPointsCount, which forces a new scan once the axis's scaling no longer
    // agrees.
    if (XSide == XCarriesValues()) FRangeHoldsZero = fromZero;
    ValueExtremes ends{fromZero ? 0.0 : CZyUndefined, fromZero ? 0.0 : CZyUndefinedLow};
    const int n = XSide ? XIdxNeeded() : YIdxNeeded();
    for (int i = 0; i < n; ++i) {
        const double v = XSide ? GetX(i) : GetY(i);
        const double d = XSide ? GetDX(i) : GetDY(i);
        for (const double candidate : {v + d, v})
            if (std::isfinite(candidate)) TakeExtreme(ends, candidate, i);
    }
    SetValuesRange(SideOf(XSide), ends);
    Modified();
}

void TZyBarSeries::GetNewXStartStop() { RescanRange(true); }
void TZyBarSeries::GetNewYStartStop() { RescanRange(false); }

void TZyBarSeries::WidenRange(bool XSide, int i) {
    // A change at the index holding the current minimum or maximum may shrink the range, so only a
    // full rescan can find the new end.
    if (XSide ? i == XMinIndex() || i == XMaxIndex() : i == YMinIndex() || i == YMaxIndex()) {
        RescanRange(XSide);
        return;
    }
    // A value past those in use takes no part in the range.
    if (i < 0 || i >= (XSide ? XIdxNeeded() : YIdxNeeded())) return;
    const double v = XSide ? GetX(i) : GetY(i);
    const double d = XSide ? GetDX(i) : GetDY(i);
    for (const double candidate : {v, v + d})
        if (std::isfinite(candidate)) WidenValuesRange(SideOf(XSide), i, candidate);
}

void TZyBarSeries::CalcXValue(int i) { WidenRange(true, i); }
void TZyBarSeries::CalcYValue(int i) { WidenRange(false, i); }

// ---- hit testing --------------------------------------------------------------------------------------

// On a twisted axis, and on a vertical one that is not, pixels fall as values rise: the slot lies
// between the two edge pixels in either order.
int TZyBarSeries::FindPoint(int X, int Y, int Tolerance) const {
    // With no drawing world the rectangle is empty, so X and Y are compared unshifted.
    const TRect data = FDrawingWorld != nullptr ? FDrawingWorld->DataRect() : TRect{};
    const long long x = static_cast<long long>(X) - data.Left;
    const long long y = static_cast<long long>(Y) - data.Top;
    const long long slot = FBarHorizontal ? y : x;
    const long long across = FBarHorizontal ? x : y;
    int result = -1;
    const TZyPointVector* points = Points();
    for (int i = 0; i < PointsCount(); ++i) {
        // A bar is tested only with a finite edge and value and a finite closing edge in the next
        // point; FFlags holds PointsCount + 1 entries, so i + 1 stays inside it.
        if (FFlags[i] != (EdgeFinite | ValueFinite) || (FFlags[i + 1] & EdgeFinite) == 0) continue;
        const TPoint p = points->GetValue(i);
        const TPoint next = points->GetValue(i + 1);
        const long long a = FBarHorizontal ? p.Y : p.X;
        const long long b = FBarHorizontal ? next.Y : next.X;
        const long long end = FBarHorizontal ? p.X : p.Y;
        // The loop does not stop at a hit, so of overlapping bars the later one is returned.
        // Example: end pixel 120, Y 123 and Tolerance 3 is a hit.
        if (std::min(a, b) <= slot && slot <= std::max(a, b) && std::llabs(across - end) <= Tolerance) result = i;
    }
    return result;
}

// ---- settings -----------------------------------------------------------------------------------------

void TZyBarSeries::WriteToIni(TZyIniList* List, const std::string& Section) {
    // The base series' keys come first, then the six options.
    TZyLineSeries::WriteToIni(List, Section);
    List->WriteBool(Section, "ShiftOverlays", FShiftOverlays);
    List->WriteBool(Section, "StackOverlays", FStackOverlays);
    List->WriteBool(Section, "Show3DBars", FShow3DBars);
    List->WriteBool(Section, "BarHorizontal", FBarHorizontal);
    List->WriteReal(Section, "DepthPercent", FDepthPercent);
    List->WriteReal(Section, "BarsGapPercent", FBarsGapPercent);
}

// Taken as read, shifting and stacking both set included; one rescan follows, so that the bars
// never show in the orientation they had before.
void TZyBarSeries::ReadFromIni(TZyIniList* List, const std::string& Section) {
    // The options are assigned directly, not through their setters, so neither MarkOtherStacks nor
    // MarkGraphModified runs here; only this series rescans.
    TZyLineSeries::ReadFromIni(List, Section);
    FShiftOverlays = List->ReadBool(Section, "ShiftOverlays", FShiftOverlays);
    FStackOverlays = List->ReadBool(Section, "StackOverlays", FStackOverlays);
    FShow3DBars = List->ReadBool(Section, "Show3DBars", FShow3DBars);
    FBarHorizontal = List->ReadBool(Section, "BarHorizontal", FBarHorizontal);
    FDepthPercent = List->ReadReal(Section, "DepthPercent", FDepthPercent);
    FBarsGapPercent = List->ReadReal(Section, "BarsGapPercent", FBarsGapPercent);
    RangesModified();
}
