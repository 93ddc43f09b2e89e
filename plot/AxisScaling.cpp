#include "plot/AxisScaling.h"

#include <array>

#include "plot/AxisDateTime.h"
#include "plot/AxisLinear.h"
#include "plot/AxisLog.h"

namespace {

// A scaling whose state is all in AxisScaleState: its ends and ticks are two plain functions.
template <AxisEnds (*EndsOf)(AxisScaleState&, AxisEnds),
          AxisTickDivision (*TicksOf)(AxisScaleState&, AxisEnds, const AxisTickOptions&), const AxisTransform& Map>
class StatelessScaling final : public AxisScaling {
public:
    AxisEnds CalculateEnds(AxisScaleState& State, AxisEnds Ends, bool) override { return EndsOf(State, Ends); }
    AxisTickDivision BuildTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options) override {
        return TicksOf(State, Ends, Options);
    }
    const AxisTransform& Transform() const override { return Map; }
};

using LinearScaling = StatelessScaling<CalculateLinearEnds, BuildLinearTicks, LinearTransform>;
using LogScaling = StatelessScaling<CalculateLogEnds, BuildLogTicks, LogTransform>;

// The date-time scaling keeps the calendar steps that its last ends chose, and scales a range
// outside the calendar as a linear one until a range within it comes again. Day numbers map
// linearly either way.
class DateTimeScaling final : public AxisScaling {
public:
    // The exponent rule of every non-linear scaling holds until a range falls outside the
    // calendar; the linear ends then set it again by their own rule.
    AxisEnds CalculateEnds(AxisScaleState& State, AxisEnds Ends, bool Zoomed) override {
        if (!IsUsableRange(Ends)) Ends = {1.0, 10.0};
        State.ShowExponent = ScaleExponentTooSmall(State);
        const std::optional<AxisEnds> snapped = ChooseDateTimeSteps(FSteps, Ends, Zoomed);
        FAsLinear = !snapped;
        return snapped ? *snapped : CalculateLinearEnds(State, Ends);
    }
    AxisTickDivision BuildTicks(AxisScaleState& State, AxisEnds Ends, const AxisTickOptions& Options) override {
        return FAsLinear ? BuildLinearTicks(State, Ends, Options) : BuildDateTimeTicks(FSteps, Ends, Options);
    }
    const AxisTransform& Transform() const override { return LinearTransform; }
    const DateTimeSteps* CalendarSteps() const override { return &FSteps; }
    std::optional<int> StepsTickCount() const override {
        if (FAsLinear) return std::nullopt;
        return FSteps.TickCount;
    }

private:
    DateTimeSteps FSteps;
    bool FAsLinear = false;
};

template <class Scaling>
std::unique_ptr<AxisScaling> Make() {
    return std::make_unique<Scaling>();
}

// Indexed by TZyAxScaling.
constexpr std::array<std::unique_ptr<AxisScaling> (*)(), 4> kScalings{{
    &Make<LinearScaling>,
    &Make<LogScaling>,
    &Make<LogScaling>,
    &Make<DateTimeScaling>,
}};

}  // namespace

std::unique_ptr<AxisScaling> MakeAxisScaling(TZyAxScaling Scaling) {
    if (Scaling >= kScalings.size()) AxisScale::RaiseScalingNotSupported();
    return kScalings[Scaling]();
}
