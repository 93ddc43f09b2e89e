#pragma once
// TZyFittedLine: a model function of the application's choosing, y = f(x; c1 .. cK), fitted to the
// points of the parent series by the downhill simplex method of Nelder and Mead and drawn across
// the display range. The objective is the (weighted) sum of squared vertical residuals or, in
// covariance mode, the sum of |vertical distance x horizontal distance| of each point from the
// curve, the horizontal distance measured through an Akima curve of x over y.
//
// Model functions are delegates. Registered under a name (RegisterFitFunction), a function can be
// named in form files and settings and is found again when they are read; a line whose name is
// not registered when it calculates reports that as a calculation error.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "analysis/ZyAkima.h"
#include "core/ZyTypes.h"
#include "platform/rtl/delegate.h"
#include "plot/ZyCalculatedSeries.h"

// The model: its value at X for the coefficients Coefs (Order of them).
using TZyFittingFkt = TDelegate<double(double X, std::span<const double> Coefs)>;
using TZyFitFunctionPtr = double (*)(double X, std::span<const double> Coefs);

// The process-wide registry of named model functions. Registering a name again replaces its
// function; a delegate's object must outlive its registration (UnregisterFitFunction).
void RegisterFitFunction(const std::string& Name, TZyFittingFkt Function);
void RegisterFitFunction(const std::string& Name, TZyFitFunctionPtr Function);
void UnregisterFitFunction(const std::string& Name);
// The function registered under Name; empty when there is none.
TZyFittingFkt FindFitFunction(const std::string& Name);
// The name under which Function is registered; empty when it is not.
std::string FitFunctionName(const TZyFittingFkt& Function);

class TZyFittedLine : public TZyCalculatedSeries {
public:
    // The most iterations a line runs per fit: settings and form files cannot hang the program.
    static constexpr int MaxIterations = 1000000;

    explicit TZyFittedLine(TComponent* AOwner);
    ~TZyFittedLine() override;

    // ---- published ------------------------------------------------------------------------------
    bool DoCovariance() const { return FDoCovariance; }
    void SetDoCovariance(bool Value) { FDoCovariance = Value; }
    // The iteration budget; at most MaxIterations. 0 or less draws the current coefficients.
    int Iterations() const { return FIterations; }
    void SetIterations(int Value);
    // The number of coefficients: negative values give 0, more than MaxFitOrder give MaxFitOrder.
    // Resizes the coefficients (keeping the leading ones) and the work arrays, also when unchanged.
    int Order() const { return FOrder; }
    void SetOrder(int Value);
    const TZyFittingFkt& FittingFunction() const { return FFittingFunction; }
    void SetFittingFunction(TZyFittingFkt Value);
    // The registered name of the model; setting it looks the function up (none when unknown).
    const std::string& FittingFunctionName() const { return FFittingFunctionName; }
    void SetFittingFunctionName(const std::string& Value);
    // The coefficients: start values before a fit, the best vertex after each iteration. Setting
    // an array of another length changes Order to it.
    const TZyRealArray& Variables() const { return FVariables; }
    void SetCoefs(std::span<const double> A);
    const std::string& Expression() const { return FExpression; }
    virtual void SetExpression(const std::string& S);
    // Called once per iteration, when Variables and ChiSquare hold the best vertex so far.
    TNotifyEvent OnIteration;

    // ---- results of the last fit ----------------------------------------------------------------
    double ChiSquare() const { return FChiSquare; }
    double AverageX() const { return FAverageX; }
    double AverageY() const { return FAverageY; }
    double VarianceX() const { return FVarianceX; }
    double VarianceY() const { return FVarianceY; }
    // 1 - ChiSquare / Syy (covariance: / sqrt(Sxx Syy)); CZyUndefined when that divisor is 0.
    double R2() const { return FR2; }
    // Iterations the last fit ran.
    int IterationsUsed() const { return FIterationsUsed; }
    int UsedCount() const { return FUsedCount; }

    // ---- the contract ---------------------------------------------------------------------------
    std::string GetFormula() const override { return FExpression; }
    double GetY(double X) override;
    void CalculateFunction() override;
    void CalculateLine() override;
    void WriteResults(TZyIniList* List, const std::string& Section) override;
    std::string CalculationID() const override { return "Nonlinear Regression"; }

    void WriteToIni(TZyIniList* List, const std::string& Section) override;
    void ReadFromIni(TZyIniList* List, const std::string& Section) override;
    void DefineProperties(TFiler* Filer) override;

    // ---- the fit --------------------------------------------------------------------------------
    // Packs the points with Start <= x <= Stop (weights when W is given) and prepares the start
    // values. EMathError "Not enough data!" for fewer points than coefficients, "Reciprocal
    // indefinite!" when the inverse curve of covariance mode cannot be built.
    void SetPrms(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                 const TZyCustomRealVector* W);
    // The whole simplex fit on the parent's points inside the calculation range.
    void DoFit();
    // The same fit on the points (X[i], Y[i]) with Start <= x <= Stop, weighted when W is given.
    void DoFit(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
               const TZyCustomRealVector* W);
    // Means, variances and R2 of the used points after DoFit.
    void GetStatistics();

private:
    TZyFittingFkt ResolvedFunction();
    // The model at X; a fault of the model's own becomes an EMathError, a value that is not
    // finite the floating-point fault it stands for.
    double Evaluate(double X, std::span<const double> Coefs) const;
    double SimplexChiSquare(std::span<const double> C) const;
    void SimplexRank();
    void SimplexInit();
    void SimplexCentroid();
    void SimplexMove(TZyRealArray& Dest, double F);
    void SimplexShrink();
    void Preview();
    void ReadCoefficients(TReader* Reader);
    void WriteCoefficients(TWriter* Writer);
    std::size_t K() const { return static_cast<std::size_t>(std::max(FOrder, 0)); }

    TZyRealArray FFitX, FFitY, FFitW;
    bool FHasWeight = false;
    bool FDoCovariance = false;
    int FUsedCount = 0;
    std::size_t FBestIndex = 0, FWorstIndex = 0, FSecondWorstIndex = 0;
    int FIterationsLeft = 0;
    int FIterations = 300;
    int FIterationsUsed = 0;
    int FOrder = -1;
    int FPointCount = 0;
    TZyRealMatrix FSimplex;
    TZyRealArray FVertexChiSquare;
    TZyRealArray FCentroid;
    TZyRealArray FTrialPoint;
    TZyRealArray FVariables;
    double FChiSquare = 0.0;
    std::unique_ptr<TZyAkima> FInverseCurve;
    TZyFittingFkt FFittingFunction;
    std::string FFittingFunctionName;
    std::string FExpression;
    double FAverageX = 0.0, FAverageY = 0.0, FVarianceX = 0.0, FVarianceY = 0.0, FR2 = 0.0;
};
