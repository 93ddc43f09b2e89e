/*
 * Implements TCanvas drawing. Logical coordinates become 64-bit device coordinates (logical minus
 * WindowOrg), and the effective clip is the surface bounds intersected with the system clip and
 * the application clip. Both are handed to a Painter, or, on raster targets, used to write the
 * pixel buffer directly. Each drawing method here calls Target() first, so an unbound canvas
 * raises EInvalidOperation even when the call would draw nothing. Clips are stored in device
 * coordinates, so changing WindowOrg after a clip was set does not move the clip. Direct pixel
 * writes report the area they changed through Touched.
 */
#include "platform/graphics/canvas.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "platform/graphics/fonts.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/imagesurface.h"
#include "platform/graphics/painter.h"
#include "platform/graphics/shapes.h"
#include "platform/graphics/target.h"
#include "platform/rtl/exceptions.h"

namespace {

// Saturates a 64-bit value into the int range. For example, logical X = INT_MAX with WindowOrg.X =
// -10 gives device INT_MAX + 10, which becomes INT_MAX.
int ClampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::SetSurface(cairo_surface_t* Surface) {
    // Binding the surface that is already bound keeps the existing target instead of rebuilding
    // it. SetSurface(nullptr) on an unbound canvas does nothing.
    if (Surface == (FTarget ? FTarget->Surface() : nullptr)) return;
    FTarget.reset();
    if (Surface != nullptr) FTarget = std::make_unique<CanvasTarget>(Surface);
}

cairo_surface_t* TCanvas::Surface() const {
    if (!FTarget) return nullptr;
    // Whoever takes the surface may draw on it or read it.
    FTarget->Prepare();
    return FTarget->Surface();
}

TRect TCanvas::DeviceBounds() const { return FTarget ? FTarget->Bounds() : TRect{}; }

CanvasTarget& TCanvas::Target() const {
    if (!FTarget) throw EInvalidOperation("Canvas does not allow drawing");
    return *FTarget;
}

// For example, bounds (0,0,100,100), system clip (10,10,50,50) and application clip
// (40,40,200,200) give (40,40,50,50). Any empty result becomes the all-zero rect, which the
// containment tests below reject for every pixel.
TRect TCanvas::DeviceClip() const {
    TRect clip = DeviceBounds();
    if (FSystemClip) clip = IntersectRects(clip, *FSystemClip);
    if (FAppClip) clip = IntersectRects(clip, *FAppClip);
    if (EmptyRect(clip)) return {};
    return clip;
}

// Converts back to logical coordinates by adding WindowOrg. Device (0,0,100,100) with WindowOrg
// (-20,-30) gives (-20,-30,80,70).
TRect TCanvas::ClipRect() const {
    const TRect clip = DeviceClip();
    return {ClampToInt(std::int64_t{clip.Left} + FWindowOrg.X), ClampToInt(std::int64_t{clip.Top} + FWindowOrg.Y),
            ClampToInt(std::int64_t{clip.Right} + FWindowOrg.X), ClampToInt(std::int64_t{clip.Bottom} + FWindowOrg.Y)};
}

// Converted with the current origin. The first call sets the application clip; later calls only
// narrow it.
void TCanvas::IntersectClipRect(int X1, int Y1, int X2, int Y2) {
    const TRect device = {ClampToInt(DeviceX(X1)), ClampToInt(DeviceY(Y1)), ClampToInt(DeviceX(X2)),
                          ClampToInt(DeviceY(Y2))};
    FAppClip = FAppClip ? IntersectRects(*FAppClip, device) : device;
}

void TCanvas::SelectClipRect(const TRect* DeviceRect) {
    if (DeviceRect == nullptr) FAppClip.reset();
    else FAppClip = *DeviceRect;
}

void TCanvas::SetSystemClip(const TRect* DeviceRect) {
    if (DeviceRect == nullptr) FSystemClip.reset();
    else FSystemClip = *DeviceRect;
}

// WindowOrg is not affected.
void TCanvas::ResetClip() {
    FAppClip.reset();
    FSystemClip.reset();
}

void TCanvas::RestoreClipState(const CanvasClipState& State) {
    FWindowOrg = State.WindowOrg;
    FAppClip = State.AppClip;
    FSystemClip = State.SystemClip;
}

void TCanvas::LineTo(int X, int Y) {
    CanvasTarget& target = Target();
    const DevicePoint line[2] = {{DeviceX(FPenPos.X), DeviceY(FPenPos.Y)}, {DeviceX(X), DeviceY(Y)}};
    // The pen position moves to (X, Y) before painting, and each segment starts from the previous
    // end.
    FPenPos = {X, Y};
    Painter painter(target, DeviceClip(), *FPen, *FBrush);
    // A painter pen width of 1 takes the thin path; any other width becomes a wide-line job cut to
    // the clip.
    if (painter.PenWidth() == 1) painter.ThinPolyline(line, 2, false);
    else painter.Paint(WideLinesJob(line, 2, false, painter.PenWidth(), DeviceClip()));
}

void TCanvas::Polyline(const TPoint* Points, int Count) {
    CanvasTarget& target = Target();
    // Fewer than two points draw nothing, but an unbound canvas has already raised in Target().
    if (Points == nullptr || Count < 2) return;
    std::vector<DevicePoint> device(static_cast<std::size_t>(Count));
    for (std::size_t i = 0; i < device.size(); ++i) device[i] = {DeviceX(Points[i].X), DeviceY(Points[i].Y)};
    Painter painter(target, DeviceClip(), *FPen, *FBrush);
    if (painter.PenWidth() == 1) painter.ThinPolyline(device.data(), device.size(), false);
    else painter.Paint(WideLinesJob(device.data(), device.size(), false, painter.PenWidth(), DeviceClip()));
}

void TCanvas::Polygon(const TPoint* Points, int Count) {
    CanvasTarget& target = Target();
    if (Points == nullptr || Count < 2) return;
    std::vector<DevicePoint> device(static_cast<std::size_t>(Count));
    for (std::size_t i = 0; i < device.size(); ++i) device[i] = {DeviceX(Points[i].X), DeviceY(Points[i].Y)};
    Painter painter(target, DeviceClip(), *FPen, *FBrush);
    // Unlike Polyline, every pen width goes through one polygon job, which fills and outlines.
    painter.Paint(PolygonJob(device.data(), device.size(), painter.PenWidth(), DeviceClip()));
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    CanvasTarget& target = Target();
    // Corners are normalised, so (10,5,2,1) draws the same as (2,1,10,5). A zero width or height
    // draws nothing.
    if (X1 > X2) std::swap(X1, X2);
    if (Y1 > Y2) std::swap(Y1, Y2);
    if (X1 == X2 || Y1 == Y2) return;
    const DevicePoint topLeft{DeviceX(X1), DeviceY(Y1)};
    const DevicePoint bottomRight{DeviceX(X2), DeviceY(Y2)};
    const TRect clip = DeviceClip();
    if (EmptyRect(clip)) return;
    // The fast path is tried only for combining pen modes. When RectangleFast returns false, the
    // general job below draws the rectangle.
    if (FPen->Mode() != pmCopy && RectangleFast(target, clip, topLeft, bottomRight, *FPen, *FBrush)) return;
    Painter(target, clip, *FPen, *FBrush).Paint(RectangleJob(topLeft, bottomRight, *FPen, clip));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    CanvasTarget& target = Target();
    if (X1 > X2) std::swap(X1, X2);
    if (Y1 > Y2) std::swap(Y1, Y2);
    if (X1 == X2 || Y1 == Y2) return;
    const TRect clip = DeviceClip();
    Painter(target, clip, *FPen, *FBrush)
        .Paint(EllipseJob({DeviceX(X1), DeviceY(Y1)}, {DeviceX(X2), DeviceY(Y2)}, *FPen, clip));
}

void TCanvas::FillRect(const TRect& R) {
    CanvasTarget& target = Target();
    // Not normalised: an inverted rectangle is passed on as it is.
    const TRect device{ClampToInt(DeviceX(R.Left)), ClampToInt(DeviceY(R.Top)), ClampToInt(DeviceX(R.Right)),
                       ClampToInt(DeviceY(R.Bottom))};
    Painter(target, DeviceClip(), *FPen, *FBrush).CopyBrushRect(device);
}

void TCanvas::FrameRect(const TRect& R) {
    CanvasTarget& target = Target();
    if (R.Left >= R.Right || R.Top >= R.Bottom) return;
    const int l = ClampToInt(DeviceX(R.Left)), t = ClampToInt(DeviceY(R.Top));
    const int r = ClampToInt(DeviceX(R.Right)), b = ClampToInt(DeviceY(R.Bottom));
    Painter painter(target, DeviceClip(), *FPen, *FBrush);
    // Top row across the full width, then the bottom row when the height exceeds 1. The side
    // strips cover only the rows in between, so no corner pixel is painted twice. For R =
    // (0,0,3,2), the side strips are empty.
    painter.CopyBrushRect({l, t, r, t + 1});
    if (b - 1 > t) painter.CopyBrushRect({l, b - 1, r, b});
    painter.CopyBrushRect({l, t + 1, l + 1, b - 1});
    if (r - 1 > l) painter.CopyBrushRect({r - 1, t + 1, r, b - 1});
}

void TCanvas::DrawFocusRect(const TRect& R) {
    CanvasTarget& target = Target();
    // Without a pixel buffer, nothing is drawn.
    if (!target.Raster() || R.Left >= R.Right || R.Top >= R.Bottom) return;
    const TRect clip = DeviceClip();
    // r and b are the last frame column and row, inclusive.
    const std::int64_t l = DeviceX(R.Left), t = DeviceY(R.Top), r = DeviceX(R.Right) - 1, b = DeviceY(R.Bottom) - 1;
    const PixelBuffer pixels = target.Pixels();
    // Every pixel of the frame whose device x + y is even, each exactly once.
    const auto invert = [&](std::int64_t x, std::int64_t y) {
        // Parity is taken on device coordinates, so the dot pattern stays fixed to the surface
        // whatever the origin. The XOR flips RGB and forces alpha opaque, so a second pass
        // restores the colour.
        if (x < clip.Left || x >= clip.Right || y < clip.Top || y >= clip.Bottom || ((x + y) & 1) != 0) return;
        std::uint32_t& p = pixels.Row(static_cast<int>(y))[x];
        p = 0xFF000000u | (p ^ 0x00FFFFFFu);
    };
    // Limiting the loops to the neighbourhood of the clip keeps huge rectangles cheap; invert
    // itself does the exact clip test.
    const std::int64_t x0 = std::max<std::int64_t>(l, clip.Left - 1), x1 = std::min<std::int64_t>(r, clip.Right);
    for (std::int64_t x = x0; x <= x1; ++x) {
        invert(x, t);
        // For a frame one row high (b == t), the second call is skipped; otherwise that row would
        // be inverted twice and the frame would vanish.
        if (b != t) invert(x, b);
    }
    const std::int64_t y0 = std::max<std::int64_t>(t + 1, clip.Top - 1),
                       y1 = std::min<std::int64_t>(b - 1, clip.Bottom);
    for (std::int64_t y = y0; y <= y1; ++y) {
        invert(l, y);
        if (r != l) invert(r, y);
    }
    target.Touched(clip);
}

TColor TCanvas::Pixels(int X, int Y) const {
    if (!FTarget || !FTarget->Raster()) return -1;
    const TRect clip = DeviceClip();
    const std::int64_t x = DeviceX(X), y = DeviceY(Y);
    // Returns -1 when unbound, when the target has no pixel buffer, or when the point lies outside
    // the clip.
    if (x < clip.Left || x >= clip.Right || y < clip.Top || y >= clip.Bottom) return -1;
    return PixelToColor(FTarget->Pixels().Row(static_cast<int>(y))[x]);
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
    CanvasTarget& target = Target();
    const TRect clip = DeviceClip();
    const std::int64_t x = DeviceX(X), y = DeviceY(Y);
    if (x < clip.Left || x >= clip.Right || y < clip.Top || y >= clip.Bottom) return;
    const TRect pixel{int(x), int(y), int(x) + 1, int(y) + 1};
    // Raster targets get the opaque colour written directly. Other targets get a one-pixel fill
    // with a temporary solid brush, leaving the canvas brush alone.
    if (target.Raster()) {
        std::uint32_t& p = target.Pixels().Row(pixel.Top)[pixel.Left];
        p = 0xFF000000u | ColorToPixel(Value);
        target.Touched(pixel);
        return;
    }
    TBrush brush;
    brush.SetColor(Value);
    Painter(target, clip, *FPen, brush).CopyBrushRect(pixel);
}

void TCanvas::Draw(int X, int Y, const TGraphic* Graphic) {
    // Called only for its unbound check; the graphic draws itself through this canvas.
    Target();
    if (Graphic != nullptr) Graphic->DrawTo(*this, X, Y);
}

bool TCanvas::WriteRows(const TRect& R,
                        const std::function<void(int Row, int From, int To, std::uint32_t* Pixels)>& PutRow) {
    CanvasTarget& target = Target();
    if (!target.Raster()) return false;
    const std::int64_t left = DeviceX(R.Left);
    const std::int64_t top = DeviceY(R.Top);
    const TRect clip = DeviceClip();
    // For example, R = (0,0,10,10) at WindowOrg (0,0) with clip (5,3,100,100) shows (5,3,10,10).
    // PutRow is then called for Row 3..9 with From 5 and To 10.
    const TRect shown{static_cast<int>(std::max<std::int64_t>(clip.Left, left)),
                      static_cast<int>(std::max<std::int64_t>(clip.Top, top)),
                      static_cast<int>(std::min<std::int64_t>(clip.Right, DeviceX(R.Right))),
                      static_cast<int>(std::min<std::int64_t>(clip.Bottom, DeviceY(R.Bottom)))};
    // Nothing shows, yet the result is still true, because the target is raster.
    if (EmptyRect(shown)) return true;
    const PixelBuffer pixels = target.Pixels();
    for (int y = shown.Top; y < shown.Bottom; ++y)
        PutRow(static_cast<int>(y - top), static_cast<int>(shown.Left - left), static_cast<int>(shown.Right - left),
               pixels.Row(y) + shown.Left);
    target.Touched(shown);
    return true;
}

void TCanvas::DrawSurface(int X, int Y, cairo_surface_t* Source) {
    CanvasTarget& target = Target();
    if (Source == nullptr) return;
    PrepareSurface(Source);
    const std::int64_t x = DeviceX(X), y = DeviceY(Y);
    const TRect clip = DeviceClip();
    // Returns before a context is made when nothing can show. Sources placed beyond
    // -UnboundedExtent are skipped as well.
    if (EmptyRect(clip) || x >= clip.Right || y >= clip.Bottom) return;
    if (x < -UnboundedExtent || y < -UnboundedExtent) return;
    cairo_t* cr = target.Context(clip);
    cairo_set_source_surface(cr, Source, double(x), double(y));
    // Nearest filtering copies source pixels without smoothing.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);  // drop the reference to Source
}
