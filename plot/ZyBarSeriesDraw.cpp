// The bar series' drawing: slots shared by shifting series, flat and 3-D bars, and bars merged per
// pixel when they outnumber the pixels.

#include <algorithm>
#include <climits>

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

void TZyBarSeries::MergeBarsPerPixel(const SlotShare& Share, int Pixels) {
    std::vector<int>& low = FMergeLow;
    std::vector<int>& high = FMergeHigh;
    low.assign(static_cast<std::size_t>(Pixels) + 1, INT_MAX);
    high.assign(static_cast<std::size_t>(Pixels) + 1, INT_MIN);
    for (int i = 0; i < PointsCount(); ++i) {
        const BarPixels bar = Bar(i, Share);
        if (!bar.Valid || bar.SlotStart < 0 || bar.SlotStart > Pixels) continue;
        const auto c = static_cast<std::size_t>(bar.SlotStart);
        low[c] = std::min({low[c], bar.Base, bar.End});
        high[c] = std::max({high[c], bar.Base, bar.End});
    }
    FMerged.clear();
    for (int c = 0; c <= Pixels; ++c)
        if (low[c] <= high[c]) FMerged.push_back({c, c + 1, low[c], high[c], 1.0, true});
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
    const bool merged = WorthDecimating(PointsCount(), pixels);
    if (merged) MergeBarsPerPixel(share, pixels);
    const int count = merged ? static_cast<int>(FMerged.size()) : PointsCount();
    auto barAt = [&](int j) { return merged ? FMerged[static_cast<std::size_t>(j)] : Bar(j, share); };
    auto rectOf = [this](const BarPixels& b) {
        return FBarHorizontal ? TRect{b.Base, b.SlotStart, b.End, b.SlotEnd} : TRect{b.SlotStart, b.Base, b.SlotEnd, b.End};
    };
    if (FShow3DBars) {
        const TColor line = FLineStyle->Color();
        const TColor area = FAreaStyle->Color();
        const TColor light = Bar3DShade(area, 13);
        const TColor dark = Bar3DShade(area, 6);
        // Last to first, so that each block's depth goes behind the block before it.
        for (int j = count - 1; j >= 0; --j) {
            const BarPixels bar = barAt(j);
            if (!bar.Valid) continue;
            const TRect r = rectOf(bar);
            Draw3DBar(r.Left, r.Top, r.Right, r.Bottom, RoundClamped(bar.SlotWidth * share.Depth / 240.0),
                      RoundClamped(bar.SlotWidth * share.Depth / 400.0), line, area, light, dark, Canvas);
        }
        return;
    }
    PrepareFlatCanvas(Canvas);
    for (int j = 0; j < count; ++j) {
        const BarPixels bar = barAt(j);
        if (!bar.Valid) continue;
        const TRect r = rectOf(bar);
        Canvas->Rectangle(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                          std::max(r.Top, r.Bottom));
    }
    Canvas->Pen()->SetMode(pmCopy);
}

void TZyBarSeries::FillLegendSample(TZyLegendItem& Item) const {
    FillLineSample(Item);
    Item.AreaStyle = FAreaStyle.get();
    Item.Is3DBar = FShow3DBars;
    Item.IsFlatBar = !FShow3DBars;
}
