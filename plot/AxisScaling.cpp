#include "plot/AxisScaling.h"

#include <array>

#include "plot/AxisDateTime.h"
#include "plot/AxisLinear.h"
#include "plot/AxisLog.h"

namespace {

template <class Scaling>
std::unique_ptr<AxisScaling> Make() {
    return std::make_unique<Scaling>();
}

struct ScalingEntry {
    AxisValueMap Map;
    std::unique_ptr<AxisScaling> (*New)();
};

constexpr AxisValueMap kLinearMap{&AxisScale::LinearValueToPixel, &AxisScale::LinearPixelsToValue};
constexpr AxisValueMap kLogMap{&AxisScale::LogValueToPixel, &AxisScale::LogPixelsToValue};

// Indexed by TZyAxScaling. Date-time axes are linear in day numbers.
constexpr std::array<ScalingEntry, 4> kScalings{{
    {kLinearMap, &Make<LinearScaling>},
    {kLogMap, &Make<LogScaling>},
    {kLogMap, &Make<LogScaling>},
    {kLinearMap, &Make<DateTimeScaling>},
}};

const ScalingEntry& EntryOf(TZyAxScaling Scaling) {
    if (Scaling >= kScalings.size()) AxisScale::RaiseScalingNotSupported();
    return kScalings[Scaling];
}

}  // namespace

std::unique_ptr<AxisScaling> MakeAxisScaling(TZyAxScaling Scaling) { return EntryOf(Scaling).New(); }

AxisValueMap ValueMapOf(TZyAxScaling Scaling) { return EntryOf(Scaling).Map; }
