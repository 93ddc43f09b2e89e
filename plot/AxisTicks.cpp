#include "plot/AxisTicks.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/ZyArithm.h"
#include "platform/rtl/floatops.h"
#include "platform/rtl/numtext.h"

namespace {

// Tick multiples within this fraction of a step of an end count as lying on it.
constexpr double kOnStepTolerance = 1E-9;
// Beyond this, multiples of the tick step are no longer exact integers in a double.
constexpr double kLargestExactMultiple = 0x1p52;
// A middle dot, then 10 with the superscript code of rich captions.
constexpr const char* kExponentLabelPrefix = "\xC2\xB7" "10\\+";
constexpr const char* kDecadePowerPrefix = "10\\+ ";

struct Tick {
    double Steps = 0.0;  // pixel units from the Start end
    bool Major = false;
    std::optional<std::string> Label;
};

// Collects ticks in value order and hands them out in drawing order.
class TickList {
public:
    explicit TickList(const AxisScale& scale) : FScale(scale) {}

    void Add(double steps, bool major, std::optional<std::string> label = std::nullopt) {
        FTicks.push_back({steps, major, std::move(label)});
    }

    void WriteInto(AxisTickDivision& d) const {
        d.TickPositions.clear();
        d.MajorTickFlags.clear();
        d.Labels.clear();
        for (const Tick& t : FTicks) {
            const int pos = FScale.DirectedOffset(t.Steps);
            d.TickPositions.push_back(pos);
            d.MajorTickFlags.push_back(t.Major);
            if (t.Label) d.Labels.push_back({pos, *t.Label});
        }
        if (FScale.Forward) return;
        std::reverse(d.TickPositions.begin(), d.TickPositions.end());
        std::reverse(d.MajorTickFlags.begin(), d.MajorTickFlags.end());
        std::reverse(d.Labels.begin(), d.Labels.end());
    }

private:
    const AxisScale& FScale;
    std::vector<Tick> FTicks;
};

bool SamePixel(double a, double b) { return RoundClamped(a) == RoundClamped(b); }

// A range that cannot be divided: one plain tick at each end.
AxisTickDivision EndTicksOnly(AxisTickDivision d, const AxisScale& scale, double stopSteps) {
    TickList ticks(scale);
    ticks.Add(0.0, false);
    ticks.Add(stopSteps, false);
    ticks.WriteInto(d);
    d.TickCount = static_cast<int>(d.TickPositions.size());
    return d;
}

// The number of ticks the parts give a width, as a double (it may be far beyond any integer).
double TickEstimate(const AxisScaleState& s, double width) {
    return ExpMinus(width, s.RangeExponent) / s.Parts.TickPart + 1.0;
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

void AddLinearMultiples(TickList& ticks, const AxisScaleState& s, AxisEnds e, const LinearStepping& p,
                        double vpp, const AxisTickOptions& o) {
    const bool zeroCrossed = o.SkipZeroLabel && e.Start <= 0.0 && 0.0 < e.Stop;
    for (double k = p.FirstMultiple; k <= p.LastMultiple; k += 1.0) {
        const double value = k * p.TickStep;
        std::optional<std::string> label;
        if (o.ShowScaleLabels && IsMultipleOf(k, p.LabelEvery) && !(zeroCrossed && k == 0.0))
            label = FormatScaleValue(s, value);
        ticks.Add((value - e.Start) / vpp, IsMultipleOf(k, p.MajorEvery), std::move(label));
    }
}

// An end gets a plain tick of its own unless a multiple stands on its pixel.
void AddLinearTicks(TickList& ticks, const AxisScaleState& s, AxisEnds e, double vpp, const AxisTickOptions& o) {
    const LinearStepping p = SteppingOf(s, e);
    const bool anyMultiple = p.LastMultiple >= p.FirstMultiple;
    const auto stepsOf = [&](double k) { return (k * p.TickStep - e.Start) / vpp; };
    const double stopSteps = (e.Stop - e.Start) / vpp;
    if (!anyMultiple || !SamePixel(stepsOf(p.FirstMultiple), 0.0)) ticks.Add(0.0, false);
    AddLinearMultiples(ticks, s, e, p, vpp, o);
    if (!anyMultiple || !SamePixel(stepsOf(p.LastMultiple), stopSteps)) ticks.Add(stopSteps, false);
}

std::vector<double> MinorMantissas(double tickPart) {
    double step = ExpMinus(tickPart, -1);
    if (!(step > 0.0) || 10.0 / step > kMaxTickCount) step = 1.0;
    std::vector<double> mantissas;
    for (double j = 1.0;; j += 1.0) {
        const double m = ExpMinus(j * step, 0);
        if (m >= 10.0 - kOnStepTolerance) break;
        if (m > 1.0 + kOnStepTolerance) mantissas.push_back(m);
    }
    return mantissas;
}

bool IsDecade(double logValue) { return std::fabs(logValue - std::nearbyint(logValue)) < kOnStepTolerance; }

std::optional<std::string> LogEndLabel(TZyAxScaling scaling, double value, double logValue) {
    if (IsDecade(logValue)) return DecadeLabel(scaling, RoundClamped(logValue));
    if (scaling == AxLog) return FloatToStr(value);
    return std::nullopt;  // a power of ten with a whole exponent cannot name it
}

void AddLogDecades(TickList& ticks, const AxisScaleState& s, double vpp, const AxisTickOptions& o) {
    const double decades = s.LogStop - s.LogStart;
    std::vector<double> minors = MinorMantissas(s.Parts.TickPart);
    if (decades * static_cast<double>(minors.size() + 1) > kMaxTickCount - 2) minors.clear();
    minors.insert(minors.begin(), 1.0);
    const int first = static_cast<int>(std::floor(s.LogStart));
    const int last = static_cast<int>(std::ceil(s.LogStop));
    for (int decade = first; decade <= last; ++decade) {
        for (double mantissa : minors) {
            const double logValue = decade + std::log10(mantissa);
            if (logValue <= s.LogStart + kOnStepTolerance || logValue >= s.LogStop - kOnStepTolerance) continue;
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

}  // namespace

AxisScale ScaleOf(const AxisScaleState& State, AxisEnds Ends, double ValuePerPixel, const AxisTickOptions& Options) {
    AxisScale scale;
    scale.Scaling = State.Scaling;
    scale.Start = Ends.Start;
    scale.LogStart = State.LogStart;
    scale.ValuePerPixel = ValuePerPixel;
    scale.AxisLength = Options.AxisLength;
    scale.Forward = CountsForward(Options.Orientation, Options.Twisted);
    return scale;
}

AxisTickDivision BuildLinearTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options) {
    AxisTickDivision d;
    const double width = Ends.Stop - Ends.Start;
    d.ValuePerPixel = ValuePerPixelOf(width, Options.AxisLength);
    const AxisScale scale = ScaleOf(State, Ends, d.ValuePerPixel, Options);
    if (!(width > 0.0 && std::isfinite(width))) return EndTicksOnly(d, scale, 0.0);

    const int m = LeadingDigits(width, State.RangeExponent);
    RepairParts(State.Parts, m);
    if (!UsableTickCount(TickEstimate(State, width))) State.Parts = TablePartsAt(m);
    State.LabelDigits = LabelDigitsFor(State.ScaleExponent, State.RangeExponent, EffectiveLabelPart(State.Parts));

    TickList ticks(scale);
    AddLinearTicks(ticks, State, Ends, d.ValuePerPixel, Options);
    ticks.WriteInto(d);
    d.TickCount = static_cast<int>(d.TickPositions.size());
    if (Options.ShowScaleLabels && State.ShowExponent)
        d.ExponentLabel = kExponentLabelPrefix + IntToStr(State.ScaleExponent);
    return d;
}

AxisTickDivision BuildLogTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options) {
    AxisTickDivision d;
    const bool usable = Ends.Start > 0.0 && Ends.Stop > Ends.Start && std::isfinite(Ends.Stop);
    if (usable) {
        State.LogStart = std::log10(Ends.Start);
        State.LogStop = std::log10(Ends.Stop);
    }
    const double decades = State.LogStop - State.LogStart;
    d.ValuePerPixel = ValuePerPixelOf(decades, Options.AxisLength);
    const AxisScale scale = ScaleOf(State, Ends, d.ValuePerPixel, Options);
    if (!usable) return EndTicksOnly(d, scale, 0.0);

    d.TickCount = RoundClamped(decades);
    const bool labels = Options.ShowScaleLabels;
    TickList ticks(scale);
    ticks.Add(0.0, true, LabelIf(labels, LogEndLabel(State.Scaling, Ends.Start, State.LogStart)));
    AddLogDecades(ticks, State, d.ValuePerPixel, Options);
    ticks.Add(decades / d.ValuePerPixel, true, LabelIf(labels, LogEndLabel(State.Scaling, Ends.Stop, State.LogStop)));
    ticks.WriteInto(d);
    return d;
}

std::string FormatScaleValue(const AxisScaleState& State, double Value) {
    if (State.ShowExponent)
        return FloatToStrF(ExpMinus(Value, State.ScaleExponent), ffFixed, 15, std::max(State.LabelDigits - 1, 0));
    if (State.LabelDigits <= State.ScaleExponent) return FloatToStrF(Value, ffFixed, 15, 0);
    return FloatToStrF(Value, ffFixed, 15, State.LabelDigits - State.ScaleExponent - 1);
}

std::string DecadeLabel(TZyAxScaling Scaling, int Exponent) {
    if (Scaling == AxLogEE) return kDecadePowerPrefix + IntToStr(Exponent);
    const double value = IntExp10(Exponent);
    if (Exponent >= 0) return FloatToStrF(value, ffFixed, 15, 0);
    // Fixed text holds at most 18 decimals; smaller decades are written as powers.
    if (-Exponent > 18) return FloatToStr(value);
    return FloatToStrF(value, ffFixed, 15, -Exponent);
}
