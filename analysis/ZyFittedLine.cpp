/*
 * Fits a model function to the parent series' data by minimising a chi-square with a downhill
 * simplex, and keeps a registry of named model functions. CalculateFunction resolves the function
 * by name, then DoFit gathers the points in range (SetPrms), builds a start simplex around the
 * current coefficients, and moves the worst vertex by reflection, expansion, contraction or
 * shrink. GetStatistics then derives averages, variances and R² from the same gathered points.
 * SetOrder sizes the simplex, centroid and trial arrays, so it must run before the simplex
 * routines index them. The coefficients are streamed as a "Coefficients" list and saved under
 * settings keys.
 */
#include "analysis/ZyFittedLine.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <numbers>
#include <random>

#include "analysis/CoefficientResults.h"
#include "analysis/FitMessages.h"
#include "analysis/FitSamples.h"
#include "platform/classes/filer.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"
#include "plot/ZyAxis.h"

namespace {

// SetOrder clamps to 0..MaxFitOrder, so no order ever equals the default -1. Variables is not
// stored as a property because DefineProperties writes the same values.
const TClassInfo* const zyFittedLineClass = RegisterClass<TZyFittedLine, TZyCalculatedSeries>([](auto& c) {
    using L = TZyFittedLine;
    c.Property("DoCovariance", &L::DoCovariance, &L::SetDoCovariance);
    c.Property("Iterations", &L::Iterations, &L::SetIterations);
    c.Property("Order", &L::Order, &L::SetOrder).Default(-1);
    c.Property("FittingFunction", &L::FittingFunctionName, &L::SetFittingFunctionName).Default("");
    c.Property("Expression", &L::Expression, &L::SetExpression);
    // Streamed as "Coefficients" by the line itself.
    c.Property("Variables", &L::Variables, &L::SetCoefs).TypeName("TZyRealArray").Stored(false);
    c.Event("OnIteration", &L::OnIteration);
});

// ---- the registry of model functions ----------------------------------------------------------

// A plain function behind a delegate.
class PlainFunction {
public:
    explicit PlainFunction(TZyFitFunctionPtr Function) : FFunction(Function) {}
    double Call(double X, std::span<const double> Coefs) { return FFunction(X, Coefs); }
    TZyFitFunctionPtr Function() const { return FFunction; }

private:
    TZyFitFunctionPtr FFunction;
};

struct RegisteredFunction {
    std::string Name;
    TZyFittingFkt Function;
};

// A function-local static is created on first use, so a registration from another static
// initialiser finds the registry ready.
std::deque<RegisteredFunction>& Registry() {
    static std::deque<RegisteredFunction> registry;
    return registry;
}

// The delegate of a plain function. Its object lives as long as the program, so a line that still
// holds it after the name was unregistered never calls into freed memory.
TZyFittingFkt PlainDelegate(TZyFitFunctionPtr Function) {
    // A deque never moves its elements when one is appended at the end, so the object pointer held
    // by each delegate stays valid. One adapter is kept per distinct function pointer.
    static std::deque<PlainFunction> adapters;
    for (PlainFunction& adapter : adapters)
        if (adapter.Function() == Function) return TZyFittingFkt(&adapter, &PlainFunction::Call);
    return TZyFittingFkt(&adapters.emplace_back(Function), &PlainFunction::Call);
}

// ---- the simplex ------------------------------------------------------------------------------

constexpr double ReflectFactor = 1.0;
constexpr double ExpandFactor = -2.0;    // applied to the reflected point: C + 2 (C - W)
constexpr double ContractFactor = -0.5;  // applied to the reflected point: C + 0.5 (C - W)
constexpr double StartStep = 2.05;       // the start simplex multiplies one coefficient by it

std::mt19937& PreviewRandom() {
    // Seeded once per run from std::random_device, so successive previews show different phases.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void RegisterFitFunction(const std::string& Name, TZyFittingFkt Function) {
    if (Name.empty()) throw EInvalidOperation("A model function needs a name");
    // Removing any old entry first keeps names unique: registering a name again replaces its
    // function and moves the name to the end.
    UnregisterFitFunction(Name);
    Registry().push_back({Name, Function});
}

void RegisterFitFunction(const std::string& Name, TZyFitFunctionPtr Function) {
    RegisterFitFunction(Name, PlainDelegate(Function));
}

void UnregisterFitFunction(const std::string& Name) {
    auto& registry = Registry();
    registry.erase(
        std::remove_if(registry.begin(), registry.end(), [&](const RegisteredFunction& e) { return e.Name == Name; }),
        registry.end());
}

TZyFittingFkt FindFitFunction(const std::string& Name) {
    for (const RegisteredFunction& entry : Registry())
        if (entry.Name == Name) return entry.Function;
    return {};
}

std::string FitFunctionName(const TZyFittingFkt& Function) {
    // The first registry entry that holds an equal delegate gives the name. A function registered
    // under two names therefore reports the one registered earlier.
    if (!Function) return {};
    for (const RegisteredFunction& entry : Registry())
        if (entry.Function == Function) return entry.Name;
    return {};
}

// ---- life and properties ----------------------------------------------------------------------

TZyFittedLine::TZyFittedLine(TComponent* AOwner) : TZyCalculatedSeries(AOwner) {}

TZyFittedLine::~TZyFittedLine() = default;

// Only the upper bound is enforced. Zero or a negative count makes DoFit refuse to run and
// CalculateFunction skip the fit.
void TZyFittedLine::SetIterations(int Value) { FIterations = std::min(Value, MaxIterations); }

void TZyFittedLine::SetOrder(int Value) {
    FOrder = std::clamp(Value, 0, MaxFitOrder);
    const std::size_t k = K();
    // The simplex gets K() + 1 vertices of K() coefficients each. resize keeps existing values and
    // fills new slots with 0.
    FSimplex.resize(k + 1);
    for (TZyRealArray& vertex : FSimplex) vertex.resize(k, 0.0);
    FVertexChiSquare.resize(k + 1, 0.0);
    FCentroid.resize(k + 1, 0.0);
    FTrialPoint.resize(k, 0.0);
    FVariables.resize(k, 0.0);
}

void TZyFittedLine::SetCoefs(std::span<const double> A) {
    // When the length differs, the order is reset first, capped at MaxFitOrder. Then only as many
    // values as both arrays hold are copied, so any surplus beyond the cap is dropped.
    if (A.size() != FVariables.size()) SetOrder(static_cast<int>(std::min<std::size_t>(A.size(), MaxFitOrder)));
    std::copy_n(A.begin(), std::min(A.size(), FVariables.size()), FVariables.begin());
}

void TZyFittedLine::SetFittingFunction(TZyFittingFkt Value) {
    FFittingFunction = Value;
    // The name is looked up from the delegate. For an unregistered function the name stays empty,
    // so ResolvedFunction keeps the delegate as given.
    FFittingFunctionName = FitFunctionName(Value);
}

void TZyFittedLine::SetFittingFunctionName(const std::string& Value) {
    FFittingFunctionName = Value;
    // An unknown name leaves an empty delegate; CalculateFunction then reports the name as not
    // registered.
    FFittingFunction = FindFitFunction(Value);
}

void TZyFittedLine::SetExpression(const std::string& S) { FExpression = S; }

// A named model is looked up whenever the line calculates: a name registered late is found, one
// registered anew gives its new function, and one unregistered is reported instead of called.
TZyFittingFkt TZyFittedLine::ResolvedFunction() {
    if (!FFittingFunctionName.empty()) FFittingFunction = FindFitFunction(FFittingFunctionName);
    return FFittingFunction;
}

// ---- the model ---------------------------------------------------------------------------------

double TZyFittedLine::Evaluate(double X, std::span<const double> Coefs) const {
    double f = 0.0;
    // Library exceptions pass through unchanged. A standard exception keeps its text inside an
    // EMathError, and anything else becomes a generic EMathError.
    try {
        f = FFittingFunction(X, Coefs);
    } catch (const Exception&) {
        throw;
    } catch (const std::exception& e) {
        throw EMathError(std::string("Fitted Line: ") + e.what());
    } catch (...) {
        throw EMathError("Fitted Line: the FittingFunction failed");
    }
    return CheckFinite(f);
}

// Without a function the line draws 0. GetY uses the delegate as it stands and does not look the
// name up again.
double TZyFittedLine::GetY(double X) { return FFittingFunction ? Evaluate(X, FVariables) : 0.0; }

// ---- calculation -------------------------------------------------------------------------------

void TZyFittedLine::CalculateFunction() {
    const TZyNotCalculatedSeries* parent = ParentSeries();
    const TZyCustomRealVector* x = parent != nullptr ? parent->XData() : nullptr;
    const TZyCustomRealVector* y = parent != nullptr ? parent->YData() : nullptr;
    const bool hasData = x != nullptr && y != nullptr && x->Count() > 0 && y->Count() > 0;
    const bool hasFunction = static_cast<bool>(ResolvedFunction());
    if (hasFunction && hasData && FOrder > 0) {
        // With Iterations 0, the line is drawn from the current coefficients without fitting.
        if (FIterations > 0) {
            DoFit();
            GetStatistics();
        }
        GetContinousLine();
    } else if (IsDesigning()) {
        Preview();
    } else if (!hasFunction) {
        if (FFittingFunctionName.empty()) throw EMathError("Fitted Line: no FittingFunction defined");
        throw EMathError("Fitted Line: FittingFunction \"" + FFittingFunctionName + "\" is not registered");
    } else if (FOrder <= 0) {
        throw EMathError("Fitted Line: Order <=0");
    }
}

void TZyFittedLine::CalculateLine() {
    // Re-sampling needs a resolved function. It is skipped at design time, where Preview has
    // already filled the samples.
    if (!IsDesigning() && ResolvedFunction()) TZyCalculatedSeries::CalculateLine();
}

// One period of a sine across the X axis, spanning the Y axis, at a random phase.
void TZyFittedLine::Preview() {
    const TZyAxis* xAxis = XAxis();
    const TZyAxis* yAxis = YAxis();
    if (xAxis == nullptr || yAxis == nullptr) return;
    // h is half the X range, so x/h·π covers one full period across the axis width. a is half the
    // Y range and m its middle, so the sine spans the Y axis. Example: X 0..10 and Y 0..4 give h
    // 5, a 2 and m 2, so values fall between 0 and 4.
    const double h = (xAxis->Stop() - xAxis->Start()) / 2.0;
    if (!(h != 0.0) || !std::isfinite(h)) return;  // an axis of no width has no period to show
    const double a = (yAxis->Stop() - yAxis->Start()) / 2.0;
    const double m = yAxis->Start() + a;
    const double phase = std::uniform_real_distribution<double>(0.0, 1.0)(PreviewRandom()) * std::numbers::pi;
    GetXSpacings();
    for (int i = 0; i < XCalc()->Count(); ++i)
        YCalc()->Add(std::sin(XCalc()->GetValue(i) / h * std::numbers::pi + phase) * a + m);
}

void TZyFittedLine::SetPrms(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                            const TZyCustomRealVector* W) {
    FHasWeight = W != nullptr;
    FFitX.clear();
    FFitY.clear();
    FFitW.clear();
    // FPointCount is the length of the shortest sequence given. FUsedCount counts the points
    // inside [Start, Stop] copied into FFitX, FFitY and FFitW; points of weight 0 are kept and add
    // nothing to the sum.
    FPointCount = std::min(X.Count(), Y.Count());
    if (W != nullptr) FPointCount = std::min(FPointCount, W->Count());
    FUsedCount = 0;
    for (int i = 0; i < FPointCount; ++i) {
        const double x = X.GetValue(i);
        // InFitRange raises on a NaN x or bound rather than skipping the point.
        if (!InFitRange(x, Start, Stop)) continue;
        FFitX.push_back(x);
        FFitY.push_back(Y.GetValue(i));
        if (W != nullptr) FFitW.push_back(W->GetValue(i));
        ++FUsedCount;
    }
    // A fit with fewer points in range than FOrder is refused before anything else is set up.
    if (FUsedCount < FOrder) throw EMathError(SNotEnoughData);
    if (FDoCovariance) {
        try {
            if (!FInverseCurve) FInverseCurve = std::make_unique<TZyAkima>();
            // The Akima curve is built with x and y swapped, giving x as a function of y. The
            // covariance chi-square reads it to find the x at which the data reach the model's
            // value, so the data need at least 3 distinct y values.
            FInverseCurve->RecalculateFromArrays(-CZyUndefined, CZyUndefined, CurveData{FFitY, FFitX, std::nullopt});
        } catch (...) {
            // A failure switches covariance off for later fits as well as raising the error.
            FDoCovariance = false;
            throw EMathError("Reciprocal indefinite!");
        }
    }
    // Applying the order again makes the simplex arrays match it before SimplexInit indexes them.
    SetOrder(FOrder);
    // A zero start value would make a degenerate simplex.
    for (double& c : FVariables)
        if (c == 0.0) c = 1.0;
}

double TZyFittedLine::SimplexChiSquare(std::span<const double> C) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(FUsedCount); ++i) {
        const double x = FFitX[i];
        const double y = FFitY[i];
        const double f = Evaluate(x, C);
        double term = 0.0;
        // With covariance, each term is |y - f| times the horizontal distance |x - x(f)| read from
        // the inverse curve: an area rather than a squared vertical miss. Weights multiply either
        // form by their absolute value.
        if (FDoCovariance) term = std::fabs((y - f) * (x - FInverseCurve->Interpolate(f)));
        else term = (y - f) * (y - f);
        if (FHasWeight) term *= std::fabs(FFitW[i]);
        sum += term;
    }
    return CheckFinite(sum);
}

void TZyFittedLine::SimplexRank() {
    const TZyRealArray& v = FVertexChiSquare;
    FBestIndex = 0;
    FWorstIndex = 0;
    // Ties for the worst go to the later vertex. Example: values 3, 1, 3 give worst 2 and best 1,
    // and the second pass then gives second worst 0.
    for (std::size_t i = 0; i <= K(); ++i) {
        if (v[i] >= v[FWorstIndex]) FWorstIndex = i;
        else if (v[i] <= v[FBestIndex]) FBestIndex = i;
    }
    // Starting from the best keeps the second worst defined even when every other vertex ties with
    // the best.
    FSecondWorstIndex = FBestIndex;
    for (std::size_t i = 0; i <= K(); ++i)
        if (i != FWorstIndex && v[i] >= v[FSecondWorstIndex]) FSecondWorstIndex = i;
}

void TZyFittedLine::SimplexInit() {
    const std::size_t k = K();
    // The last vertex holds the current coefficients, and vertex i scales coefficient i by
    // StartStep. Example: coefficients 1 and 3 give the vertices (2.05, 3), (1, 6.15) and (1, 3).
    FSimplex[k] = FVariables;
    FVertexChiSquare[k] = SimplexChiSquare(FSimplex[k]);
    for (std::size_t i = 0; i < k; ++i) {
        FSimplex[i] = FVariables;
        FSimplex[i][i] *= StartStep;
        FVertexChiSquare[i] = SimplexChiSquare(FSimplex[i]);
    }
    SimplexRank();
}

void TZyFittedLine::SimplexCentroid() {
    const std::size_t k = K();
    for (std::size_t j = 0; j < k; ++j) {
        double sum = 0.0;
        for (std::size_t i = 0; i <= k; ++i)
            if (i != FWorstIndex) sum += FSimplex[i][j];
        // Divides by K(), the number of vertices other than the worst.
        FCentroid[j] = sum / static_cast<double>(k);
    }
}

void TZyFittedLine::SimplexMove(TZyRealArray& Dest, double F) {
    const TZyRealArray& worst = FSimplex[FWorstIndex];
    // Computes Dest = C + F·(C - W). Dest may be the worst vertex itself; each element reads
    // worst[j] before writing Dest[j], so the result is the same when the two alias.
    for (std::size_t j = 0; j < K(); ++j) Dest[j] = FCentroid[j] + F * (FCentroid[j] - worst[j]);
}

void TZyFittedLine::SimplexShrink() {
    const TZyRealArray& best = FSimplex[FBestIndex];
    for (std::size_t i = 0; i <= K(); ++i) {
        if (i == FBestIndex) continue;
        // Every vertex except the best moves halfway towards it and is evaluated again; the caller
        // ranks the vertices afterwards.
        for (std::size_t j = 0; j < K(); ++j) FSimplex[i][j] = (FSimplex[i][j] + best[j]) * 0.5;
        FVertexChiSquare[i] = SimplexChiSquare(FSimplex[i]);
    }
}

void TZyFittedLine::DoFit() {
    const TZyNotCalculatedSeries* parent = ParentSeries();
    if (parent == nullptr || parent->XData() == nullptr || parent->YData() == nullptr) throw EMathError(SNotEnoughData);
    DoFit(CalculationStart(), CalculationStop(), *parent->XData(), *parent->YData(), GetWeight());
}

void TZyFittedLine::DoFit(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                          const TZyCustomRealVector* W) {
    // The counters are reset before the checks, so a refused fit reports no iterations used.
    FIterationsLeft = FIterations;
    FIterationsUsed = 0;
    if (FOrder <= 0) throw EMathError("Simplex Fit: no order set!");
    if (FIterations <= 0) throw EMathError("Simplex Fit: no iterations set!");
    if (!ResolvedFunction()) throw EMathError("Fitted Line: no FittingFunction defined");
    SetPrms(Start, Stop, X, Y, W);
    SimplexInit();
    do {
        // These references alias the worst vertex, so every move overwrites it in place.
        // FWorstIndex stays fixed until SimplexRank at the end of the pass.
        TZyRealArray& moving = FSimplex[FWorstIndex];
        double& movingValue = FVertexChiSquare[FWorstIndex];
        SimplexCentroid();
        SimplexMove(moving, ReflectFactor);
        movingValue = SimplexChiSquare(moving);
        // Better than the best: the reflected point is saved in FTrialPoint and the step is
        // doubled. The expansion is kept only if it beats the reflection.
        if (FVertexChiSquare[FBestIndex] > movingValue) {
            FTrialPoint = moving;
            FChiSquare = movingValue;
            SimplexMove(moving, ExpandFactor);
            movingValue = SimplexChiSquare(moving);
            if (movingValue >= FChiSquare) {
                std::copy(FTrialPoint.begin(), FTrialPoint.end(), moving.begin());
                movingValue = FChiSquare;
            }
        } else if (FVertexChiSquare[FSecondWorstIndex] < movingValue) {
            // Worse than the second worst: the moving vertex already holds the reflection, so the
            // contraction lands halfway between the centroid and the reflected point. If the
            // contraction is still worse than the second worst, every vertex shrinks towards the
            // best. A reflection between the best and the second worst is kept as it is.
            SimplexMove(moving, ContractFactor);
            movingValue = SimplexChiSquare(moving);
            if (movingValue > FVertexChiSquare[FSecondWorstIndex]) SimplexShrink();
        }
        SimplexRank();
        FChiSquare = FVertexChiSquare[FBestIndex];
        // The best vertex becomes the line's coefficients after every pass, so OnIteration sees
        // the current best.
        FVariables = FSimplex[FBestIndex];
        ++FIterationsUsed;
        if (OnIteration) OnIteration(this);
        // The loop stops once FIterationsLeft drops below 0, which happens after FIterations + 1
        // passes (Iterations 2 runs 3 passes), or earlier at an exact zero chi-square.
        --FIterationsLeft;
    } while (FIterationsLeft >= 0 && FChiSquare != 0.0);
}

void TZyFittedLine::GetStatistics() {
    FAverageX = FAverageY = FVarianceX = FVarianceY = 0.0;
    const auto n = static_cast<std::size_t>(FUsedCount);
    // The weight is |W| with weights and 1 without, as in the chi-square.
    auto weight = [this](std::size_t i) { return FHasWeight ? std::fabs(FFitW[i]) : 1.0; };
    double sw = 0.0, sx = 0.0, sy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sw += weight(i);
        sx += weight(i) * FFitX[i];
        sy += weight(i) * FFitY[i];
    }
    FAverageX = CheckedDivide(sx, sw);
    FAverageY = CheckedDivide(sy, sw);
    double sxx = 0.0, syy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = FFitX[i] - FAverageX;
        const double dy = FFitY[i] - FAverageY;
        sxx += weight(i) * dx * dx;
        syy += weight(i) * dy * dy;
    }
    // Undefined rather than a fault when the data do not spread.
    const double spread = FDoCovariance ? std::sqrt(sxx * syy) : syy;
    // R² compares the chi-square with the spread of the data: syy for least squares, and
    // sqrt(sxx·syy) with covariance, whose chi-square is an area. Example: a chi-square of 2 over
    // syy 8 gives R² 0.75.
    FR2 = spread == 0.0 ? CZyUndefined : 1.0 - CheckedDivide(FChiSquare, spread);
    FVarianceX = SampleVariance(sxx, sw);
    FVarianceY = SampleVariance(syy, sw);
}

// ---- results and settings -------------------------------------------------------------------------

void TZyFittedLine::WriteResults(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::WriteResults(List, Section);
    // Tells which chi-square ChiSquare holds: squared vertical misses or covariance areas.
    List->WriteString(Section, "VarianceCoVariance", FDoCovariance ? "Covariance" : "Variance");
    List->WriteReal(Section, "ChiSquare", FChiSquare);
    List->WriteInteger(Section, "Order", FOrder);
    List->WriteInteger(Section, "Iterations", FIterations);
    ::WriteCoefficients(List, Section, FVariables);
}

void TZyFittedLine::WriteToIni(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::WriteToIni(List, Section);
    List->WriteInteger(Section, "Order", FOrder);
    List->WriteInteger(Section, "Iterations", FIterations);
    List->WriteReal(Section, "ChiSquare", FChiSquare);
    List->WriteRealArray(Section, "Coefs", FVariables);
    List->WriteString(Section, "FittingFunction", FFittingFunctionName);
}

void TZyFittedLine::ReadFromIni(TZyIniList* List, const std::string& Section) {
    TZyCalculatedSeries::ReadFromIni(List, Section);
    // A copy is filled, so a read that fails partway leaves FVariables untouched.
    TZyRealArray coefs = FVariables;
    try {
        List->ReadRealArray(Section, "Coefs", coefs);
        SetCoefs(coefs);
    } catch (const EConvertError&) {
        // Too few numbers: the coefficients stay, as for any entry that cannot be read.
    }
    // A missing key gives 300 iterations, capped by SetIterations.
    SetIterations(List->ReadInteger(Section, "Iterations", 300));
    SetExpression(List->ReadString(Section, "Formula", ""));
    // A missing key keeps the current name, which is then looked up again in the registry.
    SetFittingFunctionName(List->ReadString(Section, "FittingFunction", FFittingFunctionName));
}

void TZyFittedLine::DefineProperties(TFiler* Filer) {
    TZyCalculatedSeries::DefineProperties(Filer);
    // The last argument tells the filer whether there is data to write, so the list is written
    // only while FOrder is positive.
    Filer->DefineProperty("Coefficients", TReaderProc(this, &TZyFittedLine::ReadCoefficients),
                          TWriterProc(this, &TZyFittedLine::WriteCoefficients), FOrder > 0);
}

void TZyFittedLine::ReadCoefficients(TReader* Reader) {
    // Into a fresh array from index 0; beyond MaxFitOrder values are read but not kept.
    TZyRealArray read;
    Reader->ReadListBegin();
    while (!Reader->EndOfList()) {
        const double value = Reader->ReadFloat();
        if (read.size() < static_cast<std::size_t>(MaxFitOrder)) read.push_back(value);
    }
    Reader->ReadListEnd();
    // A list at least as long as the current coefficients goes through SetCoefs, which resets the
    // order when the length differs.
    if (read.size() >= FVariables.size()) SetCoefs(read);
    else  // a short list replaces the leading coefficients and keeps the others
        std::copy(read.begin(), read.end(), FVariables.begin());
}

void TZyFittedLine::WriteCoefficients(TWriter* Writer) {
    Writer->WriteListBegin();
    // One float per coefficient in index order, which ReadCoefficients reads back from index 0.
    for (double c : FVariables) Writer->WriteFloat(c);
    Writer->WriteListEnd();
}
