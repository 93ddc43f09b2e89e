/*
 * TZyPolynomLine keeps its degree and last fit in FFit. StoreOrder is the single place that clamps
 * the degree and sizes the coefficients, so the regression's size precondition holds at all times.
 * CalculateFunction reads X and Y from the parent series, uses the weighted fit when a weight
 * vector is present, and then builds the line. The results and ini methods write their entries
 * after the base class writes its own.
 */
#include "analysis/ZyPolinomial.h"

#include <algorithm>

#include "analysis/CoefficientResults.h"
#include "analysis/FitMessages.h"
#include "core/ZyArithm.h"
#include "platform/classes/typeinfo.h"

namespace {

// Registers Order as a streamed property with default 2.
const TClassInfo* const zyPolynomLineClass = RegisterClass<TZyPolynomLine, TZyCalculatedSeries>(
    [](auto& c) { c.Property("Order", &TZyPolynomLine::Order, &TZyPolynomLine::SetOrder).Default(2); });

constexpr int MinOrder = 2;

}  // namespace

// Sizing Coeffs here lets GetY and the first fit work before any order is set; the struct's Order
// of 0 makes this first store count as a change.
TZyPolynomLine::TZyPolynomLine(TComponent* AOwner) : TZyCalculatedSeries(AOwner) { StoreOrder(MinOrder); }

bool TZyPolynomLine::StoreOrder(int Value) {
    // For example, 0 becomes 2 and a value above MaxFitOrder becomes MaxFitOrder. resize keeps the
    // lower coefficients and fills any new ones with zero.
    const int order = std::clamp(Value, MinOrder, MaxFitOrder);
    const bool changed = order != FFit.Order || FFit.Coeffs.size() != static_cast<std::size_t>(order) + 1;
    FFit.Order = order;
    FFit.Coeffs.resize(static_cast<std::size_t>(order) + 1, 0.0);
    return changed;
}

void TZyPolynomLine::SetOrder(int Value) {
    if (StoreOrder(Value)) TellParent();
}

double TZyPolynomLine::GetCoeff(int i) const {
    if (i < 0 || i > FFit.Order) throw ERangeError("Polynomial: Index of variable out of range");
    return FFit.Coeffs[static_cast<std::size_t>(i)];
}

// Before the first fit all coefficients are zero.
double TZyPolynomLine::GetY(double X) { return EvaluatePolynomial(FFit.Coeffs, X, FFit.Order); }

std::string TZyPolynomLine::GetFormula() const {
    std::string formula = "Y=a+bX";
    for (int i = 2; i <= FFit.Order; ++i)
        formula += "+" + CoefficientLetter(i + 1) + "X\\+" + std::to_string(i) + "\\+";
    return formula;
}

void TZyPolynomLine::CalculateFunction() {
    const TZyNotCalculatedSeries* parent = ParentSeries();
    const TZyCustomRealVector* x = parent != nullptr ? parent->XData() : nullptr;
    const TZyCustomRealVector* y = parent != nullptr ? parent->YData() : nullptr;
    // While designing, too few points draw nothing rather than fail.
    if (IsDesigning() && (parent == nullptr || parent->PointsCount() < FFit.Order + 1)) return;
    // Outside design mode, a missing parent or missing data raises an exception.
    if (x == nullptr || y == nullptr) throw EMathError(SNotEnoughData);
    if (const TZyCustomRealVector* w = GetWeight())
        PolynomRegressionWithWeight(CalculationStart(), CalculationStop(), *x, *y, *w, FFit);
    else PolynomRegression(CalculationStart(), CalculationStop(), *x, *y, FFit);
    GetContinousLine();
}

void TZyPolynomLine::WriteResults(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::WriteResults(List, Section);
    List->WriteInteger(Section, "Order", FFit.Order);
    List->WriteReal(Section, "AverageX", FFit.AverageX);
    List->WriteReal(Section, "VarianceX", FFit.VarianceX);
    List->WriteReal(Section, "AverageY", FFit.AverageY);
    List->WriteReal(Section, "VarianceY", FFit.VarianceY);
    List->WriteReal(Section, "r2", FFit.R2);
    List->WriteReal(Section, "ChiSquare", FFit.ChiSquare);
    // Stored as a percentage, e.g. 0.05 is written as 5.
    List->WriteReal(Section, "QRel%", FFit.QRel * 100.0);
    WriteCoefficients(List, Section, FFit.Coeffs);
}

void TZyPolynomLine::WriteToIni(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::WriteToIni(List, Section);
    List->WriteInteger(Section, "Order", FFit.Order);
}

void TZyPolynomLine::ReadFromIni(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::ReadFromIni(List, Section);
    // StoreOrder is used rather than SetOrder, so loading does not call TellParent; a missing key
    // gives order 2.
    StoreOrder(List->ReadInteger(Section, "Order", MinOrder));
}
