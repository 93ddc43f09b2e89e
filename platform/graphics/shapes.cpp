/*
 * Turns lines, polygons, rectangles and ellipses in 64-bit device coordinates into ShapeJobs:
 * Cairo path callbacks for Fill and Stroke, or pixel data in Outline and PenRuns, plus stroke
 * settings and the pixel Bounds. Before coordinates reach Cairo they are cut to the clip grown by
 * the pen's reach, or clamped to SafeCairo. Thin solid ellipses skip Cairo's curves: RowsOf
 * computes their pixel spans near the clip, and SplitEllipse divides them into pen ring and
 * inside. RectangleFast draws simple rectangles straight on the pixels; when it returns false the
 * caller builds a RectangleJob instead.
 */
#include "platform/graphics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/graphics/clipgeom.h"

namespace {

// Ellipses whose extent stays below 2^21 (2097152) go to cairo_arc directly, and a degenerate
// ellipse's line end points are clamped to this magnitude.
constexpr std::int64_t SafeCairo = std::int64_t{1} << 21;

std::int64_t Clamp64(std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::min(std::max(v, lo), hi); }

// Half the int range leaves headroom: the difference of two results, such as a TRect's Right -
// Left, still fits in an int.
int ClampInt(std::int64_t v) {
    return static_cast<int>(Clamp64(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

DoubleBox BoxOf(const TRect& r) { return {double(r.Left), double(r.Top), double(r.Right), double(r.Bottom)}; }

// Needs count of at least one, since it reads points[0]. The right and bottom are exclusive
// because points name pixels. For example, points (2,3) and (5,7) with margin 1 give {1, 2, 7, 9}.
TRect BoundsOf(const DevicePoint* points, std::size_t count, int margin) {
    std::int64_t left = points[0].X, right = points[0].X, top = points[0].Y, bottom = points[0].Y;
    for (std::size_t i = 1; i < count; ++i) {
        left = std::min(left, points[i].X);
        right = std::max(right, points[i].X);
        top = std::min(top, points[i].Y);
        bottom = std::max(bottom, points[i].Y);
    }
    return {ClampInt(left - margin), ClampInt(top - margin), ClampInt(right + margin + 1),
            ClampInt(bottom + margin + 1)};
}

// Adds the segment a-b (pixel centres) cut to box; it continues the current sub-path when it starts
// where that one ended, so the stroke joins them instead of capping both.
void AddSegment(cairo_t* cr, const DevicePoint& a, const DevicePoint& b, const DoubleBox& box) {
    // Device coordinates are far inside the 53 bits a double holds exactly.
    DoublePoint p{static_cast<double>(a.X) + 0.5, static_cast<double>(a.Y) + 0.5};
    DoublePoint q{static_cast<double>(b.X) + 0.5, static_cast<double>(b.Y) + 0.5};
    // When ClipSegment returns false, nothing is added to the path.
    if (!ClipSegment(p, q, box)) return;
    double x = 0, y = 0;
    // The current point is read only when there is one. If the previous segment was cut, its end
    // differs from this start, and a new sub-path begins. For example, (0,0)-(10,0) followed by
    // (10,0)-(10,10) meets at (10.5, 0.5) and gets only a line_to.
    if (!cairo_has_current_point(cr) || (cairo_get_current_point(cr, &x, &y), x != p.X || y != p.Y))
        cairo_move_to(cr, p.X, p.Y);
    cairo_line_to(cr, q.X, q.Y);
}

// Takes the polygon by value because it may be replaced by its clipped copy. Clipping runs only
// when some vertex lies outside the box. Fewer than three vertices left adds nothing.
void AddPolygon(cairo_t* cr, std::vector<DoublePoint> polygon, const DoubleBox& box) {
    const bool inside =
        std::all_of(polygon.begin(), polygon.end(), [&](const DoublePoint& p) { return box.Contains(p); });
    if (!inside) polygon = ClipPolygon(polygon, box);
    if (polygon.size() < 3) return;
    cairo_move_to(cr, polygon[0].X, polygon[0].Y);
    for (std::size_t i = 1; i < polygon.size(); ++i) cairo_line_to(cr, polygon[i].X, polygon[i].Y);
    cairo_close_path(cr);
}

// Right and bottom are exclusive edges, so the width is right - left. Empty or inverted rectangles
// add nothing.
void AddRect(cairo_t* cr, double left, double top, double right, double bottom) {
    if (right > left && bottom > top) cairo_rectangle(cr, left, top, right - left, bottom - top);
}

// An axis-parallel ellipse; flattened and cut when too far out for Cairo.
void AddEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const DoubleBox& box) {
    if (std::abs(cx) + rx < SafeCairo && std::abs(cy) + ry < SafeCairo) {
        // Draws a unit circle under translate and scale. The save/restore undoes the transform
        // while the path keeps its shape.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        return;
    }
    // Beyond SafeCairo the ellipse becomes an 8192-vertex polygon (angle step 2π/8192) in doubles,
    // and AddPolygon cuts it to the box.
    constexpr int steps = 8192;
    std::vector<DoublePoint> polygon(steps);
    for (int i = 0; i < steps; ++i) {
        const double t = 2 * std::numbers::pi * i / steps;
        polygon[static_cast<std::size_t>(i)] = {cx + rx * std::cos(t), cy + ry * std::sin(t)};
    }
    AddPolygon(cr, std::move(polygon), box);
}

// The pixels whose centres lie in the ellipse inscribed in the box [l, r] x [t, b] (pixel corners),
// row by row, for the rows near the clip; spans are inclusive and cut to one pixel beyond it.
struct EllipseRows {
    std::int64_t First = 0;                                    // row of Spans[0]
    std::vector<std::pair<std::int64_t, std::int64_t>> Spans;  // empty rows have first > last
    // Rows outside the computed range return the empty span {1, 0}, so the neighbours of the first
    // and last rows count as empty.
    std::pair<std::int64_t, std::int64_t> Row(std::int64_t y) const {
        if (y < First || y >= First + static_cast<std::int64_t>(Spans.size())) return {1, 0};
        return Spans[static_cast<std::size_t>(y - First)];
    }
};

EllipseRows RowsOf(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, const TRect& clip) {
    EllipseRows rows;
    // For example, l=0 and r=10 give cx=5 and rx=5. Rows start one above the clip and end one
    // below it, so SplitEllipse can see the neighbours of every clipped row.
    const double cx = (double(l) + double(r)) / 2, cy = (double(t) + double(b)) / 2;
    const double rx = (double(r) - double(l)) / 2, ry = (double(b) - double(t)) / 2;
    rows.First = std::max<std::int64_t>(t, clip.Top - 1);
    const std::int64_t last = std::min<std::int64_t>(b - 1, clip.Bottom);
    for (std::int64_t y = rows.First; y <= last; ++y) {
        // This is the row's pixel-centre distance from cy in units of ry. A row whose centre lies
        // outside the ellipse gets an empty span.
        const double v = (double(y) + 0.5 - cy) / ry;
        if (v * v > 1) {
            rows.Spans.push_back({1, 0});
            continue;
        }
        // Pixel x is in when its centre x+0.5 lies within cx ± half. For example, box 0..4: on row
        // 0, v=-0.75 and half≈1.32, so from=ceil(0.18)=1 and to=floor(2.82)=2.
        const double half = rx * std::sqrt(1 - v * v);
        const double from = std::max(std::ceil(cx - half - 0.5), double(clip.Left - 1));
        const double to = std::min(std::floor(cx + half - 0.5), double(clip.Right));
        rows.Spans.push_back({static_cast<std::int64_t>(from), static_cast<std::int64_t>(to)});
    }
    return rows;
}

void AddRun(std::vector<TRect>& runs, std::int64_t from, std::int64_t to, std::int64_t y) {
    // Turns an inclusive span into a one-row TRect with exclusive right. Empty spans are skipped.
    if (from <= to) runs.push_back({int(from), int(y), int(to) + 1, int(y) + 1});
}

// Splits the ellipse's pixels into its one-pixel ring (those with a 4-neighbour outside) and the
// inside, as runs within clip.
void SplitEllipse(const EllipseRows& rows, const TRect& clip, std::vector<TRect>& ring, std::vector<TRect>& inside) {
    // rows.First may lie one above the clip; that row only serves as a neighbour.
    for (std::int64_t y = std::max<std::int64_t>(rows.First, clip.Top); y < clip.Bottom; ++y) {
        const auto [a, b] = rows.Row(y);
        if (a > b) continue;
        const auto [upA, upB] = rows.Row(y - 1);
        const auto [downA, downB] = rows.Row(y + 1);
        std::int64_t leftEnd = b, rightStart = a;  // whole row is ring when a neighbour row is empty
        // Pixels left of both neighbour rows' starts have a vertical neighbour outside. For
        // example, span 2..9 with 4..7 above and 3..8 below gives ring 2..3 and 8..9, and inside
        // 4..7.
        if (upA <= upB && downA <= downB) {
            leftEnd = std::max({a, upA - 1, downA - 1});
            rightStart = std::min({b, upB + 1, downB + 1});
        }
        // When the left and right ring parts meet or overlap, the whole row is ring.
        if (leftEnd + 1 >= rightStart) {
            AddRun(ring, a, b, y);
            continue;
        }
        AddRun(ring, a, leftEnd, y);
        AddRun(inside, leftEnd + 1, rightStart - 1, y);
        AddRun(ring, rightStart, b, y);
    }
}

void AddRuns(cairo_t* cr, const std::vector<TRect>& runs) {
    // All runs join one path and are filled together.
    for (const TRect& r : runs) cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
}

}  // namespace

TRect ExpandedClip(const TRect& clip, int margin) {
    // For example, clip {0,0,100,50} with margin 3 gives {-3,-3,103,53}.
    return {clip.Left - margin, clip.Top - margin, clip.Right + margin, clip.Bottom + margin};
}

ShapeJob WideLinesJob(const DevicePoint* points, std::size_t count, bool closed, int width, const TRect& clip) {
    ShapeJob job;
    // A margin of width+2 puts the cut ends of segments, with their caps and joins, farther from
    // the clip than the pen reaches.
    const DoubleBox box = BoxOf(ExpandedClip(clip, width + 2));
    std::vector<DevicePoint> path(points, points + count);
    // The points are copied into the callback, so the job does not depend on the caller's array. A
    // closed path adds a last segment back to the first point through the modulo.
    job.Stroke = [path = std::move(path), closed, box](cairo_t* cr) {
        const std::size_t segments = closed ? path.size() : path.size() - 1;
        for (std::size_t s = 0; s < segments; ++s) AddSegment(cr, path[s], path[(s + 1) % path.size()], box);
    };
    job.StrokeWidth = width;
    job.Bounds = BoundsOf(points, count, width);
    return job;
}

ShapeJob PolygonJob(const DevicePoint* points, std::size_t count, int penWidth, const TRect& clip) {
    ShapeJob job;
    const DoubleBox box = BoxOf(ExpandedClip(clip, 2));
    std::vector<DoublePoint> corners;
    corners.reserve(count);
    for (std::size_t i = 0; i < count; ++i) corners.push_back({double(points[i].X), double(points[i].Y)});
    // The fill uses pixel corners, without the +0.5 of strokes.
    job.Fill = [corners = std::move(corners), box](cairo_t* cr) { AddPolygon(cr, corners, box); };
    // A thin pen hands the raw closed outline to the pixel drawer. Wider pens reuse WideLinesJob's
    // closed stroke.
    if (penWidth <= 1) {
        job.Outline.assign(points, points + count);
        job.OutlineClosed = true;
    } else {
        ShapeJob lines = WideLinesJob(points, count, true, penWidth, clip);
        job.Stroke = std::move(lines.Stroke);
        job.StrokeWidth = penWidth;
    }
    job.Bounds = BoundsOf(points, count, penWidth);
    return job;
}

ShapeJob RectangleJob(const DevicePoint& topLeft, const DevicePoint& bottomRight, const TPen& pen, const TRect& clip) {
    ShapeJob job;
    const int width = pen.Width() <= 1 ? 1 : pen.Width();
    const TRect box = ExpandedClip(clip, width + 2);
    // Exact: cutting an axis-parallel rectangle only moves edges that lie outside the box.
    const double l = double(Clamp64(topLeft.X, box.Left, box.Right));
    const double t = double(Clamp64(topLeft.Y, box.Top, box.Bottom));
    const double r = double(Clamp64(bottomRight.X, box.Left, box.Right));
    const double b = double(Clamp64(bottomRight.Y, box.Top, box.Bottom));
    const DevicePoint corners[2] = {topLeft, bottomRight};
    job.Bounds = BoundsOf(corners, 2, width);
    if (pen.Style() == psClear) {
        // A clear pen leaves only the fill, one pixel short at the right and bottom edges.
        job.Fill = [=](cairo_t* cr) { AddRect(cr, l, t, r - 1, b - 1); };
    } else if (width == 1) {
        // The fill sits inside the frame. The outline corners are inclusive pixels: topLeft (0,0)
        // and bottomRight (4,3) give (0,0), (3,0), (3,2), (0,2).
        job.Fill = [=](cairo_t* cr) { AddRect(cr, l + 1, t + 1, r - 1, b - 1); };
        const std::int64_t right = bottomRight.X - 1;
        const std::int64_t bottom = bottomRight.Y - 1;
        if (right == topLeft.X && bottom == topLeft.Y) {
            // A one-pixel box: every edge has zero length, so draw its pixel as a one-step line.
            job.Outline = {{topLeft.X, topLeft.Y}, {topLeft.X + 1, topLeft.Y}};
        } else {
            job.Outline = {{topLeft.X, topLeft.Y}, {right, topLeft.Y}, {right, bottom}, {topLeft.X, bottom}};
            job.OutlineClosed = true;
        }
    } else {
        // psInsideFrame keeps the whole pen inside the box: width 4 with l=0 and r=20 strokes
        // 2..18, and the pen covers 0..20. Other styles centre the pen on the outer pixel centres.
        // When the box is narrower than twice the inset, the max makes the edges equal, and
        // AddRect adds nothing.
        const double inset = pen.Style() == psInsideFrame ? width / 2.0 : 0.5;
        job.Fill = [=](cairo_t* cr) { AddRect(cr, l, t, r, b); };
        job.Stroke = [=](cairo_t* cr) {
            AddRect(cr, l + inset, t + inset, std::max(l + inset, r - inset), std::max(t + inset, b - inset));
        };
        job.StrokeWidth = width;
        job.StrokeRoundEnds = false;
    }
    return job;
}

ShapeJob EllipseJob(const DevicePoint& topLeft, const DevicePoint& bottomRight, const TPen& pen, const TRect& clip) {
    ShapeJob job;
    const int width = pen.Width() <= 1 ? 1 : pen.Width();
    const DoubleBox box = BoxOf(ExpandedClip(clip, width + 2));
    const double l = double(topLeft.X), t = double(topLeft.Y), r = double(bottomRight.X), b = double(bottomRight.Y);
    const DevicePoint corners[2] = {topLeft, bottomRight};
    job.Bounds = BoundsOf(corners, 2, width);
    // This takes clear pens and one-pixel solid or inside-frame pens.
    if (pen.Style() == psClear || (width == 1 && (pen.Style() == psSolid || pen.Style() == psInsideFrame))) {
        // Pixel-exact, and safe for any coordinates: only rows near the clip are computed.
        const bool clear = pen.Style() == psClear;
        // The bool subtracts 0 or 1, so a clear pen shrinks the box at the right and bottom like
        // RectangleJob's clear fill. With a clear pen the ring pixels join the fill.
        const EllipseRows rows = RowsOf(topLeft.X, topLeft.Y, bottomRight.X - clear, bottomRight.Y - clear, clip);
        std::vector<TRect> ring, inside;
        SplitEllipse(rows, clip, ring, inside);
        if (clear) inside.insert(inside.end(), ring.begin(), ring.end());
        else job.PenRuns = std::move(ring);
        job.Fill = [inside = std::move(inside)](cairo_t* cr) { AddRuns(cr, inside); };
        return job;
    }
    // The outline runs through the centres of the outermost pixels.
    const double inset = pen.Style() == psInsideFrame && width > 1 ? (width - 1) / 2.0 : 0.0;
    const double cx = (l + r) / 2, cy = (t + b) / 2;
    // Box 0..10 with width 1 gives cx=5 and rx=4.5, so the path passes through the pixel centres
    // 0.5 and 9.5. For psInsideFrame with width 5, inset 2 puts the centre line at 2.5 and 7.5,
    // and the pen covers 0..10.
    const double rx = (r - l - 1) / 2 - inset, ry = (b - t - 1) / 2 - inset;
    job.StrokeWidth = width;
    if (rx <= 0 || ry <= 0) {  // a box one pixel wide or high: the ellipse is a line
        job.Stroke = [=](cairo_t* cr) {
            // The inclusive end pixel is bottomRight-1. Both ends are clamped to ±SafeCairo before
            // AddSegment cuts them to the box.
            DevicePoint from{Clamp64(topLeft.X, -SafeCairo, SafeCairo), Clamp64(topLeft.Y, -SafeCairo, SafeCairo)};
            DevicePoint to{Clamp64(bottomRight.X - 1, -SafeCairo, SafeCairo),
                           Clamp64(bottomRight.Y - 1, -SafeCairo, SafeCairo)};
            AddSegment(cr, from, to, box);
        };
        job.StrokeRoundEnds = false;
        return job;
    }
    job.Fill = [=](cairo_t* cr) { AddEllipse(cr, cx, cy, rx, ry, box); };
    job.Stroke = [=](cairo_t* cr) { AddEllipse(cr, cx, cy, rx, ry, box); };
    // A one-pixel pen reaches this point only with a style other than clear, solid or
    // inside-frame, so that stroke is the dashed one.
    job.StrokeDashed = width == 1;
    return job;
}

bool RectangleFast(CanvasTarget& target, const TRect& clip, const DevicePoint& topLeft, const DevicePoint& bottomRight,
                   const TPen& pen, const TBrush& brush) {
    const bool penClear = pen.Style() == psClear;
    const bool penThinSolid = pen.Width() <= 1 && (pen.Style() == psSolid || pen.Style() == psInsideFrame);
    if (!target.Raster() || (brush.Style() != bsSolid && brush.Style() != bsClear) || !(penClear || penThinSolid))
        return false;
    // The corners are clamped to the clip grown by 2, so the frame edges of an overhanging
    // rectangle fall outside the clip.
    const TRect box = ExpandedClip(clip, 2);
    const int l = int(Clamp64(topLeft.X, box.Left, box.Right)), t = int(Clamp64(topLeft.Y, box.Top, box.Bottom));
    const int r = int(Clamp64(bottomRight.X, box.Left, box.Right)),
              b = int(Clamp64(bottomRight.Y, box.Top, box.Bottom));
    const PixelBuffer pixels = target.Pixels();
    // Every area is cut to the clip and combined by the pen's mode, the brush's colour included.
    const auto apply = [&](const TRect& area, TColor color) {
        ApplyToRect(pixels, IntersectRects(area, clip), MakeRasterOp(pen.Mode(), ColorToPixel(color)));
    };
    if (penClear) {
        if (brush.Style() == bsSolid) apply({l, t, r - 1, b - 1}, brush.Color());
    } else {
        if (brush.Style() == bsSolid) apply({l + 1, t + 1, r - 1, b - 1}, brush.Color());
        // Under pmNop the frame pixels are left alone. The bottom row and right column are drawn
        // only when they differ from the top and left, so no pixel gets the raster operation
        // twice.
        if (pen.Mode() != pmNop) {
            apply({l, t, r, t + 1}, pen.Color());
            if (b - 1 > t) apply({l, b - 1, r, b}, pen.Color());
            apply({l, t + 1, l + 1, b - 1}, pen.Color());
            if (r - 1 > l) apply({r - 1, t + 1, r, b - 1}, pen.Color());
        }
    }
    // This reports the changed pixels, cut to the clip.
    target.Touched(IntersectRects({l, t, r, b}, clip));
    return true;
}
