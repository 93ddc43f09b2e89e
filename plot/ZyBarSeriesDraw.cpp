// The bar series' drawing: slots shared by shifting series, flat and 3-D bars, and bars merged per
// pixel when they outnumber the pixels.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "core/ZyArithm.h"
#include "platform/rtl/floatops.h"
#include "plot/PlotClip.h"
#include "plot/SeriesPath.h"
#include "plot/ZyBarSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

int ClampedPixel(long long Pixel) {
    return static_cast<int>(std::clamp<long long>(Pixel, -AxisScale::kOffsetLimit, AxisScale::kOffsetLimit));
}

}  // namespace

void TZyBarSeries::DrawLine() {
    if (!UpdateForDrawing()) return;
    if (!BarsShown() || PointsCount() == 0) return;
    TCanvas* canvas = FDrawingWorld->Canvas();
    // Bars reach past the plot unless both axes are zoomed in.
    PlotClipRemoval clip(canvas, XAxis()->CanZoomBack() && YAxis()->CanZoomBack());
    DrawBars(canvas);
}

TZyBarSeries::SlotShare TZyBarSeries::ShareOfSlot() const {
    SlotShare share;
    share.Gap = FBarsGapPercent;
    share.Depth = FDepthPercent;
    if (!FShiftOverlays || Owner() == nullptr) return share;
    share.Count = 0;
    for (int k = 0; k < Owner()->ComponentCount(); ++k) {
        const auto* other = dynamic_cast<const TZyBarSeries*>(Owner()->Components(k));
        if (other == nullptr || !other->FShiftOverlays) continue;
        const bool sameEdges = FBarHorizontal ? other->YData() == YData() && other->YAxis() == YAxis()
                                              : other->XData() == XData() && other->XAxis() == XAxis();
        if (!sameEdges) continue;
        ++share.Count;
        if (other == this) share.Position = share.Count;
        share.Gap = std::max(share.Gap, other->FBarsGapPercent);
        share.Depth = std::max(share.Depth, other->FDepthPercent);
    }
    return share;
}

TZyBarSeries::BarPixels TZyBarSeries::Bar(int i, const SlotShare& Share) const {
    const TPoint p = Points()->GetValue(i);
    const TPoint next = Points()->GetValue(i + 1);
    const long long edge = FBarHorizontal ? p.Y : p.X;
    const double w = static_cast<double>(FBarHorizontal ? next.Y : next.X) - static_cast<double>(edge);
    const int g = RoundClamped(w * Share.Gap / 200.0);
    const double slot = w - 2.0 * g;
    BarPixels bar;
    bar.SlotStart = ClampedPixel(edge + g + RoundClamped(slot / Share.Count * (Share.Position - 1)));
    bar.SlotEnd = ClampedPixel(edge + g + RoundClamped(slot / Share.Count * Share.Position));
    bar.SlotWidth = slot;
    bar.Base = FBasePixels[i];
    bar.End = FBarHorizontal ? p.X : p.Y;
    bar.Valid = FFlags[i] == (EdgeFinite | ValueFinite) && (FFlags[i + 1] & EdgeFinite) != 0;
    return bar;
}

void TZyBarSeries::PrepareFlatCanvas(TCanvas* Canvas) const {
    TPen* pen = Canvas->Pen();
    TBrush* brush = Canvas->Brush();
    if (FAreaStyle->DrawXOred()) {
        // Drawn twice, the bars erase themselves.
        pen->SetMode(pmXor);
        pen->SetColor(ColorToRGB(FLineStyle->Color()) ^ ColorToRGB(FGraphDataColor));
        brush->SetColor(ColorToRGB(FAreaStyle->Color()) ^ ColorToRGB(FGraphDataColor));
    } else {
        pen->SetMode(pmCopy);
        pen->SetColor(FLineStyle->Color());
        brush->SetColor(FAreaStyle->Color());
    }
    brush->SetStyle(FAreaStyle->Style());
    pen->SetStyle(FLineStyle->Style());
    pen->SetWidth(FLineStyle->Width());
}

void TZyBarSeries::DrawBars(TCanvas* Canvas) {
    const SlotShare share = ShareOfSlot();
    const TRect data = FDrawingWorld->DataRect();
    const int pixels = std::max(0, FBarHorizontal ? data.Height() : data.Width());
    const bool merging = WorthDecimating(PointsCount(), pixels);
    if (merging) {
        // Only what can be seen is gathered.
        const TRect visible = Canvas->ClipRect();
        if (FBarHorizontal) FNarrowBars.Start(visible.Top, visible.Bottom - visible.Top);
        else FNarrowBars.Start(visible.Left, visible.Right - visible.Left);
    }
    if (FShow3DBars) DrawBlocks(Canvas, share, merging);
    else DrawFlatBars(Canvas, share, merging);
}

namespace {

// The columns (rows) a rectangle from A to B along the edge axis covers, in order.
std::pair<int, int> CoveredColumns(int A, int B) { return {std::min(A, B), std::max(A, B) - 1}; }

// Along the value axis, the pixels a rectangle between Base and End covers.
std::pair<int, int> CoveredRun(int Base, int End) { return {std::min(Base, End), std::max(Base, End) - 1}; }

}  // namespace

// A bar one pixel wide in a copying, solid one-pixel pen is nothing but a run of pen pixels, so the
// bars of a column add up to the union of their runs; one of no width draws nothing. Wider bars are
// drawn in their turn, after the gathered runs they may cover.
void TZyBarSeries::DrawFlatBars(TCanvas* Canvas, const SlotShare& Share, bool Merging) {
    PrepareFlatCanvas(Canvas);
    const TPen& pen = *Canvas->Pen();
    const bool runsOnly =
        Merging && pen.Mode() == pmCopy && pen.Width() <= 1 && (pen.Style() == psSolid || pen.Style() == psClear);
    auto drawRect = [this, Canvas](int A, int B, int Low, int High) {
        if (FBarHorizontal) Canvas->Rectangle(std::min(Low, High), std::min(A, B), std::max(Low, High), std::max(A, B));
        else Canvas->Rectangle(std::min(A, B), std::min(Low, High), std::max(A, B), std::max(Low, High));
    };
    auto drawRun = [&](int Column, int Low, int High) { drawRect(Column, Column + 1, Low, High + 1); };
    for (int i = 0; i < PointsCount(); ++i) {
        const BarPixels bar = Bar(i, Share);
        if (!bar.Valid) continue;
        const long long width = std::llabs(static_cast<long long>(bar.SlotEnd) - bar.SlotStart);
        if (runsOnly && width <= 1) {
            // A clear pen leaves a bar of one pixel without any pixel.
            if (width == 1 && pen.Style() == psSolid) {
                const auto [low, high] = CoveredRun(bar.Base, bar.End);
                FNarrowBars.Add(std::min(bar.SlotStart, bar.SlotEnd), low, high);
            }
            continue;
        }
        if (runsOnly) {
            const auto [first, last] = CoveredColumns(bar.SlotStart, bar.SlotEnd);
            if (FNarrowBars.Touches(first, last)) FNarrowBars.Flush(drawRun);
        }
        drawRect(bar.SlotStart, bar.SlotEnd, bar.Base, bar.End);
    }
    if (runsOnly) FNarrowBars.Flush(drawRun);
    Canvas->Pen()->SetMode(pmCopy);
}

// A block one pixel wide or of no width and without depth, in a copying one-pixel pen, covers runs
// of pen pixels only: its front column from one above its top to its bottom, and a block of no width
// the two columns beside its edge from one above its top. Every run of a column holds the pixel
// above the base, so a column's runs join into one. Other blocks are drawn in their turn.
void TZyBarSeries::DrawBlocks(TCanvas* Canvas, const SlotShare& Share, bool Merging) {
    const TColor line = FLineStyle->Color();
    const TColor area = FAreaStyle->Color();
    const TColor light = Bar3DShade(area, 13);
    const TColor dark = Bar3DShade(area, 6);
    const bool runsOnly = Merging && !FBarHorizontal && Canvas->Pen()->Mode() == pmCopy && Canvas->Pen()->Width() <= 1;
    auto drawRun = [Canvas, line](int Column, int Low, int High) {
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Pen()->SetColor(line);
        Canvas->Rectangle(Column, Low, Column + 1, High + 1);
    };
    // Last to first, so that each block's depth goes behind the block before it.
    for (int i = PointsCount() - 1; i >= 0; --i) {
        const BarPixels bar = Bar(i, Share);
        if (!bar.Valid) continue;
        const int dx = RoundClamped(bar.SlotWidth * Share.Depth / 240.0);
        const int dy = RoundClamped(bar.SlotWidth * Share.Depth / 400.0);
        const TRect r = FBarHorizontal ? TRect{bar.Base, bar.SlotStart, bar.End, bar.SlotEnd}
                                       : TRect{bar.SlotStart, bar.Base, bar.SlotEnd, bar.End};
        const TRect front = OrderedRect(r.Left, r.Top, r.Right, r.Bottom);
        const long long width = static_cast<long long>(front.Right) - front.Left;
        if (runsOnly && dx == 0 && dy == 0 && width <= 1) {
            const int top = front.Top - 1;
            if (width == 1) {
                FNarrowBars.Add(front.Left, top, std::max(front.Bottom - 1, front.Top));
            } else {
                FNarrowBars.Add(front.Left - 1, top, std::max(front.Bottom - 1, front.Top));
                FNarrowBars.Add(front.Left, top, front.Top);
            }
            continue;
        }
        if (runsOnly) {
            const long long reach = static_cast<long long>(front.Right) + std::llabs(dx);
            if (FNarrowBars.Touches(front.Left - 1, static_cast<int>(std::min<long long>(reach, INT_MAX))))
                FNarrowBars.Flush(drawRun);
        }
        Draw3DBar(r.Left, r.Top, r.Right, r.Bottom, dx, dy, line, area, light, dark, Canvas);
    }
    if (runsOnly) FNarrowBars.Flush(drawRun);
}

void TZyBarSeries::FillLegendSample(TZyLegendItem& Item) const {
    FillLineSample(Item);
    Item.AreaStyle = FAreaStyle.get();
    Item.Is3DBar = FShow3DBars;
    Item.IsFlatBar = !FShow3DBars;
}
