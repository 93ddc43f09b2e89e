/*
 * Builds the scale that a tick division is counted in, and turns collected ticks into the
 * division's arrays. Scalings fill a TickList over the scale from ScaleOf. WriteInto then clamps
 * each tick's offset to the line and, on a backward scale, reverses all three lists so they come
 * in drawing order.
 */
#include "plot/AxisTicks.h"

#include <algorithm>

AxisScale ScaleOf(const AxisTransform& Transform, const AxisScaleState& State, AxisEnds Ends, double ValuePerPixel,
                  const AxisTickOptions& Options) {
    AxisScale scale;
    scale.Transform = &Transform;
    scale.Start = Ends.Start;
    scale.LogStart = State.LogStart;
    scale.ValuePerPixel = ValuePerPixel;
    scale.AxisLength = Options.AxisLength;
    scale.Forward = CountsForward(Options.Orientation, Options.Twisted);
    return scale;
}

void TickList::WriteInto(AxisTickDivision& Division) const {
    AxisTickDivision& d = Division;
    d.TickPositions.clear();
    d.MajorTickFlags.clear();
    d.Labels.clear();
    for (const Tick& t : FTicks) {
        const int pos = std::clamp(FScale.DirectedOffset(t.Steps), 0, std::max(FScale.AxisLength, 0));
        d.TickPositions.push_back(pos);
        d.MajorTickFlags.push_back(t.Major);
        if (t.Label) d.Labels.push_back({pos, *t.Label});
    }
    // On a backward scale, value order runs away from the origin; reversing puts index 0 nearest
    // the origin.
    if (FScale.Forward) return;
    std::reverse(d.TickPositions.begin(), d.TickPositions.end());
    std::reverse(d.MajorTickFlags.begin(), d.MajorTickFlags.end());
    std::reverse(d.Labels.begin(), d.Labels.end());
}

AxisTickDivision EndTicksOnly(AxisTickDivision Division, const AxisScale& Scale) {
    TickList ticks(Scale);
    ticks.Add(0.0, false);
    ticks.Add(Scale.AxisLength, false);
    ticks.WriteInto(Division);
    // This gives 2: the two end ticks.
    Division.TickCount = static_cast<int>(Division.TickPositions.size());
    return Division;
}
