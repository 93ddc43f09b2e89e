/*
 * Draws the least-squares line through the parent series' points as a calculated series. The fit
 * runs in the space of its axes, taking log10 of each coordinate whose axis is logarithmic. The
 * line's two end points are added back in data units. FFit holds the fit figures, and its Offset
 * is also the given intercept while a fixed offset is on. Any fit error propagates out of
 * CalculateFunction before the end points are added.
 */
#include "analysis/ZyLinearRegressionLine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/FitMessages.h"
#include "core/ZyArithm.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/floatops.h"
#include "plot/ZyAxis.h"

namespace {

const TClassInfo* const zyLinearRegressionLineClass =
    RegisterClass<TZyLinearRegressionLine, TZyCalculatedSeries>([](auto& c) {
        using L = TZyLinearRegressionLine;
        c.Property("DoFixedOffset", &L::DoFixedOffset, &L::SetDoFixedOffset);
        // Offset is saved only when StoreOffset allows; both setters notify the parent on a
        // change.
        c.Property("Offset", &L::Offset, &L::SetFixedOffset).Stored(&L::StoreOffset);
    });

bool IsLogAxis(const TZyAxis* Axis) { return Axis != nullptr && IsLogScaling(Axis->Scaling()); }

// A limit in log10 space; a non-positive one is no limit at the start and excludes every point
// at the stop.
double LogLimit(double Limit, double Unlimited) { return Limit > 0.0 ? std::log10(Limit) : Unlimited; }

// The fit space of a value: its log10 on a logarithmic axis.
double FromFitSpace(double Value, bool Log) { return Log ? Exp10(Value) : Value; }

}  // namespace

bool TZyLinearRegressionLine::XIsLog() const { return IsLogAxis(XAxis()); }
bool TZyLinearRegressionLine::YIsLog() const { return IsLogAxis(YAxis()); }

void TZyLinearRegressionLine::SetDoFixedOffset(bool Value) {
    if (Value == FDoFixedOffset) return;
    FDoFixedOffset = Value;
    TellParent();
}

void TZyLinearRegressionLine::SetFixedOffset(double Value) {
    // An unchanged value returns here, so it does not switch the fixed offset on.
    if (Value == FFit.Offset) return;
    FDoFixedOffset = true;
    FFit.Offset = Value;
    TellParent();
}

std::string TZyLinearRegressionLine::GetFormula() const {
    // Both axes logarithmic give "lg(Y)=a+b(lg(X))", neither gives "Y=a+b(X)".
    return std::string(YIsLog() ? "lg(Y)=a+b(" : "Y=a+b(") + (XIsLog() ? "lg(X))" : "X)");
}

// ---- calculation ----------------------------------------------------------------------------------

void TZyLinearRegressionLine::CalculateFunction() {
    const TZyNotCalculatedSeries* parent = ParentSeries();
    const TZyCustomRealVector* x = parent != nullptr ? parent->XData() : nullptr;
    const TZyCustomRealVector* y = parent != nullptr ? parent->YData() : nullptr;
    // Missing data is reported like too few points, not as an empty line.
    if (x == nullptr || y == nullptr) throw EMathError(SNotEnoughData);
    const TZyCustomRealVector* w = GetWeight();
    // A logarithmic axis needs transformed copies of the points; otherwise the fits read the
    // vectors in place.
    if (XIsLog() || YIsLog()) FitInLogSpace(*x, *y, w);
    else FitLinear(*x, *y, w);
    EmitEndPoints();
}

void TZyLinearRegressionLine::FitLinear(const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                                        const TZyCustomRealVector* W) {
    const double start = CalculationStart();
    const double stop = CalculationStop();
    if (W != nullptr) {
        if (FDoFixedOffset) OfsRegWithWeight(start, stop, X, Y, *W, FFit);
        else LinRegWithWeight(start, stop, X, Y, *W, FFit);
    } else if (FDoFixedOffset) {
        OfsReg(start, stop, X, Y, FFit);
    } else {
        LinReg(start, stop, X, Y, FFit);
    }
}

void TZyLinearRegressionLine::FitInLogSpace(const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                                            const TZyCustomRealVector* W) {
    const bool xLog = XIsLog();
    const bool yLog = YIsLog();
    // Only the first n points are read, n being the shortest of the vectors.
    int n = std::min(X.Count(), Y.Count());
    if (W != nullptr) n = std::min(n, W->Count());
    std::vector<double> fx, fy, fw;
    for (int i = 0; i < n; ++i) {
        const double xv = X.GetValue(i);
        const double yv = Y.GetValue(i);
        // A point that a logarithmic axis cannot show takes no part, with both its coordinates.
        if ((xLog && !(xv > 0.0)) || (yLog && !(yv > 0.0))) continue;
        fx.push_back(xLog ? std::log10(xv) : xv);
        fy.push_back(yLog ? std::log10(yv) : yv);
        // Weights are pushed only for kept points, so fw stays aligned with fx and fy.
        if (W != nullptr) fw.push_back(W->GetValue(i));
    }
    double start = CalculationStart();
    double stop = CalculationStop();
    // The range limits are x values, so they move to log10 only on a log X axis: 10 .. 1000
    // becomes 1 .. 3.
    if (xLog) {
        start = LogLimit(start, CZyUndefinedLow);
        stop = LogLimit(stop, CZyUndefinedLow);
    }
    if (W != nullptr) {
        if (FDoFixedOffset) OfsRegWithWeight(start, stop, fx, fy, fw, FFit);
        else LinRegWithWeight(start, stop, fx, fy, fw, FFit);
    } else if (FDoFixedOffset) {
        OfsReg(start, stop, fx, fy, FFit);
    } else {
        LinReg(start, stop, fx, fy, FFit);
    }
}

void TZyLinearRegressionLine::EmitEndPoints() {
    double d1 = DisplayStart();
    double d2 = DisplayStop();
    if (XIsLog()) {
        // The line is evaluated at fit-space x, while X stores the display limits in data units:
        // slope 2, offset 1, both axes log, display 10 .. 100 give d = 1, 2 and y = 10^3, 10^5.
        d1 = CheckedLog10(d1);
        d2 = CheckedLog10(d2);
    }
    const bool yLog = YIsLog();
    // Two points suffice, since the fitted relation is straight in the axes' own scaling.
    XCalc()->Add(DisplayStart());
    XCalc()->Add(DisplayStop());
    YCalc()->Add(FromFitSpace(FFit.Slope * d1 + FFit.Offset, yLog));
    YCalc()->Add(FromFitSpace(FFit.Slope * d2 + FFit.Offset, yLog));
}

// ---- results and settings -------------------------------------------------------------------------

void TZyLinearRegressionLine::WriteResults(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::WriteResults(List, Section);
    const bool xLog = XIsLog();
    const bool yLog = YIsLog();
    List->WriteBool(Section, "DoFixedOffset", FDoFixedOffset);
    // Means and variances are turned back with 10^value on a log axis; R, ChiSquare, Offset, Slope
    // and their errors are written in fit space.
    List->WriteReal(Section, "AverageX", FromFitSpace(FFit.AverageX, xLog));
    List->WriteReal(Section, "VarianceX", FromFitSpace(FFit.VarianceX, xLog));
    List->WriteReal(Section, "AverageY", FromFitSpace(FFit.AverageY, yLog));
    List->WriteReal(Section, "VarianceY", FromFitSpace(FFit.VarianceY, yLog));
    List->WriteReal(Section, "R", FFit.R);
    List->WriteReal(Section, "ChiSquare", FFit.ChiSquare);
    List->WriteReal(Section, "Offset", FFit.Offset);
    List->WriteReal(Section, "DeltaOffset", FFit.DeltaOffset);
    // Percent errors are written only for a non-zero divisor: Offset 2 with DeltaOffset 0.1 gives
    // 5.
    if (FFit.Offset != 0.0) List->WriteReal(Section, "DeltaOffset%", std::fabs(FFit.DeltaOffset / FFit.Offset * 100.0));
    List->WriteReal(Section, "Slope", FFit.Slope);
    List->WriteReal(Section, "DeltaSlope", FFit.DeltaSlope);
    if (FFit.Slope != 0.0) List->WriteReal(Section, "DeltaSlope%", std::fabs(FFit.DeltaSlope / FFit.Slope * 100.0));
}

void TZyLinearRegressionLine::WriteToIni(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::WriteToIni(List, Section);
    List->WriteBool(Section, "DoFixedOffset", FDoFixedOffset);
    List->WriteReal(Section, "Offset", FFit.Offset);
}

void TZyLinearRegressionLine::ReadFromIni(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::ReadFromIni(List, Section);
    // A missing key keeps the current setting; direct assignment bypasses the setters, so nothing
    // notifies the parent.
    FDoFixedOffset = List->ReadBool(Section, "DoFixedOffset", FDoFixedOffset);
    FFit.Offset = List->ReadReal(Section, "Offset", FFit.Offset);
}
