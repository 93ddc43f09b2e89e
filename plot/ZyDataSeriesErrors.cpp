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

int BarLength(double Magnitude, double ValuePerPixel) {
    if (!std::isfinite(Magnitude)) return 0;
    const double pixels = Magnitude / ValuePerPixel;
    if (!std::isfinite(pixels)) return std::isnan(pixels) ? 0 : kMaxBarPixels;
    return std::min(RoundClamped(pixels), kMaxBarPixels);
}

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
    for (ErrorVector& error : FErrors) {
        const int count = error.Vector != nullptr ? error.Vector->Count() : 0;
        if (error.Pixels->Count() > count) error.Pixels->SetCount(count);
    }
}

void TZyDataWithErrorSeries::MapPoint(int i, const SeriesMaps& Maps) {
    TZyDataSeries::MapPoint(i, Maps);
    if (i < 0 || i > PointsCount()) return;
    for (int role = XPlus; role <= YMinus; ++role) {
        ErrorVector& error = FErrors[role];
        if (error.Vector == nullptr || error.Vector->Count() <= i) continue;
        const AxisMap& map = IsXRole(static_cast<ErrorRole>(role)) ? Maps.X : Maps.Y;
        // Linear in the value on every scaling.
        error.Pixels->SetValue(i, BarLength(std::fabs(error.Vector->GetValue(i)), map.Scale().ValuePerPixel));
    }
}

int TZyDataWithErrorSeries::BarPixels(ErrorRole Role, int i) const {
    const ErrorVector& error = FErrors[Role];
    const int count = error.Vector != nullptr ? std::min(error.Pixels->Count(), error.Vector->Count()) : 0;
    return i < count ? error.Pixels->GetValue(i) : -1;
}
