/*
 * Clips segments and polygons to an axis-aligned box in double precision. ClipSegment narrows the
 * parameter range of a segment against the four box edges in one pass. ClipPolygon runs one
 * Sutherland-Hodgman pass per edge, each pass feeding the next. Inside and Crossing decide which
 * side of an edge a vertex lies on and where a polygon edge crosses it.
 */
#include "platform/graphics/clipgeom.h"

#include <utility>

bool ClipSegment(DoublePoint& a, DoublePoint& b, const DoubleBox& box) {
    // Liang-Barsky: the segment is a + t (b - a), t in [t0, t1].
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    double t0 = 0.0;
    double t1 = 1.0;
    const std::pair<double, double> edges[] = {
        {-dx, a.X - box.Left}, {dx, box.Right - a.X}, {-dy, a.Y - box.Top}, {dy, box.Bottom - a.Y}};
    // A negative p means the segment enters through that edge as t grows; q is the start's
    // distance inside the edge. For a=(-10,5), b=(10,5) and box x 0..4, the left edge gives t0 =
    // -10/-20 = 0.5 and the right edge t1 = 14/20 = 0.7, so the result is a=(0,5), b=(4,5).
    for (const auto& [p, q] : edges) {
        // A segment parallel to an edge is rejected only when it lies wholly outside that edge.
        if (p == 0.0) {
            if (q < 0.0) return false;
            continue;
        }
        const double t = q / p;
        if (p < 0.0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    // The original start is kept because a is overwritten before b is computed from it.
    const DoublePoint start = a;
    if (t0 > 0.0) a = {start.X + t0 * dx, start.Y + t0 * dy};
    if (t1 < 1.0) b = {start.X + t1 * dx, start.Y + t1 * dy};
    return true;
}

namespace {

enum class Edge { Left, Top, Right, Bottom };

// A point on the boundary counts as inside.
bool Inside(const DoublePoint& p, Edge edge, const DoubleBox& box) {
    switch (edge) {
        case Edge::Left: return p.X >= box.Left;
        case Edge::Top: return p.Y >= box.Top;
        case Edge::Right: return p.X <= box.Right;
        case Edge::Bottom: return p.Y <= box.Bottom;
    }
    // Reached only for a value outside the four enumerators.
    return true;
}

DoublePoint Crossing(const DoublePoint& a, const DoublePoint& b, Edge edge, const DoubleBox& box) {
    const bool vertical = edge == Edge::Left || edge == Edge::Right;
    const double bound = edge == Edge::Left    ? box.Left
                         : edge == Edge::Right ? box.Right
                         : edge == Edge::Top   ? box.Top
                                               : box.Bottom;
    if (vertical) {
        // Called only when the endpoints lie on opposite sides of the bound, so the divisor is
        // never zero.
        const double t = (bound - a.X) / (b.X - a.X);
        return {bound, a.Y + t * (b.Y - a.Y)};
    }
    const double t = (bound - a.Y) / (b.Y - a.Y);
    return {a.X + t * (b.X - a.X), bound};
}

std::vector<DoublePoint> ClipAgainst(const std::vector<DoublePoint>& input, Edge edge, const DoubleBox& box) {
    std::vector<DoublePoint> output;
    if (input.empty()) return output;
    output.reserve(input.size() + 4);
    // Starting from the last vertex handles the closing edge, last to first, as the first step.
    DoublePoint previous = input.back();
    bool previousInside = Inside(previous, edge, box);
    for (const DoublePoint& current : input) {
        const bool currentInside = Inside(current, edge, box);
        // Whenever the side changes, the crossing point is emitted before the current vertex. A
        // polygon wholly outside yields an empty result, and every later pass keeps it empty.
        if (currentInside != previousInside) output.push_back(Crossing(previous, current, edge, box));
        if (currentInside) output.push_back(current);
        previous = current;
        previousInside = currentInside;
    }
    return output;
}

}  // namespace

std::vector<DoublePoint> ClipPolygon(const std::vector<DoublePoint>& polygon, const DoubleBox& box) {
    std::vector<DoublePoint> result = polygon;
    for (Edge edge : {Edge::Left, Edge::Top, Edge::Right, Edge::Bottom}) result = ClipAgainst(result, edge, box);
    return result;
}
