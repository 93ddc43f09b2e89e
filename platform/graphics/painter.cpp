/*
 * Paints the shapes described by a ShapeJob (fill path, stroke path, one-pixel outline, rectangles
 * of pen pixels) onto a CanvasTarget within a clip, using the pen's mode and dash style and the
 * brush's colour or hatch. Paint either draws through a Cairo context or, for a raster target
 * whose pen mode is not pmCopy, runs a combined pass. That pass labels each pixel of the affected
 * area as fill, pen or gap, then applies one raster operation per pixel. One-pixel outlines are
 * stepped by StepPolyline into a sink: straight into pixels, into rectangles for Cairo, or into
 * the label mask.
 */
#include "platform/graphics/painter.h"

#include <array>
#include <cstring>
#include <numeric>

#include "platform/graphics/imagesurface.h"
#include "platform/graphics/linestep.h"

// Run lengths in pixels, alternating ink and gap and starting with ink; psSolid and any other
// style answer no runs. The periods are 24, 6, 24 and 24 pixels.
const std::vector<int>& DashRuns(TPenStyle style) {
    static const std::vector<int> solid;
    static const std::vector<int> dash = {18, 6};
    static const std::vector<int> dot = {3, 3};
    static const std::vector<int> dashDot = {9, 6, 3, 6};
    static const std::vector<int> dashDotDot = {9, 3, 3, 3, 3, 3};
    switch (style) {
        case psDash: return dash;
        case psDot: return dot;
        case psDashDot: return dashDot;
        case psDashDotDot: return dashDotDot;
        default: return solid;
    }
}

namespace {

// Whether each position of one dash period is ink.
struct DashTable {
    std::array<bool, 32> On{};
    int Period = 0;
    // Expands the runs into one flag per position; e.g. {3, 3} gives three ink positions, then
    // three gap positions, and Period 6. The 32 entries hold every period DashRuns gives, the
    // longest being 24.
    explicit DashTable(const std::vector<int>& runs) {
        bool on = true;
        for (int run : runs) {
            for (int k = 0; k < run; ++k) On[static_cast<std::size_t>(Period++)] = on;
            on = !on;
        }
    }
};

// Visits the pixels of a one-pixel polyline; the dash pattern runs on across its segments.
template <class Sink>
void StepPolyline(const DevicePoint* points, std::size_t count, bool closed, const TRect& clip, TPenStyle style,
                  bool gaps, Sink& sink) {
    // Fewer than two points make no segment. A closed polyline adds the segment from the last
    // point back to the first through the modulo below.
    if (count < 2) return;
    const std::size_t segments = closed ? count : count - 1;
    const std::vector<int>& runs = DashRuns(style);
    if (runs.empty()) {
        for (std::size_t s = 0; s < segments; ++s) {
            const DevicePoint& a = points[s];
            const DevicePoint& b = points[(s + 1) % count];
            // Each segment leaves out its end pixel, so a shared vertex is drawn once, by the
            // segment that starts there.
            linestep::StepLine(a.X, a.Y, b.X, b.Y, clip, [&](int x, int y, std::int64_t) { sink.Fg(x, y); });
        }
        return;
    }
    const DashTable table(runs);
    // offset counts every step of the earlier segments, including those outside the clip, so the
    // dash phase does not depend on the clip. E.g. after a 30-step segment the dash pattern
    // (period 24) goes on at position 6, which is ink.
    std::int64_t offset = 0;
    for (std::size_t s = 0; s < segments; ++s) {
        const DevicePoint& a = points[s];
        const DevicePoint& b = points[(s + 1) % count];
        const std::int64_t start = offset;
        offset += linestep::StepLine(a.X, a.Y, b.X, b.Y, clip, [&](int x, int y, std::int64_t i) {
            if (table.On[static_cast<std::size_t>((start + i) % table.Period)]) sink.Fg(x, y);
            else if (gaps) sink.Bk(x, y);
        });
    }
}

// Applies the pen's raster operation to ink pixels and the gap operation, made from the brush
// colour, to gap pixels, directly in the pixel buffer; the coordinates arrive already clipped by
// StepPolyline.
struct RasterSink {
    PixelBuffer Pixels;
    RasterOp Pen;
    RasterOp Gap;
    void Fg(int x, int y) {
        std::uint32_t& p = Pixels.Row(y)[x];
        p = Pen.Apply(p);
    }
    void Bk(int x, int y) {
        std::uint32_t& p = Pixels.Row(y)[x];
        p = Gap.Apply(p);
    }
};

// Gathers pixels into runs of rectangles for a target without pixels.
struct RunSink {
    std::vector<TRect> Ink;
    std::vector<TRect> Gaps;
    // Only the last rectangle may grow: a pixel next to either end of a one-row run extends it
    // sideways, and one next to a one-column run extends it up or down. Anything else starts a 1 x
    // 1 rectangle. E.g. (5,2), (6,2), (7,2) become {5, 2, 8, 3}, while a diagonal line gives one
    // rectangle per pixel.
    static void Add(std::vector<TRect>& runs, int x, int y) {
        if (!runs.empty()) {
            TRect& r = runs.back();
            if (r.Height() == 1 && r.Top == y) {
                if (x == r.Right) {
                    ++r.Right;
                    return;
                }
                if (x == r.Left - 1) {
                    --r.Left;
                    return;
                }
            }
            if (r.Width() == 1 && r.Left == x) {
                if (y == r.Bottom) {
                    ++r.Bottom;
                    return;
                }
                if (y == r.Top - 1) {
                    --r.Top;
                    return;
                }
            }
        }
        runs.push_back({x, y, x + 1, y + 1});
    }
    void Fg(int x, int y) { Add(Ink, x, y); }
    void Bk(int x, int y) { Add(Gaps, x, y); }
};

// Label values of the combined mask.
enum : unsigned char { NoLabel = 0, FillLabel = 1, PenLabel = 2, GapLabel = 3 };

struct LabelSink {
    unsigned char* Data = nullptr;
    int Stride = 0;
    TRect Area;
    // Labels are indexed from Area's top-left corner; StepPolyline is clipped to Area, so every
    // pixel falls inside the mask.
    void Set(int x, int y, unsigned char label) const {
        Data[static_cast<std::ptrdiff_t>(y - Area.Top) * Stride + (x - Area.Left)] = label;
    }
    void Fg(int x, int y) const { Set(x, y, PenLabel); }
    void Bk(int x, int y) const { Set(x, y, GapLabel); }
};

void SetSourceColor(cairo_t* cr, TColor color) {
    const TColor rgb = ColorToRGB(color);
    cairo_set_source_rgb(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
}

// x and y are tile coordinates from 0 to 7; styles without a hatch fill the whole tile.
bool HatchPixel(TBrushStyle style, int x, int y) {
    switch (style) {
        case bsHorizontal: return y == 0;
        case bsVertical: return x == 0;
        case bsFDiagonal: return x == y;
        case bsBDiagonal: return x + y == 7;
        case bsCross: return x == 0 || y == 0;
        case bsDiagCross: return x == y || x + y == 7;
        default: return true;
    }
}

// An 8 x 8 hatch tile repeated from the device origin.
cairo_pattern_t* CreateHatch(TBrushStyle style, TColor color) {
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    // Cairo needs a flush before its pixel memory is written directly and mark_dirty afterwards.
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    // Opaque alpha over the colour's pixel value; pixels off the hatch stay 0, fully transparent,
    // so what lies beneath shows between the lines.
    const std::uint32_t ink = 0xFF000000u | ColorToPixel(color);
    for (int y = 0; y < 8; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < 8; ++x) row[x] = HatchPixel(style, x, y) ? ink : 0u;
    }
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    // The pattern holds its own reference to the tile, so the local one is released here.
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    return pattern;
}

void FillRuns(cairo_t* cr, const std::vector<TRect>& runs, TColor color) {
    if (runs.empty()) return;
    cairo_new_path(cr);
    for (const TRect& r : runs) cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
    SetSourceColor(cr, color);
    // All rectangles go in one path; with the winding rule, overlapping rectangles still fill
    // instead of cancelling as they would under even-odd.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

// Renders a path into a fresh A8 surface over area; the caller destroys it.
cairo_surface_t* RenderCoverage(const TRect& area, const std::function<void(cairo_t*)>& draw) {
    // The mask starts at 0 and raises EInvalidOperation when it cannot be made. Without
    // antialiasing each pixel is either untouched or fully covered, and the translation maps
    // area's top-left corner to the mask's origin.
    cairo_surface_t* mask = NewCheckedImageSurface(CAIRO_FORMAT_A8, area.Width(), area.Height());
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr, -area.Left, -area.Top);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    return mask;
}

// Marks every covered pixel of coverage (same size as the labels) with label.
void Label(cairo_surface_t* coverage, unsigned char* labels, int stride, int width, int height, unsigned char label) {
    const unsigned char* source = cairo_image_surface_get_data(coverage);
    const int sourceStride = cairo_image_surface_get_stride(coverage);
    // Half coverage or more counts as covered. A later call overwrites the labels of an earlier
    // one, which is how the pen wins over the fill.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (source[y * sourceStride + x] >= 128) labels[y * stride + x] = label;
}

}  // namespace

Painter::Painter(CanvasTarget& target, const TRect& clip, const TPen& pen, const TBrush& brush)
    : FTarget(target), FClip(clip), FPen(pen), FBrush(brush) {}

// A clear pen or pmNop changes no pixel, so every pen pass is skipped.
bool Painter::PenVisible() const { return FPen.Style() != psClear && FPen.Mode() != pmNop; }

void Painter::SetBrushSource(cairo_t* cr) const {
    // Solid and clear brushes paint in plain colour; every other style becomes the hatch tile.
    if (FBrush.Style() == bsSolid || FBrush.Style() == bsClear) {
        SetSourceColor(cr, FBrush.Color());
        return;
    }
    cairo_pattern_t* hatch = CreateHatch(FBrush.Style(), FBrush.Color());
    // cairo_set_source keeps its own reference, so the local pattern is released at once.
    cairo_set_source(cr, hatch);
    cairo_pattern_destroy(hatch);
}

void Painter::SetPenStroke(cairo_t* cr, const ShapeJob& job) const {
    SetSourceColor(cr, FPen.Color());
    cairo_set_line_width(cr, job.StrokeWidth);
    // Round ends give round caps and joins, others square caps and mitred joins; a dashed stroke
    // switches to butt caps so each dash keeps exactly its run length.
    cairo_set_line_cap(cr, job.StrokeRoundEnds ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, job.StrokeRoundEnds ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    const std::vector<int>& runs = DashRuns(FPen.Style());
    if (job.StrokeDashed && !runs.empty()) {
        std::vector<double> dashes(runs.begin(), runs.end());
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
    } else {
        // Clears any dash left on the context by an earlier stroke.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

void Painter::Paint(const ShapeJob& job) {
    if (EmptyRect(IntersectRects(job.Bounds, FClip))) return;
    // With a mode other than pmCopy, painting fill and pen one after the other would apply the
    // operation twice where they overlap, and under a mode such as XOR the second application
    // undoes the first. The combined pass applies it once per pixel.
    if (FTarget.Raster() && FPen.Mode() != pmCopy) PaintCombined(job);
    else PaintDirect(job);
}

void Painter::PaintDirect(const ShapeJob& job) {
    // Fill, thin outline, pen rectangles and stroke are drawn in this order, so every pen part
    // lies over the fill.
    cairo_t* cr = FTarget.Context(FClip);
    if (job.Fill && BrushVisible()) {
        SetBrushSource(cr);
        job.Fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
    }
    if (!PenVisible()) return;
    if (!job.Outline.empty()) ThinPolyline(job.Outline.data(), job.Outline.size(), job.OutlineClosed);
    if (!job.PenRuns.empty()) PaintPenRuns(job.PenRuns);
    if (job.Stroke) {
        cr = FTarget.Context(FClip);
        job.Stroke(cr);
        SetPenStroke(cr, job);
        cairo_stroke(cr);
    }
}

void Painter::PaintCombined(const ShapeJob& job) {
    // The labels cover only the shape's part of the clip, one byte per pixel: a 10 x 4 area takes
    // 40 bytes, with pixel (x, y) at (y - Top) * 10 + (x - Left).
    const TRect area = IntersectRects(job.Bounds, FClip);
    const int width = area.Width();
    const int height = area.Height();
    std::vector<unsigned char> labels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), NoLabel);
    if (job.Fill && BrushVisible()) {
        // With a hatched brush only the hatch lines are opaque, so only they reach the coverage
        // threshold and get FillLabel; the brush colour is applied there.
        cairo_surface_t* coverage = RenderCoverage(area, [&](cairo_t* cr) {
            SetBrushSource(cr);
            job.Fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
        });
        Label(coverage, labels.data(), width, width, height, FillLabel);
        cairo_surface_destroy(coverage);
    }
    // Stroke coverage overwrites fill labels, and the pen runs and outline below overwrite both.
    if (PenVisible() && job.Stroke) {
        cairo_surface_t* coverage = RenderCoverage(area, [&](cairo_t* cr) {
            job.Stroke(cr);
            SetPenStroke(cr, job);
            cairo_stroke(cr);
        });
        Label(coverage, labels.data(), width, width, height, PenLabel);
        cairo_surface_destroy(coverage);
    }
    if (PenVisible()) {
        for (const TRect& run : job.PenRuns) {
            const TRect r = IntersectRects(run, area);
            for (int y = r.Top; y < r.Bottom; ++y) {
                const std::size_t row = static_cast<std::size_t>(y - area.Top) * static_cast<std::size_t>(width);
                for (int x = r.Left; x < r.Right; ++x) labels[row + static_cast<std::size_t>(x - area.Left)] = PenLabel;
            }
        }
    }
    if (PenVisible() && !job.Outline.empty()) {
        LabelSink sink{labels.data(), width, area};
        // Gap pixels of a dashed outline are labelled only under a solid brush, as in
        // ThinPolyline.
        StepPolyline(job.Outline.data(), job.Outline.size(), job.OutlineClosed, area, FPen.Style(),
                     FBrush.Style() == bsSolid, sink);
    }
    const std::uint32_t brush = ColorToPixel(FBrush.Color());
    // Indexed by label: the NoLabel entry is never used, fill and gap both combine the brush
    // colour under the pen's mode, and the pen uses its own colour.
    const std::array<RasterOp, 4> ops = {RasterOp{}, MakeRasterOp(FPen.Mode(), brush),
                                         MakeRasterOp(FPen.Mode(), ColorToPixel(FPen.Color())),
                                         MakeRasterOp(FPen.Mode(), brush)};
    const PixelBuffer pixels = FTarget.Pixels();
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels.Row(area.Top + y) + area.Left;
        const unsigned char* label = labels.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
            if (label[x] != NoLabel) row[x] = ops[label[x]].Apply(row[x]);
    }
    FTarget.Touched(area);
}

void Painter::ThinPolyline(const DevicePoint* points, std::size_t count, bool closed) {
    if (!PenVisible() || count < 2) return;
    if (!FTarget.Raster()) {
        // A target without pixels gets rectangles drawn through Cairo instead.
        ThinRuns(points, count, closed);
        return;
    }
    // Dash gaps take the brush colour only under a solid brush; otherwise their pixels are left as
    // they are.
    const bool gaps = FBrush.Style() == bsSolid;
    RasterSink sink{FTarget.Pixels(), MakeRasterOp(FPen.Mode(), ColorToPixel(FPen.Color())),
                    MakeRasterOp(FPen.Mode(), ColorToPixel(FBrush.Color()))};
    StepPolyline(points, count, closed, FClip, FPen.Style(), gaps, sink);
    // The whole clip is reported touched, since the stepped pixels may lie anywhere in it.
    FTarget.Touched(FClip);
}

void Painter::ThinRuns(const DevicePoint* points, std::size_t count, bool closed) {
    RunSink sink;
    StepPolyline(points, count, closed, FClip, FPen.Style(), FBrush.Style() == bsSolid, sink);
    cairo_t* cr = FTarget.Context(FClip);
    // Gaps first, then ink, so ink wins where crossing segments put both on one pixel. On this
    // path the colours are painted as they are, without the pen mode.
    FillRuns(cr, sink.Gaps, FBrush.Color());
    FillRuns(cr, sink.Ink, FPen.Color());
}

void Painter::PaintPenRuns(const std::vector<TRect>& runs) {
    if (!FTarget.Raster()) {
        FillRuns(FTarget.Context(FClip), runs, FPen.Color());
        return;
    }
    const PixelBuffer pixels = FTarget.Pixels();
    const RasterOp op = MakeRasterOp(FPen.Mode(), ColorToPixel(FPen.Color()));
    // Each run is clipped to FClip before the operation is applied.
    for (const TRect& run : runs) ApplyToRect(pixels, IntersectRects(run, FClip), op);
    FTarget.Touched(FClip);
}

// Fills rect with the brush, always as a copy whatever the pen mode.
void Painter::CopyBrushRect(const TRect& rect) {
    const TRect area = IntersectRects(rect, FClip);
    if (EmptyRect(area) || !BrushVisible()) return;
    // A solid brush on a raster target is written straight into the pixels; hatched brushes and
    // other targets go through Cairo with the brush source.
    if (FTarget.Raster() && FBrush.Style() == bsSolid) {
        ApplyToRect(FTarget.Pixels(), area, MakeRasterOp(pmCopy, ColorToPixel(FBrush.Color())));
        FTarget.Touched(area);
        return;
    }
    cairo_t* cr = FTarget.Context(FClip);
    SetBrushSource(cr);
    cairo_rectangle(cr, area.Left, area.Top, area.Width(), area.Height());
    cairo_fill(cr);
}
