/*
 * Registers the three interpolated series classes and implements what they share. Recalculation
 * hands the parent's X and Y data and the weights to the interpolator the series owns. Results add
 * the extrema lists to the base keys. The Akima setters and the INI reading and writing work
 * directly on the TZyAkima the Akima function owns.
 */
#include "analysis/ZyInterpolatedLine.h"

#include <utility>

#include "platform/classes/typeinfo.h"
#include "plot/ZyAxis.h"

namespace {

const TClassInfo* const zyInterpolatedFunctionClass = RegisterClass<TZyInterpolatedFunction, TZyCalculatedSeries>();

// Published as "SmoothRange" but read and written through SmoothM; both properties go through the
// setters, so a changed value notifies the parent.
const TClassInfo* const zyAkimaFunctionClass = RegisterClass<TZyAkimaFunction, TZyInterpolatedFunction>([](auto& c) {
    using F = TZyAkimaFunction;
    c.Property("DoSmoothing", &F::GetDoSmoothing, &F::SetDoSmoothing);
    c.Property("SmoothRange", &F::GetSmoothM, &F::SetSmoothM);
});

const TClassInfo* const zyInterpolatedLineClass = RegisterClass<TZyInterpolatedLine, TZyAkimaFunction>();

// Keys are numbered from 1: the first minimum writes "X-Minima(1)" and "Y-Minima(1)"; an empty
// list writes nothing.
void WriteExtrema(TZyIniList* List, const std::string& Section, const std::string& Kind,
                  const TZyRealPosArray& Points) {
    for (std::size_t i = 0; i < Points.size(); ++i) {
        const std::string index = "(" + std::to_string(i + 1) + ")";
        List->WriteReal(Section, "X-" + Kind + index, Points[i].X);
        List->WriteReal(Section, "Y-" + Kind + index, Points[i].Y);
    }
}

}  // namespace

// ---- TZyInterpolatedFunction ----------------------------------------------------------------------

TZyInterpolatedFunction::TZyInterpolatedFunction(TComponent* AOwner, std::unique_ptr<TZyIntPolynom> Interpolator)
    : TZyCalculatedSeries(AOwner), FInterpolator(std::move(Interpolator)) {}

void TZyInterpolatedFunction::Recalculate() {
    const TZyNotCalculatedSeries* parent = ParentSeries();
    // Without a parent both data vectors are passed as null, which RecalculateCoeffs counts as
    // empty.
    FInterpolator->RecalculateCoeffs(CalculationStart(), CalculationStop(), parent ? parent->XData() : nullptr,
                                     parent ? parent->YData() : nullptr, GetWeight());
}

void TZyInterpolatedFunction::WriteResults(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::WriteResults(List, Section);
    WriteExtrema(List, Section, "Minima", GetMinima());
    WriteExtrema(List, Section, "Maxima", GetMaxima());
}

// ---- TZyAkimaFunction -----------------------------------------------------------------------------

TZyAkimaFunction::TZyAkimaFunction(TComponent* AOwner)
    : TZyInterpolatedFunction(AOwner, std::make_unique<TZyAkima>()) {}

void TZyAkimaFunction::SetDoSmoothing(bool Value) {
    // The equality test keeps a repeated assignment of the same value from notifying the parent
    // again.
    if (Value == Akima()->DoSmoothing) return;
    Akima()->DoSmoothing = Value;
    TellParent();
}

void TZyAkimaFunction::SetSmoothM(double Value) {
    // An unchanged value returns here, before smoothing is switched on.
    if (Value == Akima()->SmoothM) return;
    Akima()->DoSmoothing = true;
    Akima()->SmoothM = Value;
    TellParent();
}

void TZyAkimaFunction::Recalculate() {
    // LogX must be set before the base recalculation, since that is where the coefficients are
    // rebuilt; no X axis counts as linear.
    Akima()->LogX = XAxis() != nullptr && IsLogScaling(XAxis()->Scaling());
    TZyInterpolatedFunction::Recalculate();
}

void TZyAkimaFunction::WriteToIni(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::WriteToIni(List, Section);
    List->WriteBool(Section, "DoSmoothing", Akima()->DoSmoothing);
    List->WriteReal(Section, "SmoothM", Akima()->SmoothM);
}

void TZyAkimaFunction::ReadFromIni(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::ReadFromIni(List, Section);
    // Assigned directly rather than through the setters, so reading notifies no one, and a read
    // SmoothM does not switch smoothing on.
    Akima()->DoSmoothing = List->ReadBool(Section, "DoSmoothing", false);
    Akima()->SmoothM = List->ReadReal(Section, "SmoothM", 0.0);
}

// Out of line, so that a program that creates the line also links its registration.
TZyInterpolatedLine::TZyInterpolatedLine(TComponent* AOwner) : DrawsCurve(AOwner) {}
