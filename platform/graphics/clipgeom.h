#pragma once
// Clipping in double before coordinates reach Cairo, whose 24.8 fixed point overflows near 2^23.
// Every result differs from the input only outside the given box, so the caller clips to its
// visible area widened by a margin (the pen width and a pixel).

#include <vector>

struct DoublePoint {
    double X = 0;
    double Y = 0;
};

struct DoubleBox {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    bool Contains(const DoublePoint& p) const { return p.X >= Left && p.X <= Right && p.Y >= Top && p.Y <= Bottom; }
};

// Cuts the segment a-b to box; false when nothing of it lies inside.
bool ClipSegment(DoublePoint& a, DoublePoint& b, const DoubleBox& box);

// The closed polygon cut to box (Sutherland-Hodgman). The box is convex, so every fill rule gives
// the same pixels inside it as the uncut polygon.
std::vector<DoublePoint> ClipPolygon(const std::vector<DoublePoint>& polygon, const DoubleBox& box);
