#pragma once
// An axis scale calculated as an axis does it: the scaling's ends, then its ticks, and the value
// map of the result, for the tests of the linear and the logarithmic scaling.

#include <string>

#include "plot/AxisScaling.h"

struct CalculatedScale {
    AxisScaleState State;
    AxisEnds Ends;
    AxisTickDivision Ticks;
    AxisScale Map;
};

inline constexpr int kScaleLength = 340;

inline AxisTickOptions ScaleOptions(TZyAxisOrientation orientation = AxHorizontal, bool twisted = false) {
    AxisTickOptions o;
    o.AxisLength = kScaleLength;
    o.Orientation = orientation;
    o.Twisted = twisted;
    return o;
}

inline CalculatedScale CalculateScale(TZyAxScaling scaling, double start, double stop, TZyAxEnd startEnd = AxAutoRange,
                                      TZyAxEnd stopEnd = AxAutoRange, const AxisTickOptions& options = ScaleOptions()) {
    CalculatedScale s;
    s.State.Scaling = scaling;
    s.State.StartEnd = startEnd;
    s.State.StopEnd = stopEnd;
    const auto scalingObject = MakeAxisScaling(scaling);
    s.Ends = scalingObject->CalculateEnds(s.State, {start, stop}, false);
    s.Ticks = scalingObject->BuildTicks(s.State, s.Ends, options);
    s.Map = ScaleOf(scalingObject->Transform(), s.State, s.Ends, s.Ticks.ValuePerPixel, options);
    return s;
}

inline std::string LabelTexts(const AxisTickDivision& d) {
    std::string texts;
    for (const auto& l : d.Labels) texts += (texts.empty() ? "" : " ") + l.Text;
    return texts;
}
