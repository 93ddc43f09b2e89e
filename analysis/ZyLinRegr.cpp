/*
 * Fits a straight line by least squares in three passes over the samples: the plain sums and
 * means, then the sums of squares about those means, then the residual chi-square of the found
 * line. One template per intercept mode runs these passes on any sample adaptor offering Count,
 * XAt, YAt and WeightAt. Each template also decides which failures leave a figure undefined and
 * which propagate. The eight public overloads only pick the adaptor and the weighted flag.
 */
#include "analysis/ZyLinRegr.h"

#include "analysis/FitMessages.h"
#include "analysis/FitSamples.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"

namespace {

enum class Intercept { Free, Fixed };

struct FirstSums {
    std::size_t Used = 0;  // m, the number of points in range
    double Sw = 0.0;
    double Sx = 0.0;
    double Sy = 0.0;
    double Sxx0 = 0.0;      // fixed intercept only: sum w*x^2
    double Sxy0 = 0.0;      // fixed intercept only: sum w*x*(y - Offset)
    // Zero-weight points take no part in this test: y = 4, 4, 9 with the 9 at weight 0 counts as
    // constant.
    bool ConstantY = true;  // every y of non-zero weight equals FirstY
    double FirstY = 0.0;
};

struct CentredSums {
    double Sxx = 0.0;
    double Syy = 0.0;
    double Sxy = 0.0;  // free intercept only: sum w*(x - AverageX)*(y - AverageY)
};

template <class Samples>
FirstSums SumFirstPass(double start, double stop, const Samples& s, Intercept intercept, double offset) {
    FirstSums f;
    bool seenWeighted = false;
    for (std::size_t i = 0, n = s.Count(); i < n; ++i) {
        const double x = s.XAt(i);
        if (!InFitRange(x, start, stop)) continue;
        const double y = s.YAt(i);
        const double w = s.WeightAt(i);
        ++f.Used;
        f.Sw += w;
        f.Sx += w * x;
        f.Sy += w * y;
        if (intercept == Intercept::Fixed) {
            f.Sxx0 += w * (x * x);
            f.Sxy0 += w * x * (y - offset);
        }
        if (w != 0.0) {
            if (!seenWeighted) f.FirstY = y;
            else if (y != f.FirstY) f.ConstantY = false;
            seenWeighted = true;
        }
    }
    // Checked after the loop, so an overflow or NaN anywhere in the sums raises once the pass is
    // done.
    for (double sum : {f.Sw, f.Sx, f.Sy, f.Sxx0, f.Sxy0}) CheckFinite(sum);
    return f;
}

// Any fault here means that no point carries weight.
void StoreMeans(const FirstSums& f, TZyLinearRegessionResults& r) {
    // Every exception is caught here, not only math errors, and replaced by the same message.
    try {
        r.AverageX = CheckedDivide(f.Sx, f.Sw);
        r.AverageY = CheckedDivide(f.Sy, f.Sw);
    } catch (const Exception&) {
        throw EMathError(SNotEnoughData);
    }
    // The sum of equal values divided by their count can miss them by an ulp; constant data must
    // give exactly zero spread.
    if (f.ConstantY) r.AverageY = f.FirstY;
}

template <class Samples>
CentredSums SumAboutMeans(double start, double stop, const Samples& s, const TZyLinearRegessionResults& r,
                          Intercept intercept) {
    CentredSums c;
    for (std::size_t i = 0, n = s.Count(); i < n; ++i) {
        const double x = s.XAt(i);
        if (!InFitRange(x, start, stop)) continue;
        const double y = s.YAt(i);
        const double w = s.WeightAt(i);
        // Uses the means from StoreMeans; subtracting them first keeps the squares small when the
        // data sit far from 0, e.g. x = 1e8 and 1e8 + 1.
        const double dx = x - r.AverageX;
        const double dy = y - r.AverageY;
        c.Sxx += w * (dx * dx);
        c.Syy += w * (dy * dy);
        // Centring y too (equal in exact arithmetic) keeps the slope exact for x far from 0.
        if (intercept == Intercept::Free) c.Sxy += w * dx * dy;
    }
    for (double sum : {c.Sxx, c.Syy, c.Sxy}) CheckFinite(sum);
    return c;
}

template <class Samples>
double ResidualChiSquare(double start, double stop, const Samples& s, double slope, double offset) {
    double chi = 0.0;
    for (std::size_t i = 0, n = s.Count(); i < n; ++i) {
        const double x = s.XAt(i);
        if (!InFitRange(x, start, stop)) continue;
        const double residual = (s.YAt(i) - x * slope) - offset;
        chi += (residual * residual) * s.WeightAt(i);
    }
    return CheckFinite(chi);
}

// sqrt(numerator / degreesOfFreedom), undefined when no degree of freedom is left.
double StandardError(double numerator, double degreesOfFreedom) {
    // Written as a negation so that a NaN degree count also gives undefined rather than the square
    // root of NaN.
    if (!(degreesOfFreedom > 0.0)) return CZyUndefined;
    return CheckedSqrt(CheckedDivide(numerator, degreesOfFreedom));
}

// sqrt(VarianceX) * Slope / sqrt(VarianceY); undefined when y does not vary.
double Correlation(double varianceX, double slope, double varianceY) {
    if (varianceY == 0.0) return CZyUndefined;
    return CheckedDivide(CheckFinite(CheckedSqrt(varianceX) * slope), CheckedSqrt(varianceY));
}

// 1 - ChiSquare / Syy; undefined when y does not vary.
double Determination(double chiSquare, double syy) {
    if (syy == 0.0) return CZyUndefined;
    return 1.0 - CheckedDivide(chiSquare, syy);
}

void ResetFreeIntercept(TZyLinearRegessionResults& r) {
    // Every figure goes back to 0, so nothing of an earlier fit survives; the standard errors
    // start undefined and stay so if an exception leaves early.
    r = TZyLinearRegessionResults{};
    r.DeltaSlope = CZyUndefined;
    r.DeltaOffset = CZyUndefined;
}

void ResetFixedIntercept(TZyLinearRegessionResults& r) {
    // The intercept is the fit's input, so it survives the reset; DeltaOffset stays 0, as a given
    // intercept has no error.
    const double offset = r.Offset;
    r = TZyLinearRegessionResults{};
    r.Offset = offset;
    r.DeltaSlope = CZyUndefined;
}

template <class Samples>
void FitFreeIntercept(double start, double stop, const Samples& s, bool weighted, TZyLinearRegessionResults& r) {
    ResetFreeIntercept(r);
    const FirstSums f = SumFirstPass(start, stop, s, Intercept::Free, 0.0);
    StoreMeans(f, r);
    // StoreMeans runs first, so a zero weight sum is reported before this count test; weighted
    // fits skip the test.
    if (!weighted && f.Used < 2) throw EMathError(SNotEnoughData);
    const CentredSums c = SumAboutMeans(start, stop, s, r, Intercept::Free);
    // Weighted variances are set before the try and so survive a failed slope; unweighted ones are
    // set only after the slope and stay 0 when it fails.
    if (weighted) {
        r.VarianceX = SampleVariance(c.Sxx, f.Sw);
        r.VarianceY = SampleVariance(c.Syy, f.Sw);
    }
    try {
        // Only the slope can divide by zero here: R and R2 test their divisors.
        r.Slope = f.ConstantY ? 0.0 : CheckedDivide(c.Sxy, c.Sxx);
        r.Offset = CheckFinite(r.AverageY - r.Slope * r.AverageX);
        r.ChiSquare = ResidualChiSquare(start, stop, s, r.Slope, r.Offset);
        if (!weighted) {
            r.VarianceX = SampleVariance(c.Sxx, f.Sw);
            r.VarianceY = SampleVariance(c.Syy, f.Sw);
        }
        r.R = Correlation(r.VarianceX, r.Slope, r.VarianceY);
        r.R2 = Determination(r.ChiSquare, c.Syy);
    } catch (const EZeroDivide&) {
        r.Slope = r.Offset = CZyUndefined;
        r.R = r.R2 = r.ChiSquare = CZyUndefined;  // no line, so no fit to report
    }
    try {
        // The slope error divides by (weight sum - 2)·Sxx, so two unweighted points give 0 and
        // both errors undefined; for x = 0, 1, 2 the spread is 1/2 + 1/3 = 5/6.
        r.DeltaSlope = StandardError(r.ChiSquare, (f.Sw - 2.0) * c.Sxx);
        const double spread = CheckedDivide(r.AverageX * r.AverageX, c.Sxx) + 1.0 / f.Sw;
        r.DeltaOffset = StandardError(CheckFinite(spread * r.ChiSquare), f.Sw - 2.0);
    } catch (const EMathError&) {
        r.DeltaSlope = r.DeltaOffset = CZyUndefined;  // ChiSquare stays: it was computed
    }
}

// The fixed-intercept fits catch only a division by zero without weights, every math error with.
bool CaughtByFixedInterceptBlock(const EMathError& e, bool weighted) {
    return weighted || dynamic_cast<const EZeroDivide*>(&e) != nullptr;
}

template <class Samples>
void FitFixedIntercept(double start, double stop, const Samples& s, bool weighted, TZyLinearRegessionResults& r) {
    ResetFixedIntercept(r);
    const FirstSums f = SumFirstPass(start, stop, s, Intercept::Fixed, r.Offset);
    StoreMeans(f, r);
    // A fixed intercept leaves one parameter, so one point suffices without weights.
    if (!weighted && f.Used < 1) throw EMathError(SNotEnoughData);
    const CentredSums c = SumAboutMeans(start, stop, s, r, Intercept::Fixed);
    try {
        // For points (1, 3) and (2, 5) with Offset 1 the slope is (1·2 + 2·4) / (1 + 4) = 2.
        r.Slope = CheckedDivide(f.Sxy0, f.Sxx0);
    } catch (const EMathError& e) {
        if (!CaughtByFixedInterceptBlock(e, weighted)) throw;
        r.Slope = CZyUndefined;
    }
    // These flags record which figures were finished before a caught failure, so the handler
    // resets only the rest.
    bool chiStored = false;
    bool r2Stored = false;
    try {
        r.ChiSquare = ResidualChiSquare(start, stop, s, r.Slope, r.Offset);
        chiStored = true;
        // The divisor is (weight sum - 1)·sum w·x², so a single unweighted point gives 0 and an
        // undefined error.
        r.DeltaSlope = StandardError(r.ChiSquare, (f.Sw - 1.0) * f.Sxx0);
        // Weighted fits store R2 before the variances and unweighted ones after, so a caught
        // failure in the variances keeps R2 only when weighted.
        if (weighted) {
            r.R2 = Determination(r.ChiSquare, c.Syy);
            r2Stored = true;
        }
        r.VarianceX = SampleVariance(c.Sxx, f.Sw);
        r.VarianceY = SampleVariance(c.Syy, f.Sw);
        if (!weighted) {
            r.R2 = Determination(r.ChiSquare, c.Syy);
            r2Stored = true;
        }
    } catch (const EMathError& e) {
        if (!CaughtByFixedInterceptBlock(e, weighted)) throw;
        // What was computed stays; what was not is undefined rather than a perfect fit.
        r.DeltaSlope = CZyUndefined;
        if (!chiStored) r.ChiSquare = CZyUndefined;
        if (!r2Stored) r.R2 = CZyUndefined;
    }
}

}  // namespace

void LinReg(double Start, double Stop, std::span<const double> X, std::span<const double> Y,
            TZyLinearRegessionResults& Results) {
    FitFreeIntercept(Start, Stop, UnweightedArraySamples{X, Y}, false, Results);
}

void LinRegWithWeight(double Start, double Stop, std::span<const double> X, std::span<const double> Y,
                      std::span<const double> W, TZyLinearRegessionResults& Results) {
    FitFreeIntercept(Start, Stop, WeightedArraySamples{X, Y, W}, true, Results);
}

void OfsReg(double Start, double Stop, std::span<const double> X, std::span<const double> Y,
            TZyLinearRegessionResults& Results) {
    FitFixedIntercept(Start, Stop, UnweightedArraySamples{X, Y}, false, Results);
}

void OfsRegWithWeight(double Start, double Stop, std::span<const double> X, std::span<const double> Y,
                      std::span<const double> W, TZyLinearRegessionResults& Results) {
    FitFixedIntercept(Start, Stop, WeightedArraySamples{X, Y, W}, true, Results);
}

void LinReg(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
            TZyLinearRegessionResults& Results) {
    FitFreeIntercept(Start, Stop, UnweightedVectorSamples{X, Y}, false, Results);
}

void LinRegWithWeight(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                      const TZyCustomRealVector& W, TZyLinearRegessionResults& Results) {
    FitFreeIntercept(Start, Stop, WeightedVectorSamples{X, Y, W}, true, Results);
}

void OfsReg(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
            TZyLinearRegessionResults& Results) {
    FitFixedIntercept(Start, Stop, UnweightedVectorSamples{X, Y}, false, Results);
}

void OfsRegWithWeight(double Start, double Stop, const TZyCustomRealVector& X, const TZyCustomRealVector& Y,
                      const TZyCustomRealVector& W, TZyLinearRegessionResults& Results) {
    FitFixedIntercept(Start, Stop, WeightedVectorSamples{X, Y, W}, true, Results);
}
