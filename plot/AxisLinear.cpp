#include "plot/AxisLinear.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "core/ZyArithm.h"
#include "platform/rtl/cpufeatures.h"
#include "platform/rtl/floatops.h"
#include "platform/rtl/numtext.h"

TZyStepTable RoundField{0.1, 0.25, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1};
TZyStepTable TickField{0.02, 0.05, 0.1, 0.1, 0.1, 0.1, 0.2, 0.2, 0.2, 0.2};
TZyStepTable MajorTickField{0.1, 0.25, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1};
TZyStepTable LabelsField{0.2, 0.5, 1, 1, 1, 1, 2, 2, 2, 2};

namespace {

// ---- ends --------------------------------------------------------------------------------------

// Rounding the ends again to a coarser major step can change the width's leading digits and so
// the step; a handful of rounds always settles, this only bounds the loop.
constexpr int kMaxSettleRounds = 8;

constexpr AxisEnds kDefaultEnds{0.0, 100.0};

// Labels carry at most this many significant digits.
constexpr int kLabelPrecision = 15;
// Beyond this, multiples of the tick step are no longer exact integers in a double.
constexpr double kLargestExactMultiple = 0x1p52;

// Each end moves out by one unit of its own decimal exponent (0 and 0 become -1 and 1); an end
// that would overflow stays.
AxisEnds WidenAsEqualEnds(AxisEnds e) {
    if (e.Start == 0.0 && e.Stop == 0.0) return {-1.0, 1.0};
    const double start = e.Start - IntExp10(GetExponent(e.Start));
    const double stop = e.Stop + IntExp10(GetExponent(e.Stop));
    return {std::isfinite(start) ? start : e.Start, std::isfinite(stop) ? stop : e.Stop};
}

AxisEnds SpreadEqualEnds(AxisEnds e) { return e.Start == e.Stop ? WidenAsEqualEnds(e) : e; }

// The width of the ends in units of 10^Exponent and its decimal exponent, also where Stop - Start
// overflows (the half width is taken then).
double WidthIn(AxisEnds e, int Exponent) {
    const double width = e.Stop - e.Start;
    if (std::isfinite(width)) return ExpMinus(width, Exponent);
    return 2.0 * ExpMinus(e.Stop / 2.0 - e.Start / 2.0, Exponent);
}

int WidthExponent(AxisEnds e) {
    const double width = e.Stop - e.Start;
    if (std::isfinite(width)) return GetExponent(width);
    const double half = e.Stop / 2.0 - e.Start / 2.0;
    const int exponent = GetExponent(half);
    return 2.0 * ExpMinus(half, exponent) >= 10.0 ? exponent + 1 : exponent;
}

int LeadingDigitsOf(AxisEnds e, int Exponent) {
    const double digits = WidthIn(e, Exponent);
    if (!std::isfinite(digits)) return 10;
    return std::clamp(RoundClamped(digits), 1, 10);
}

// Rounds Start down and Stop up to multiples of their steps * 10^Exponent. An end whose rounding
// would not move it outwards or would make the width overflow (ends near the double limit) keeps
// its value. A step of 0 leaves its end alone.
AxisEnds RoundOutwards(AxisEnds e, double startStep, double stopStep, int Exponent) {
    AxisEnds r = e;
    if (startStep > 0.0) r.Start = RoundDown(e.Start, startStep, Exponent);
    if (stopStep > 0.0) r.Stop = RoundUp(e.Stop, stopStep, Exponent);
    if (!(r.Start <= e.Start) || !std::isfinite(r.Start)) r.Start = e.Start;
    if (!(r.Stop >= e.Stop) || !std::isfinite(r.Stop)) r.Stop = e.Stop;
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
    if (s.AutoTicks) s.Parts = TablePartsAt(m);
    else RepairParts(s.Parts, m);
}

// The rounding of the raw range: fixed ends to the tick step, the others to the rounding table.
AxisEnds RoundRawEnds(AxisScaleState& s, AxisEnds e) {
    const int exponent = WidthExponent(e);
    const int m = LeadingDigitsOf(e, exponent);
    if (s.AutoTicks) s.Parts.TickPart = 0.02;  // the finest table step, which fixed ends keep
    RepairParts(s.Parts, m);
    const double roundStep = StepTableEntry(RoundField, m);
    return RoundOutwards(e, s.StartEnd == AxFixed ? s.Parts.TickPart : roundStep,
                         s.StopEnd == AxFixed ? s.Parts.TickPart : roundStep, exponent);
}

// The exponent and the parts that the width of e selects.
void ChooseStepsFor(AxisScaleState& s, AxisEnds e) {
    s.RangeExponent = WidthExponent(e);
    ChooseParts(s, LeadingDigitsOf(e, s.RangeExponent));
}

// Chooses the steps of the rounded width and rounds the ends that are not fixed to the major
// step of that choice, until the choice no longer changes the ends. Only then does every label
// multiple fall on a tick and the labels read the values at which they stand.
// The user's parts (AutoTicks off) may be any size, so only the table steps settle the ends.
AxisEnds SettleSteps(AxisScaleState& s, AxisEnds e) {
    for (int round = 0; s.AutoTicks && round < kMaxSettleRounds; ++round) {
        ChooseStepsFor(s, e);
        const double major = s.Parts.MajorTickPart;
        const AxisEnds next =
            RoundOutwards(e, s.StartEnd == AxFixed ? 0.0 : major, s.StopEnd == AxFixed ? 0.0 : major, s.RangeExponent);
        if (next == e) return e;
        e = next;
    }
    ChooseStepsFor(s, e);
    return e;
}

// Large exponents get a common exponent label too, unless the labels need their digits anyway.
bool ShowsExponent(const AxisScaleState& s) {
    return (s.ScaleExponent > s.MaxExpForScaleExp && s.ScaleExponent > s.LabelDigits) || ScaleExponentTooSmall(s);
}

// Rounds checked ends and sets the steps and the label digits and exponent.
AxisEnds RoundEnds(AxisScaleState& s, AxisEnds e) {
    e = SettleSteps(s, RoundRawEnds(s, e));
    s.ScaleExponent = ScaleExponentOf(e);
    s.LabelDigits = LabelDigitsFor(s.ScaleExponent, s.RangeExponent, EffectiveLabelPart(s.Parts));
    s.ShowExponent = ShowsExponent(s);
    return e;
}

// The labels of the steps tell their values apart in fifteen digits, and every tick is an exact
// multiple of the tick step.
bool TicksResolvable(const AxisScaleState& s, AxisEnds e) {
    if (s.LabelDigits > kLabelPrecision) return false;
    const double tickStep = ExpMinus(s.Parts.TickPart, -s.RangeExponent);
    return std::max(std::fabs(e.Start), std::fabs(e.Stop)) / tickStep <= kLargestExactMultiple;
}

// ---- ticks -------------------------------------------------------------------------------------

// A middle dot, then 10 with the superscript code of rich captions.
constexpr const char* kExponentLabelPrefix =
    "\xC2\xB7"
    "10\\+";

bool SamePixel(double a, double b) { return RoundClamped(a) == RoundClamped(b); }

// The number of ticks the parts give a width, as a double (it may be far beyond any integer).
double TickEstimate(const AxisScaleState& s, AxisEnds e) {
    return WidthIn(e, s.RangeExponent) / s.Parts.TickPart + 1.0;
}

bool UsableTickCount(double estimate) { return estimate >= 1.5 && estimate <= kMaxTickCount - 2; }

// Every how many ticks a major tick (label) comes: the part rounded to whole tick steps.
int EveryTicks(double part, double tickPart) { return std::max(1, RoundClamped(part / tickPart)); }

struct LinearStepping {
    double TickStep = 0.0;  // value units
    double FirstMultiple = 0.0;
    double LastMultiple = -1.0;
    int MajorEvery = 1;
    int LabelEvery = 1;
};

LinearStepping SteppingOf(const AxisScaleState& s, AxisEnds e) {
    LinearStepping p;
    p.TickStep = ExpMinus(s.Parts.TickPart, -s.RangeExponent);
    p.MajorEvery = EveryTicks(s.Parts.MajorTickPart, s.Parts.TickPart);
    p.LabelEvery = EveryTicks(s.Parts.LabelPart, s.Parts.TickPart);
    if (!(p.TickStep > 0.0)) return p;
    const double first = std::ceil(e.Start / p.TickStep - kOnStepTolerance);
    const double last = std::floor(e.Stop / p.TickStep + kOnStepTolerance);
    if (std::fabs(first) > kLargestExactMultiple || std::fabs(last) > kLargestExactMultiple) return p;
    if (last - first + 1.0 > kMaxTickCount - 2) return p;
    p.FirstMultiple = first;
    p.LastMultiple = last;
    return p;
}

bool IsMultipleOf(double k, int every) { return std::fmod(k, every) == 0.0; }

void AddMultiples(TickList& ticks, const AxisScaleState& s, AxisEnds e, const LinearStepping& p, const AxisScale& scale,
                  const AxisTickOptions& o) {
    const bool zeroCrossed = o.SkipZeroLabel && e.Start <= 0.0 && 0.0 < e.Stop;
    for (double k = p.FirstMultiple; k <= p.LastMultiple; k += 1.0) {
        const double value = k * p.TickStep;
        std::optional<std::string> label;
        if (o.ShowScaleLabels && IsMultipleOf(k, p.LabelEvery) && !(zeroCrossed && k == 0.0))
            label = FormatScaleValue(s, value);
        ticks.Add(LinearSteps(scale, value), IsMultipleOf(k, p.MajorEvery), std::move(label));
    }
}

// An end gets a plain tick of its own unless a multiple stands on its pixel.
void AddTicks(TickList& ticks, const AxisScaleState& s, AxisEnds e, const AxisScale& scale, const AxisTickOptions& o) {
    const LinearStepping p = SteppingOf(s, e);
    const bool anyMultiple = p.LastMultiple >= p.FirstMultiple;
    const auto stepsOf = [&](double k) { return LinearSteps(scale, k * p.TickStep); };
    const double stopSteps = LinearSteps(scale, e.Stop);
    if (!anyMultiple || !SamePixel(stepsOf(p.FirstMultiple), 0.0)) ticks.Add(0.0, false);
    AddMultiples(ticks, s, e, p, scale, o);
    if (!anyMultiple || !SamePixel(stepsOf(p.LastMultiple), stopSteps)) ticks.Add(stopSteps, false);
}

// ---- transform ---------------------------------------------------------------------------------

int LinearValueToPixel(const AxisScale& S, double Value) { return S.DirectedOffset(LinearSteps(S, Value)); }

double LinearPixelsToValue(const AxisScale& S, double Pixels) {
    const double value = Pixels * S.ValuePerPixel + S.Start;
    if (std::isfinite(value) || !std::isfinite(S.ValuePerPixel) || !std::isfinite(S.Start)) return value;
    // Ends whose difference overflows: halved, summed and doubled.
    return 2.0 * (Pixels * (S.ValuePerPixel * 0.5) + S.Start * 0.5);
}

bool LinearOneByOne(const AxisScale& S, const double* V, int Count, int* Offsets) {
    return OffsetsOneByOne(V, Count, Offsets, [&S](double v) { return LinearValueToPixel(S, v); });
}

// A scale whose offsets need no care for NaN: for every finite value the quotient is finite or an
// infinity, never NaN. Nor for a difference from the start that overflows: at no more than this
// per pixel, such a value lies beyond the clamp anyway.
bool IsRegular(const AxisScale& S) {
    constexpr double kWidestPerPixel = std::numeric_limits<double>::max() / AxisScale::kOffsetLimit;
    return std::isfinite(S.Start) && S.ValuePerPixel != 0.0 && std::fabs(S.ValuePerPixel) < kWidestPerPixel;
}

#if defined(__SSE2__)

// The offsets of the finite values among V[0 .. Count - 1] through a regular scale, two at a
// time: the steps from the start, clamped, rounded half to even by adding and taking away
// 1.5 * 2^52 (exact below 2^51), turned to the drawing direction and clamped again, all exact in
// doubles. The offset of a value that is not finite is left to the caller; returns whether there
// was such a value.
template <bool Forward>
bool LinearOffsets(const AxisScale& S, const double* V, int Count, int* Offsets) {
    const __m128d start = _mm_set1_pd(S.Start);
    const __m128d perPixel = _mm_set1_pd(S.ValuePerPixel);
    const __m128d length = _mm_set1_pd(static_cast<double>(S.AxisLength));
    const __m128d limit = _mm_set1_pd(AxisScale::kOffsetLimit);
    const __m128d lowLimit = _mm_set1_pd(-AxisScale::kOffsetLimit);
    const __m128d shifter = _mm_set1_pd(0x1.8p52);
    __m128d notFinite = _mm_setzero_pd();
    int k = 0;
    for (; k + 2 <= Count; k += 2) {
        const __m128d v = _mm_loadu_pd(V + k);
        notFinite = _mm_or_pd(notFinite, _mm_cmpunord_pd(_mm_sub_pd(v, v), v));
        __m128d steps = _mm_div_pd(_mm_sub_pd(v, start), perPixel);
        steps = _mm_min_pd(_mm_max_pd(steps, lowLimit), limit);
        __m128d offset = _mm_sub_pd(_mm_add_pd(steps, shifter), shifter);
        if constexpr (!Forward) offset = _mm_min_pd(_mm_max_pd(_mm_sub_pd(length, offset), lowLimit), limit);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(Offsets + k), _mm_cvttpd_epi32(offset));
    }
    const bool seen = _mm_movemask_pd(notFinite) != 0;
    return LinearOneByOne(S, V + k, Count - k, Offsets + k) || seen;
}

#if defined(HELVORA_X86_DISPATCH)

// LinearOffsets four values at a time, for processors with AVX.
template <bool Forward>
__attribute__((target("avx"))) bool LinearOffsetsAvx(const AxisScale& S, const double* V, int Count, int* Offsets) {
    const __m256d start = _mm256_set1_pd(S.Start);
    const __m256d perPixel = _mm256_set1_pd(S.ValuePerPixel);
    const __m256d length = _mm256_set1_pd(static_cast<double>(S.AxisLength));
    const __m256d limit = _mm256_set1_pd(AxisScale::kOffsetLimit);
    const __m256d lowLimit = _mm256_set1_pd(-AxisScale::kOffsetLimit);
    const __m256d shifter = _mm256_set1_pd(0x1.8p52);
    __m256d notFinite = _mm256_setzero_pd();
    int k = 0;
    for (; k + 4 <= Count; k += 4) {
        const __m256d v = _mm256_loadu_pd(V + k);
        notFinite = _mm256_or_pd(notFinite, _mm256_cmp_pd(_mm256_sub_pd(v, v), v, _CMP_UNORD_Q));
        __m256d steps = _mm256_div_pd(_mm256_sub_pd(v, start), perPixel);
        steps = _mm256_min_pd(_mm256_max_pd(steps, lowLimit), limit);
        __m256d offset = _mm256_sub_pd(_mm256_add_pd(steps, shifter), shifter);
        if constexpr (!Forward) offset = _mm256_min_pd(_mm256_max_pd(_mm256_sub_pd(length, offset), lowLimit), limit);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Offsets + k), _mm256_cvttpd_epi32(offset));
    }
    const bool seen = _mm256_movemask_pd(notFinite) != 0;
    return LinearOffsets<Forward>(S, V + k, Count - k, Offsets + k) || seen;
}
#endif

#else

template <bool Forward>
bool LinearOffsets(const AxisScale& S, const double* V, int Count, int* Offsets) {
    return LinearOneByOne(S, V, Count, Offsets);
}

#endif

// The offsets of the finite values through a regular scale, in the widest steps the processor
// takes; returns whether a value was not finite (its offset left to the caller).
bool RegularLinearOffsets(const AxisScale& S, const double* V, int Count, int* Offsets) {
#if defined(HELVORA_X86_DISPATCH)
    if (CpuHasAvx())
        return S.Forward ? LinearOffsetsAvx<true>(S, V, Count, Offsets) : LinearOffsetsAvx<false>(S, V, Count, Offsets);
#endif
    return S.Forward ? LinearOffsets<true>(S, V, Count, Offsets) : LinearOffsets<false>(S, V, Count, Offsets);
}

bool LinearFiniteToOffsets(const AxisScale& S, const double* V, int Count, int* Offsets) {
    if (IsRegular(S)) return RegularLinearOffsets(S, V, Count, Offsets);
    return LinearOneByOne(S, V, Count, Offsets);
}

}  // namespace

const AxisTransform LinearTransform{&LinearValueToPixel, &LinearPixelsToValue, &LinearFiniteToOffsets};

double WideLinearSteps(const AxisScale& S, double Value) {
    if (std::isnan(Value)) return -1.0;
    const double perPixel = S.ValuePerPixel;
    // Ends whose difference overflows: each value is divided first.
    if (std::isfinite(Value) && std::isfinite(perPixel) && perPixel > 0.0) return Value / perPixel - S.Start / perPixel;
    return (Value - S.Start) / perPixel;
}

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

namespace {

// The parts that the ticks of e are drawn with: the state's made usable, or the table's where
// those give no usable number of ticks; and the label digits they need.
void ChooseTickingParts(AxisScaleState& s, AxisEnds e) {
    const int m = LeadingDigitsOf(e, s.RangeExponent);
    RepairParts(s.Parts, m);
    if (!UsableTickCount(TickEstimate(s, e))) s.Parts = TablePartsAt(m);
    s.LabelDigits = LabelDigitsFor(s.ScaleExponent, s.RangeExponent, EffectiveLabelPart(s.Parts));
}

}  // namespace

AxisEnds CalculateLinearEnds(AxisScaleState& State, AxisEnds Ends) {
    if (!IsUsableRange(Ends)) Ends = kDefaultEnds;
    const AxisEnds rounded = RoundEnds(State, SpreadEqualEnds(Ends));
    // Judged by the ticks that will be drawn: parts too fine to draw give way to the table's.
    AxisScaleState ticking = State;
    ChooseTickingParts(ticking, rounded);
    if (TicksResolvable(ticking, rounded)) return rounded;
    // Ticks too fine for the magnitude of the ends are spread as equal ends are.
    return RoundEnds(State, WidenAsEqualEnds(Ends));
}

AxisTickDivision BuildLinearTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options) {
    AxisTickDivision d;
    d.ValuePerPixel = ValuePerPixelOf(Ends, Options.AxisLength);
    const AxisScale scale = ScaleOf(LinearTransform, State, Ends, d.ValuePerPixel, Options);
    if (!(IsUsableRange(Ends) && Ends.Start < Ends.Stop)) return EndTicksOnly(d, scale);

    ChooseTickingParts(State, Ends);

    TickList ticks(scale);
    AddTicks(ticks, State, Ends, scale, Options);
    ticks.WriteInto(d);
    d.TickCount = static_cast<int>(d.TickPositions.size());
    if (Options.ShowScaleLabels && State.ShowExponent)
        d.ExponentLabel = kExponentLabelPrefix + IntToStr(State.ScaleExponent);
    return d;
}

std::string FormatScaleValue(const AxisScaleState& State, double Value) {
    if (State.ShowExponent)
        return FloatToStrF(ExpMinus(Value, State.ScaleExponent), ffFixed, 15, std::max(State.LabelDigits - 1, 0));
    if (State.LabelDigits <= State.ScaleExponent) return FloatToStrF(Value, ffFixed, 15, 0);
    return FloatToStrF(Value, ffFixed, 15, State.LabelDigits - State.ScaleExponent - 1);
}
