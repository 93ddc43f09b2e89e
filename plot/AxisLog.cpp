/*
 * Rounds the ends of a logarithmic axis to decades and divides them into ticks. CalculateLogEnds
 * replaces unusable or narrow ranges, then RoundToDecades makes both ends positive, moves them
 * out, and stores the decade step parts, RangeExponent, LogStart and LogStop in the state.
 * BuildLogTicks reads that state but takes LogStart and LogStop afresh from usable ends. It adds
 * one end tick, then the decade and minor ticks from AddDecades, then the other end tick, so a
 * TickList receives them in value order. LogTransform places values by their log10, counted from
 * AxisScale::LogStart.
 */
#include "plot/AxisLog.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/ZyArithm.h"
#include "platform/rtl/floatops.h"
#include "platform/rtl/numtext.h"

namespace {

// ---- ends --------------------------------------------------------------------------------------

constexpr AxisEnds kDefaultEnds{1.0, 10.0};
// Logarithms of ends beyond these stay finite, and so do their rounded decades.
constexpr double kSmallestLogEnd = 1E-300;
constexpr double kLargestLogEnd = 1E300;

// Positive ends a logarithm can take; a start above the stop gets the decade below the stop.
AxisEnds PositiveEnds(AxisEnds e) {
    // The test "not above 0" also catches NaN.
    if (!(e.Start > 0.0)) e.Start = 1E-10;
    if (!(e.Stop > 0.0)) e.Stop = 1.0;
    e.Start = std::clamp(e.Start, kSmallestLogEnd, kLargestLogEnd);
    e.Stop = std::clamp(e.Stop, kSmallestLogEnd, kLargestLogEnd);
    // For example, Start 5 and Stop 2 give Start 0.2. If Stop was clamped to 1E-300, Start stays
    // at 1E-300 as well, and the next line lifts Stop to 1E-299.
    if (e.Start >= e.Stop) e.Start = std::max(e.Stop / 10.0, kSmallestLogEnd);
    if (e.Start >= e.Stop) e.Stop = e.Start * 10.0;
    return e;
}

AxisEnds RoundToDecades(AxisScaleState& s, AxisEnds e) {
    e = PositiveEnds(e);
    // This is the rounded count of decades: 2..50 spans log10(25) ≈ 1.4 decades, which gives 1. A
    // fixed end is kept only where this count is not 0.
    s.RangeExponent = Round(std::log10(e.Stop) - std::log10(e.Start));
    s.Parts = {0.1, 1.0, 1.0};
    const bool fixedDecades = s.RangeExponent != 0;
    if (!(s.StartEnd == AxFixed && fixedDecades))
        e.Start = RoundDown(Exp10(RoundDown(std::log10(e.Start), 1, 0)), 1, GetExponent(e.Start) - 9);
    if (!(s.StopEnd == AxFixed && fixedDecades)) e.Stop = Exp10(RoundUp(std::log10(e.Stop), 1, 0));
    // With a tick part of 0.1, a fixed end that was kept is rounded out to a tenth of its decade.
    e.Start = RoundLogDown(e.Start, s.Parts.MajorTickPart, s.Parts.TickPart);
    e.Stop = RoundLogUp(e.Stop, s.Parts.MajorTickPart, s.Parts.TickPart);
    // These stay in the state because BuildLogTicks falls back on them when the ends it gets are
    // unusable.
    s.LogStart = std::log10(e.Start);
    s.LogStop = std::log10(e.Stop);
    return e;
}

// ---- ticks -------------------------------------------------------------------------------------

constexpr const char* kDecadePowerPrefix = "10\\+ ";

std::vector<double> MinorMantissas(double tickPart) {
    // The minor step is TickPart * 10 in mantissa units. A tick part of 0.1 gives a step of 1 and
    // mantissas 2 to 9: 1 is skipped and 10 ends the loop.
    double step = ExpMinus(tickPart, -1);
    // A step that is not positive (NaN included), or one that would give more than kMaxTickCount
    // ticks per decade, falls back to whole mantissas.
    if (!(step > 0.0) || 10.0 / step > kMaxTickCount) step = 1.0;
    std::vector<double> mantissas;
    for (double j = 1.0;; j += 1.0) {
        const double m = ExpMinus(j * step, 0);
        // The tolerance keeps 10 and 1 out, because both are decade majors and are added apart
        // from the minors.
        if (m >= 10.0 - kOnStepTolerance) break;
        if (m > 1.0 + kOnStepTolerance) mantissas.push_back(m);
    }
    return mantissas;
}

bool IsDecade(double logValue) { return std::fabs(logValue - std::nearbyint(logValue)) < kOnStepTolerance; }

std::optional<std::string> EndLabel(TZyAxScaling scaling, double value, double logValue) {
    if (IsDecade(logValue)) return DecadeLabel(scaling, RoundClamped(logValue));
    if (scaling == AxLog) return FloatToStr(value);
    return std::nullopt;  // a power of ten with a whole exponent cannot name it
}

void AddDecades(TickList& ticks, const AxisScaleState& s, double vpp, const AxisTickOptions& o) {
    const double decades = s.LogStop - s.LogStart;
    std::vector<double> minors = MinorMantissas(s.Parts.TickPart);
    // Each decade takes its minors plus one major, and two ticks are kept free for the ends. With
    // 8 minors, more than 9998 / 9 ≈ 1111 decades leave only the decade ticks.
    if (decades * static_cast<double>(minors.size() + 1) > kMaxTickCount - 2) minors.clear();
    // Putting 1.0 first makes each decade's major come before its minors, in value order.
    minors.insert(minors.begin(), 1.0);
    // Floor and ceil take in the partial decades at both ends; the check below drops the values
    // that fall outside the ends.
    const int first = static_cast<int>(std::floor(s.LogStart));
    const int last = static_cast<int>(std::ceil(s.LogStop));
    for (int decade = first; decade <= last; ++decade) {
        for (double mantissa : minors) {
            const double logValue = decade + std::log10(mantissa);
            // Values on or near an end are skipped, because BuildLogTicks adds the end ticks with
            // their own labels.
            if (logValue <= s.LogStart + kOnStepTolerance || logValue >= s.LogStop - kOnStepTolerance) continue;
            // The exact comparison holds: the inserted 1.0 is the only mantissa equal to 1, since
            // every minor lies above 1 + kOnStepTolerance.
            const bool major = mantissa == 1.0;
            std::optional<std::string> label;
            if (major && o.ShowScaleLabels) label = DecadeLabel(s.Scaling, decade);
            ticks.Add((logValue - s.LogStart) / vpp, major, std::move(label));
        }
    }
}

std::optional<std::string> LabelIf(bool show, std::optional<std::string> label) {
    return show ? std::move(label) : std::nullopt;
}

// ---- transform ---------------------------------------------------------------------------------

int LogValueToPixel(const AxisScale& S, double Value) {
    // Below the decades of any axis: just beyond the Start end, never beyond the Stop end.
    if (!(Value > 0.0)) return S.DirectedOffset(-1.0);
    // Decades from LogStart, divided by decades per pixel, give pixel units; DirectedOffset
    // applies the direction and the clamping.
    return S.DirectedOffset((std::log10(Value) - S.LogStart) / S.ValuePerPixel);
}

// This inverts the map above: pixel units times decades per pixel, plus LogStart, give the log10
// of the value.
double LogPixelsToValue(const AxisScale& S, double Pixels) { return Exp10(Pixels * S.ValuePerPixel + S.LogStart); }

bool LogFiniteToOffsets(const AxisScale& S, const double* V, int Count, int* Offsets) {
    return OffsetsOneByOne(V, Count, Offsets, [&S](double v) { return LogValueToPixel(S, v); });
}

}  // namespace

const AxisTransform LogTransform{&LogValueToPixel, &LogPixelsToValue, &LogFiniteToOffsets};

AxisEnds CalculateLogEnds(AxisScaleState& State, AxisEnds Ends) {
    if (!IsUsableRange(Ends)) Ends = kDefaultEnds;
    // A narrow range gets at least a decade on each side.
    if (Ends.Stop - Ends.Start < 0.01 * Ends.Stop) {
        Ends.Start = IntExp10(GetExponent(Ends.Start) - 1);
        Ends.Stop = IntExp10(GetExponent(Ends.Stop) + 1);
    }
    Ends = RoundToDecades(State, Ends);
    if (State.Parts.LabelPart < State.Parts.MajorTickPart) State.Parts.LabelPart = State.Parts.MajorTickPart;
    State.ShowExponent = ScaleExponentTooSmall(State);
    return Ends;
}

AxisTickDivision BuildLogTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options) {
    AxisTickDivision d;
    // Otherwise LogStart and LogStop stay as the last CalculateLogEnds left them, and only the two
    // plain end ticks are made.
    const bool usable = Ends.Start > 0.0 && Ends.Stop > Ends.Start && std::isfinite(Ends.Stop);
    if (usable) {
        State.LogStart = std::log10(Ends.Start);
        State.LogStop = std::log10(Ends.Stop);
    }
    const double decades = State.LogStop - State.LogStart;
    d.ValuePerPixel = ValuePerPixelOf(decades, Options.AxisLength);
    const AxisScale scale = ScaleOf(LogTransform, State, Ends, d.ValuePerPixel, Options);
    if (!usable) return EndTicksOnly(d, scale);

    // This is the rounded count of decades; for example, 0.01..1000 gives 5.
    d.TickCount = RoundClamped(decades);
    const bool labels = Options.ShowScaleLabels;
    TickList ticks(scale);
    // End ticks are always major. The ticks from AddDecades lie strictly between the two ends, so
    // the list stays in value order.
    ticks.Add(0.0, true, LabelIf(labels, EndLabel(State.Scaling, Ends.Start, State.LogStart)));
    AddDecades(ticks, State, d.ValuePerPixel, Options);
    ticks.Add(decades / d.ValuePerPixel, true, LabelIf(labels, EndLabel(State.Scaling, Ends.Stop, State.LogStop)));
    ticks.WriteInto(d);
    return d;
}

std::string DecadeLabel(TZyAxScaling Scaling, int Exponent) {
    // For example, exponent -3 gives the prefix followed by "-3".
    if (Scaling == AxLogEE) return kDecadePowerPrefix + IntToStr(Exponent);
    const double value = IntExp10(Exponent);
    // For example, exponent 3 gives "1000". Below, exponent -3 gets 3 decimals, which gives
    // "0.001".
    if (Exponent >= 0) return FloatToStrF(value, ffFixed, 15, 0);
    // Fixed text holds at most 18 decimals; smaller decades are written as powers.
    if (-Exponent > 18) return FloatToStr(value);
    return FloatToStrF(value, ffFixed, 15, -Exponent);
}
