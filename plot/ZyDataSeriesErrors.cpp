// The error-bar series: error vectors and their listeners, ranges to the bar ends, bar lengths.

#include <algorithm>
#include <cmath>

#include "platform/classes/typeinfo.h"
#include "platform/rtl/floatops.h"
#include "plot/ZyDataSeriesErrors.h"
#include "plot/ZyGraph2D.h"

namespace {

const TClassInfo* const errorSeriesClass = RegisterClass<TZyDataWithErrorSeries, TZyDataSeries>([](auto& c) {
    c.Property("dXPlus", &TZyDataWithErrorSeries::dXPlus, &TZyDataWithErrorSeries::SetdXPlus);
    c.Property("dXMinus", &TZyDataWithErrorSeries::dXMinus, &TZyDataWithErrorSeries::SetdXMinus);
    c.Property("dYPlus", &TZyDataWithErrorSeries::dYPlus, &TZyDataWithErrorSeries::SetdYPlus);
    c.Property("dYMinus", &TZyDataWithErrorSeries::dYMinus, &TZyDataWithErrorSeries::SetdYMinus);
    c.Property("ErrorIndicatorsColor", &TZyDataWithErrorSeries::ErrorIndicatorsColor,
               &TZyDataWithErrorSeries::SetErrorColor);
});

// Bar lengths stay far enough below the int range that a point plus its bar cannot overflow.
constexpr int kMaxBarPixels = 1 << 29;

}  // namespace

TZyDataWithErrorSeries::TZyDataWithErrorSeries(TComponent* AOwner) : TZyDataSeries(AOwner) {
    FRangesHoldErrors = PointStyle()->Visible();
}

TZyDataWithErrorSeries::~TZyDataWithErrorSeries() {
    TearDown();
    for (int role = XPlus; role <= YMinus; ++role) {
        const auto r = static_cast<ErrorRole>(role);
        if (FErrors[r].Vector != nullptr) FErrors[r].Vector->ChangedList()->Remove(ErrorListener(r));
    }
}

void TZyDataWithErrorSeries::SetErrorColor(TColor Value) {
    if (Value == FErrorIndicatorsColor) return;
    FErrorIndicatorsColor = Value;
    Modified();
}

// ---- error vectors ----------------------------------------------------------------------------------

TZyValueIChangedEvent TZyDataWithErrorSeries::ErrorListener(ErrorRole Role) {
    return IsXRole(Role) ? TZyValueIChangedEvent(this, &TZyDataWithErrorSeries::FOnXErrorChanged)
                         : TZyValueIChangedEvent(this, &TZyDataWithErrorSeries::FOnYErrorChanged);
}

bool TZyDataWithErrorSeries::SideStillUses(ErrorRole Role, const TZyCustomRealVector* Vector) const {
    const ErrorRole other = Role == XPlus ? XMinus : Role == XMinus ? XPlus : Role == YPlus ? YMinus : YPlus;
    return FErrors[other].Vector == Vector;
}

void TZyDataWithErrorSeries::SetError(ErrorRole Role, TZyCustomRealVector* Value) {
    ErrorVector& error = FErrors[Role];
    if (Value == error.Vector) return;
    if (error.Vector != nullptr && !SideStillUses(Role, error.Vector))
        error.Vector->ChangedList()->Remove(ErrorListener(Role));
    error.Pixels->Clear();
    PointsChanged();
    error.Vector = Value;
    if (Value != nullptr) {
        FreeNotification(Value);
        // Other vector classes do not notify.
        if (dynamic_cast<TZyLiveVector*>(Value) != nullptr) Value->ChangedList()->Add(ErrorListener(Role));
        if (ComponentState().Contains(csDesigning) && Value->Count() == 0) FillMagnitudeSamples(Value);
    }
    if (ComponentState().Contains(csDesigning)) {
        DsgnUpdate();
        return;
    }
    // At run time too, so that the bars and the room they take show at the next paint.
    RangesModified();
    MarkGraphModified();
}

void TZyDataWithErrorSeries::Notification(TComponent* AComponent, TOperation Operation) {
    TZyDataSeries::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    bool removed = false;
    for (ErrorVector& error : FErrors) {
        if (error.Vector != AComponent) continue;
        error.Vector = nullptr;
        error.Pixels->Clear();
        PointsChanged();
        removed = true;
    }
    if (!removed || ComponentState().Contains(csDestroying)) return;
    RangesModified();
    CalculatePoints();
    MarkGraphModified();
}

void TZyDataWithErrorSeries::StyleChanged() {
    const bool shown = PointStyle()->Visible();
    if (shown == FRangesHoldErrors) {
        TZyDataSeries::StyleChanged();
        return;
    }
    FRangesHoldErrors = shown;
    RangesModified();
}

// A shorter error vector is trimmed by the next point pass.
void TZyDataWithErrorSeries::FOnXErrorChanged(int i, bool WasDeleted) { ExtentChanged(Side::X, i, WasDeleted); }
void TZyDataWithErrorSeries::FOnYErrorChanged(int i, bool WasDeleted) { ExtentChanged(Side::Y, i, WasDeleted); }

double TZyDataWithErrorSeries::ErrorValue(ErrorRole Role, int i) const {
    const TZyCustomRealVector* v = FErrors[Role].Vector;
    if (!PointStyle()->Visible() || v == nullptr || i < 0 || i >= v->Count()) return 0.0;
    const double e = std::fabs(v->GetValue(i));
    return std::isfinite(e) ? e : 0.0;
}

// ---- ranges -----------------------------------------------------------------------------------------

// From bar end to bar end.
std::array<double, 2> TZyDataWithErrorSeries::BarEnds(bool XSide, int i, double V) const {
    return {V - (XSide ? GetXMinusD(i) : GetYMinusD(i)), V + (XSide ? GetXPlusD(i) : GetYPlusD(i))};
}

void TZyDataWithErrorSeries::RescanWithErrors(bool XSide) {
    RescanExtents(SideOf(XSide), [this, XSide](int i, double v) { return BarEnds(XSide, i, v); });
}

void TZyDataWithErrorSeries::GetNewXStartStop() { RescanWithErrors(true); }
void TZyDataWithErrorSeries::GetNewYStartStop() { RescanWithErrors(false); }

void TZyDataWithErrorSeries::WidenWithErrors(bool XSide, int i) {
    WidenExtents(SideOf(XSide), i, [this, XSide](int j, double v) { return BarEnds(XSide, j, v); });
}

void TZyDataWithErrorSeries::CalcXValue(int i) { WidenWithErrors(true, i); }
void TZyDataWithErrorSeries::CalcYValue(int i) { WidenWithErrors(false, i); }

// ---- points -----------------------------------------------------------------------------------------

void TZyDataWithErrorSeries::SetPointsCount() {
    TZyDataSeries::SetPointsCount();
    PointsChanged();
    for (ErrorVector& error : FErrors) {
        const int count = error.Vector != nullptr ? error.Vector->Count() : 0;
        if (error.Pixels->Count() > count) error.Pixels->SetCount(count);
    }
}

// Linear in the value on every scaling.
double TZyDataWithErrorSeries::PerPixel(int Role, const SeriesMaps& Maps) {
    return (IsXRole(static_cast<ErrorRole>(Role)) ? Maps.X : Maps.Y).Scale().ValuePerPixel;
}

void TZyDataWithErrorSeries::MapPoint(int i, const SeriesMaps& Maps) {
    TZyDataSeries::MapPoint(i, Maps);
    PointsChanged();
    if (i < 0 || i > PointsCount()) return;
    for (int role = XPlus; role <= YMinus; ++role) {
        ErrorVector& error = FErrors[role];
        if (error.Vector == nullptr || error.Vector->Count() <= i) continue;
        error.Pixels->SetValue(i, MagnitudeToPixels(error.Vector->GetValue(i), PerPixel(role, Maps), kMaxBarPixels));
    }
}

void TZyDataWithErrorSeries::PointsChanged() {
    FPicture.Invalidate();
    FChangesValid = false;
}

// In blocks straight from the vectors: the points as the pass of a line series takes them, the bar
// lengths of every vector up to the entry after the last point, as MapPoint does. While a block is
// at hand, the points that do not repeat their neighbour are noted for the picture.
void TZyDataWithErrorSeries::MapPoints(const SeriesMaps& Maps) {
    PointsChanged();
    FChanges.clear();
    const int count = PointsCount();
    std::array<int, 4> lengths{};
    for (int role = XPlus; role <= YMinus; ++role) {
        const ErrorVector& error = FErrors[role];
        if (error.Vector == nullptr) continue;
        lengths[role] = std::max(std::min(error.Vector->Count(), count + 1), 0);
        if (error.Pixels->Count() < lengths[role]) error.Pixels->CheckCount(lengths[role]);
    }
    ErrorBarField field = Field();
    // Symmetric errors: the minus side is a copy of the plus side.
    field.Repeated[LeftBar] = SharesPlusVector(XMinus);
    field.Repeated[DownBar] = SharesPlusVector(YMinus);
    const int end = std::max(count, *std::max_element(lengths.begin(), lengths.end()));
    constexpr int kBlock = 4096;
    int noted = 0;
    for (int first = 0; first < end; first += kBlock) {
        const int n = std::min(kBlock, count - first);
        if (n > 0)
            PairsToPoints(Maps.X, Maps.Y, XData()->Contents().data() + first, YData()->Contents().data() + first, n,
                          Points()->GetPointer(first));
        for (int role = XPlus; role <= YMinus; ++role)
            MapBars(static_cast<ErrorRole>(role), Maps, first, std::min(kBlock, lengths[role] - first));
        if (n <= 0) continue;
        // Point first + n - 1 waits for the next block to tell whether it repeats.
        ErrorBarPicture::FindChanges(field, noted, first + n - 1, FChanges);
        noted = first + n - 1;
    }
    ErrorBarPicture::FindChanges(field, noted, count, FChanges);
    FChangesValid = true;
    FChangesPlot = {field.PlotWidth, field.PlotHeight};
}

bool TZyDataWithErrorSeries::SharesPlusVector(ErrorRole Role) const {
    const ErrorRole plus = IsXRole(Role) ? XPlus : YPlus;
    return Role != plus && FErrors[Role].Vector != nullptr && FErrors[Role].Vector == FErrors[plus].Vector;
}

// Entries First .. First + Count - 1 of the role's bar lengths.
void TZyDataWithErrorSeries::MapBars(ErrorRole Role, const SeriesMaps& Maps, int First, int Count) {
    if (Count <= 0) return;
    ErrorVector& error = FErrors[Role];
    int* pixels = error.Pixels->Values() + First;
    // The same vector for plus and minus (symmetric errors) has the same lengths.
    if (SharesPlusVector(Role)) {
        std::copy_n(FErrors[IsXRole(Role) ? XPlus : YPlus].Pixels->Values() + First, Count, pixels);
        return;
    }
    MagnitudesToPixels(error.Vector->Contents().data() + First, Count, PerPixel(Role, Maps), kMaxBarPixels, pixels);
}

int TZyDataWithErrorSeries::BarPixels(ErrorRole Role, int i) const {
    const ErrorVector& error = FErrors[Role];
    const int count = error.Vector != nullptr ? std::min(error.Pixels->Count(), error.Vector->Count()) : 0;
    return i < count ? error.Pixels->GetValue(i) : -1;
}
