#include "plot/AxisEnds.h"

#include <algorithm>
#include <cmath>

#include "core/ZyArithm.h"
#include "platform/rtl/floatops.h"

TZyStepTable RoundField{0.1, 0.25, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1};
TZyStepTable TickField{0.02, 0.05, 0.1, 0.1, 0.1, 0.1, 0.2, 0.2, 0.2, 0.2};
TZyStepTable MajorTickField{0.1, 0.25, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1};
TZyStepTable LabelsField{0.2, 0.5, 1, 1, 1, 1, 2, 2, 2, 2};

namespace {

// Rounding the ends again to a coarser major step can change the width's leading digits and so
// the step; a handful of rounds always settles, this only bounds the loop.
constexpr int kMaxSettleRounds = 8;
// Logarithms of ends beyond these stay finite, and so do their rounded decades.
constexpr double kSmallestLogEnd = 1E-300;
constexpr double kLargestLogEnd = 1E300;

bool IsUsableRange(AxisEnds e) {
    return std::isfinite(e.Start) && std::isfinite(e.Stop) && std::isfinite(e.Stop - e.Start) && e.Start <= e.Stop;
}

AxisEnds DefaultEnds(TZyAxScaling Scaling) { return Scaling == AxNormal ? AxisEnds{0.0, 100.0} : AxisEnds{1.0, 10.0}; }

// Equal linear ends are spread by one unit of their own decimal exponent.
AxisEnds SpreadEqualEnds(AxisEnds e) {
    if (e.Start != e.Stop) return e;
    if (e.Start == 0.0) return {-1.0, 1.0};
    return {e.Start - IntExp10(GetExponent(e.Start)), e.Stop + IntExp10(GetExponent(e.Stop))};
}

// Rounds Start down and Stop up to multiples of their steps * 10^Exponent. An end whose rounding
// would not move it outwards or would make the width overflow (ends near the double limit) keeps
// its value. A step of 0 leaves its end alone.
AxisEnds RoundOutwards(AxisEnds e, double startStep, double stopStep, int Exponent) {
    AxisEnds r = e;
    if (startStep > 0.0) r.Start = RoundDown(e.Start, startStep, Exponent);
    if (stopStep > 0.0) r.Stop = RoundUp(e.Stop, stopStep, Exponent);
    if (!(r.Start <= e.Start) || !std::isfinite(r.Stop - r.Start)) r.Start = e.Start;
    if (!(r.Stop >= e.Stop) || !std::isfinite(r.Stop - r.Start)) r.Stop = e.Stop;
    return r;
}

int ScaleExponentOf(AxisEnds e) {
    const int e1 = GetExponent(e.Start);
    const int e2 = GetExponent(e.Stop);
    if (e1 < e2) return e.Stop == 0.0 ? e1 : e2;
    return e.Start == 0.0 ? e2 : e1;
}

// Sets the parts for a width: the tables while AutoTicks, otherwise the user's, made usable.
void ChooseParts(AxisScaleState& s, int m) {
    if (s.AutoTicks)
        s.Parts = TablePartsAt(m);
    else
        RepairParts(s.Parts, m);
}

// The rounding of the raw range: fixed ends to the tick step, the others to the rounding table.
AxisEnds RoundRawLinearEnds(AxisScaleState& s, AxisEnds e) {
    const int exponent = GetExponent(e.Stop - e.Start);
    const int m = LeadingDigits(e.Stop - e.Start, exponent);
    if (s.AutoTicks) s.Parts.TickPart = 0.02;  // the finest table step, which fixed ends keep
    RepairParts(s.Parts, m);
    const double roundStep = StepTableEntry(RoundField, m);
    return RoundOutwards(e, s.StartEnd == AxFixed ? s.Parts.TickPart : roundStep,
                         s.StopEnd == AxFixed ? s.Parts.TickPart : roundStep, exponent);
}

// The exponent and the parts that the width of e selects.
void ChooseStepsFor(AxisScaleState& s, AxisEnds e) {
    s.RangeExponent = GetExponent(e.Stop - e.Start);
    ChooseParts(s, LeadingDigits(e.Stop - e.Start, s.RangeExponent));
}

// Chooses the steps of the rounded width and rounds the ends that are not fixed to the major
// step of that choice, until the choice no longer changes the ends. Only then does every label
// multiple fall on a tick and the labels read the values at which they stand.
// The user's parts (AutoTicks off) may be any size, so only the table steps settle the ends.
AxisEnds SettleLinearSteps(AxisScaleState& s, AxisEnds e) {
    for (int round = 0; s.AutoTicks && round < kMaxSettleRounds; ++round) {
        ChooseStepsFor(s, e);
        const double major = s.Parts.MajorTickPart;
        const AxisEnds next = RoundOutwards(e, s.StartEnd == AxFixed ? 0.0 : major,
                                            s.StopEnd == AxFixed ? 0.0 : major, s.RangeExponent);
        if (next == e) return e;
        e = next;
    }
    ChooseStepsFor(s, e);
    return e;
}

AxisEnds CalculateLinearEnds(AxisScaleState& s, AxisEnds e) {
    e = SpreadEqualEnds(e);
    if (!IsUsableRange(e)) e = DefaultEnds(AxNormal);
    e = SettleLinearSteps(s, RoundRawLinearEnds(s, e));
    s.ScaleExponent = ScaleExponentOf(e);
    s.LabelDigits = LabelDigitsFor(s.ScaleExponent, s.RangeExponent, EffectiveLabelPart(s.Parts));
    return e;
}

// Positive ends a logarithm can take; a start above the stop gets the decade below the stop.
AxisEnds PositiveLogEnds(AxisEnds e) {
    if (!(e.Start > 0.0)) e.Start = 1E-10;
    if (!(e.Stop > 0.0)) e.Stop = 1.0;
    e.Start = std::clamp(e.Start, kSmallestLogEnd, kLargestLogEnd);
    e.Stop = std::clamp(e.Stop, kSmallestLogEnd, kLargestLogEnd);
    if (e.Start >= e.Stop) e.Start = std::max(e.Stop / 10.0, kSmallestLogEnd);
    if (e.Start >= e.Stop) e.Stop = e.Start * 10.0;
    return e;
}

AxisEnds RoundLogEnds(AxisScaleState& s, AxisEnds e) {
    e = PositiveLogEnds(e);
    s.RangeExponent = Round(std::log10(e.Stop) - std::log10(e.Start));
    s.Parts = {0.1, 1.0, 1.0};
    const bool fixedDecades = s.RangeExponent != 0;
    if (!(s.StartEnd == AxFixed && fixedDecades))
        e.Start = RoundDown(Exp10(RoundDown(std::log10(e.Start), 1, 0)), 1, GetExponent(e.Start) - 9);
    if (!(s.StopEnd == AxFixed && fixedDecades)) e.Stop = Exp10(RoundUp(std::log10(e.Stop), 1, 0));
    e.Start = RoundLogDown(e.Start, s.Parts.MajorTickPart, s.Parts.TickPart);
    e.Stop = RoundLogUp(e.Stop, s.Parts.MajorTickPart, s.Parts.TickPart);
    s.LogStart = std::log10(e.Start);
    s.LogStop = std::log10(e.Stop);
    return e;
}

AxisEnds CalculateLogEnds(AxisScaleState& s, AxisEnds e) {
    // A narrow range gets at least a decade on each side.
    if (e.Stop - e.Start < 0.01 * e.Stop) {
        e.Start = IntExp10(GetExponent(e.Start) - 1);
        e.Stop = IntExp10(GetExponent(e.Stop) + 1);
    }
    e = RoundLogEnds(s, e);
    if (s.Parts.LabelPart < s.Parts.MajorTickPart) s.Parts.LabelPart = s.Parts.MajorTickPart;
    return e;
}

}  // namespace

double StepTableEntry(const TZyStepTable& Table, int m) {
    return Table[static_cast<std::size_t>(std::clamp(m, 1, 10) - 1)];
}

AxisStepParts TablePartsAt(int m) {
    return {StepTableEntry(TickField, m), StepTableEntry(MajorTickField, m), StepTableEntry(LabelsField, m)};
}

int LeadingDigits(double Width, int Exponent) {
    const double digits = ExpMinus(Width, Exponent);
    if (!std::isfinite(digits)) return 10;
    return std::clamp(RoundClamped(digits), 1, 10);
}

void RepairParts(AxisStepParts& Parts, int m) {
    if (!(Parts.TickPart > 0.0 && std::isfinite(Parts.TickPart))) Parts = TablePartsAt(m);
    if (!(Parts.MajorTickPart >= Parts.TickPart && std::isfinite(Parts.MajorTickPart)))
        Parts.MajorTickPart = Parts.TickPart;
    if (!(Parts.LabelPart >= Parts.MajorTickPart && std::isfinite(Parts.LabelPart)))
        Parts.LabelPart = Parts.MajorTickPart;
}

int LabelDigitsFor(int ScaleExponent, int RangeExponent, double LabelStep) {
    return ScaleExponent - RangeExponent - GetExponent(LabelStep) + LastSignificant(LabelStep);
}

double EffectiveLabelPart(const AxisStepParts& Parts) {
    const int every = std::max(1, RoundClamped(Parts.LabelPart / Parts.TickPart));
    return ExpMinus(every * Parts.TickPart, 0);
}

AxisEnds CalculateAxisEnds(AxisScaleState& State, AxisEnds Ends) {
    if (!IsUsableRange(Ends)) Ends = DefaultEnds(State.Scaling);
    switch (State.Scaling) {
        case AxNormal: Ends = CalculateLinearEnds(State, Ends); break;
        case AxLog:
        case AxLogEE: Ends = CalculateLogEnds(State, Ends); break;
        default: break;  // date-time steps are chosen by the calendar; unknown scalings keep their ends
    }
    State.ShowExponent = (State.Scaling == AxNormal && State.ScaleExponent > State.MaxExpForScaleExp &&
                          State.ScaleExponent > State.LabelDigits) ||
                         State.ScaleExponent < State.MinExpForScaleExp;
    return Ends;
}
