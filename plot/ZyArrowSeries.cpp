// The arrow series: component vectors and their listeners, ranges to the tips, tip pixels, drawing.

#include "plot/ZyArrowSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/classes/typeinfo.h"
#include "platform/rtl/cpufeatures.h"
#include "platform/rtl/floatops.h"
#include "plot/PlotClip.h"
#include "plot/SeriesPath.h"
#include "plot/ZyGraph2D.h"

namespace {

// Every property is written: none has a stored default. The area style is not published.
const TClassInfo* const arrowSeriesClass = RegisterClass<TZyArrowSeries, TZyNotCalculatedSeries>([](auto& c) {
    c.Property("XAxis", &TZyArrowSeries::XAxis, &TZyArrowSeries::SetXAxis);
    c.Property("YAxis", &TZyArrowSeries::YAxis, &TZyArrowSeries::SetYAxis);
    c.Property("XData", &TZyArrowSeries::XData, &TZyArrowSeries::SetXData);
    c.Property("YData", &TZyArrowSeries::YData, &TZyArrowSeries::SetYData);
    c.Property("Weight", &TZyArrowSeries::GetWeight, &TZyArrowSeries::SetWeight);
    c.Property("dXData", &TZyArrowSeries::dXData, &TZyArrowSeries::SetDX);
    c.Property("dYData", &TZyArrowSeries::dYData, &TZyArrowSeries::SetDY);
    c.Property("TipLength", &TZyArrowSeries::TipLength, &TZyArrowSeries::SetTipLength);
    c.Property("TipWidth", &TZyArrowSeries::TipWidth, &TZyArrowSeries::SetTipWidth);
});

// Tip offsets stay far enough below the int range that a point plus its offset cannot overflow.
constexpr int kMaxTipPixels = 1 << 29;

int TipOffset(double Component, double ValuePerPixel) {
    const double pixels = Component / ValuePerPixel;
    if (std::isnan(pixels)) return 0;
    return RoundClamped(std::clamp(pixels, -double{kMaxTipPixels}, double{kMaxTipPixels}));
}

// TipOffset of each of D[0 .. Count - 1], a component that is not finite counting as 0.
#if defined(__SSE2__)
// Two at a time: halves round to even by adding and taking away 1.5 * 2^52, exact far beyond the
// clamp.
void TipOffsets(const double* D, int Count, double ValuePerPixel, int* Offsets) {
    const __m128d perPixel = _mm_set1_pd(ValuePerPixel);
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m128d largest = _mm_set1_pd(std::numeric_limits<double>::max());
    const __m128d limit = _mm_set1_pd(kMaxTipPixels);
    const __m128d lowLimit = _mm_set1_pd(-kMaxTipPixels);
    const __m128d shifter = _mm_set1_pd(0x1.8p52);
    int i = 0;
    for (; i + 2 <= Count; i += 2) {
        __m128d d = _mm_loadu_pd(D + i);
        d = _mm_and_pd(d, _mm_cmple_pd(_mm_and_pd(d, magnitude), largest));
        __m128d pixels = _mm_div_pd(d, perPixel);
        pixels = _mm_and_pd(pixels, _mm_cmpord_pd(pixels, pixels));
        pixels = _mm_min_pd(_mm_max_pd(pixels, lowLimit), limit);
        pixels = _mm_sub_pd(_mm_add_pd(pixels, shifter), shifter);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(Offsets + i), _mm_cvttpd_epi32(pixels));
    }
    for (; i < Count; ++i) Offsets[i] = TipOffset(std::isfinite(D[i]) ? D[i] : 0.0, ValuePerPixel);
}
#else
void TipOffsets(const double* D, int Count, double ValuePerPixel, int* Offsets) {
    for (int i = 0; i < Count; ++i) Offsets[i] = TipOffset(std::isfinite(D[i]) ? D[i] : 0.0, ValuePerPixel);
}
#endif

#if defined(HELVORA_X86_DISPATCH)
// TipOffset of four components, as TipOffsets.
__attribute__((target("avx"), always_inline)) inline __m128i TipOffsetsOfFour(const double* D, __m256d PerPixel) {
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    __m256d d = _mm256_loadu_pd(D);
    d = _mm256_and_pd(
        d, _mm256_cmp_pd(_mm256_and_pd(d, magnitude), _mm256_set1_pd(std::numeric_limits<double>::max()), _CMP_LE_OQ));
    __m256d pixels = _mm256_div_pd(d, PerPixel);
    pixels = _mm256_and_pd(pixels, _mm256_cmp_pd(pixels, pixels, _CMP_ORD_Q));
    pixels = _mm256_min_pd(_mm256_max_pd(pixels, _mm256_set1_pd(-kMaxTipPixels)), _mm256_set1_pd(kMaxTipPixels));
    const __m256d shifter = _mm256_set1_pd(0x1.8p52);
    return _mm256_cvttpd_epi32(_mm256_sub_pd(_mm256_add_pd(pixels, shifter), shifter));
}

// The tips of the first Count - Count % 4 arrows, four at a time, both components in one pass:
// EndX[i] := the start's x plus TipOffset of DX[i], EndY[i] := its y minus TipOffset of DY[i] (a
// component that is not finite counting as 0), or the start itself at a gap. Returns how many.
__attribute__((target("avx"))) int TipEndsAvx(const double* DX, const double* DY, int Count, double XPerPixel,
                                              double YPerPixel, const TPoint* Points, int* EndX, int* EndY) {
    const __m256d xPerPixel = _mm256_set1_pd(XPerPixel);
    const __m256d yPerPixel = _mm256_set1_pd(YPerPixel);
    const __m128i gap = _mm_set1_epi32(GapPoint.X);
    int i = 0;
    for (; i + 4 <= Count; i += 4) {
        // Far enough ahead that the streams keep coming.
        const int ahead = std::min(i + 256, Count - 1);
        _mm_prefetch(reinterpret_cast<const char*>(DX + ahead), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(DY + ahead), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(Points + ahead), _MM_HINT_T0);
        const __m128 first = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Points + i)));
        const __m128 second = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Points + i + 2)));
        const __m128i xs = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i ys = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
        const __m128i atGap = _mm_and_si128(_mm_cmpeq_epi32(xs, gap), _mm_cmpeq_epi32(ys, gap));
        const __m128i toX = _mm_add_epi32(xs, TipOffsetsOfFour(DX + i, xPerPixel));
        const __m128i toY = _mm_sub_epi32(ys, TipOffsetsOfFour(DY + i, yPerPixel));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(EndX + i), _mm_blendv_epi8(toX, xs, atGap));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(EndY + i), _mm_blendv_epi8(toY, ys, atGap));
    }
    return i;
}
#endif

}  // namespace

TZyArrowSeries::TZyArrowSeries(TComponent* AOwner) : TZyNotCalculatedSeries(AOwner) {
    BindToOwnersGraphs();
    FRangesHoldArrows = LineStyle()->Visible();
}

TZyArrowSeries::~TZyArrowSeries() {
    TearDown();
    for (ArrowComponent* c : {&FDX, &FDY})
        if (c->Vector != nullptr) c->Vector->ChangedList()->Remove(Listener(*c));
}

void TZyArrowSeries::SetTipLength(int Value) {
    if (Value == FTipLength) return;
    FTipLength = Value;
    Modified();
}

void TZyArrowSeries::SetTipWidth(int Value) {
    if (Value == FTipWidth) return;
    FTipWidth = Value;
    Modified();
}

// ---- component vectors ------------------------------------------------------------------------------

// Listeners of their own, apart from those of the data: a vector serving as data and as arrow
// component keeps notifying for the role that still uses it when the other lets go.
TZyValueIChangedEvent TZyArrowSeries::Listener(const ArrowComponent& C) {
    return C.XSide ? TZyValueIChangedEvent(this, &TZyArrowSeries::FOnDXChanged)
                   : TZyValueIChangedEvent(this, &TZyArrowSeries::FOnDYChanged);
}

void TZyArrowSeries::SetComponent(ArrowComponent& C, TZyCustomRealVector* Value) {
    if (Value == C.Vector) return;
    if (C.Vector != nullptr) {
        C.Vector->ChangedList()->Remove(Listener(C));
        C.Ends->Clear();
        FCover.Invalidate();
    }
    C.Vector = Value;
    if (Value != nullptr) {
        FreeNotification(Value);
        Value->ChangedList()->Add(Listener(C));
        if (ComponentState().Contains(csDesigning) && Value->Count() == 0) FillMagnitudeSamples(Value);
    }
    if (ComponentState().Contains(csDesigning)) {
        DsgnUpdate();
        return;
    }
    // At run time too, so that the arrows and the room they take show at the next paint.
    RangesModified();
    MarkGraphModified();
}

void TZyArrowSeries::Notification(TComponent* AComponent, TOperation Operation) {
    TZyNotCalculatedSeries::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    bool removed = false;
    for (ArrowComponent* c : {&FDX, &FDY}) {
        if (c->Vector != AComponent) continue;
        // The next point pass fills the tips with zero-length arrows.
        c->Vector = nullptr;
        removed = true;
    }
    if (!removed || ComponentState().Contains(csDestroying)) return;
    RangesModified();
    CalculatePoints();
    MarkGraphModified();
}

void TZyArrowSeries::StyleChanged() {
    const bool shown = LineStyle()->Visible();
    if (shown == FRangesHoldArrows) {
        TZyNotCalculatedSeries::StyleChanged();
        return;
    }
    FRangesHoldArrows = shown;
    RangesModified();
}

double TZyArrowSeries::ComponentValue(const ArrowComponent& C, int i) const {
    if (!LineStyle()->Visible() || C.Vector == nullptr || i < 0 || i >= C.Vector->Count()) return 0.0;
    const double d = C.Vector->GetValue(i);
    return std::isfinite(d) ? d : 0.0;
}

// ---- ranges -----------------------------------------------------------------------------------------

// The tip is tested before the point, so that a zero-length arrow keeps the tip's index.
void TZyArrowSeries::RescanToTips(bool XSide) {
    RescanExtents(SideOf(XSide), [this, XSide](int i, double v) {
        return std::array<double, 2>{v + (XSide ? GetDX(i) : GetDY(i)), v};
    });
    Modified();
}

void TZyArrowSeries::GetNewXStartStop() { RescanToTips(true); }
void TZyArrowSeries::GetNewYStartStop() { RescanToTips(false); }

void TZyArrowSeries::WidenToTip(bool XSide, int i) {
    WidenExtents(SideOf(XSide), i, [this, XSide](int j, double v) {
        return std::array<double, 2>{v, v + (XSide ? GetDX(j) : GetDY(j))};
    });
}

void TZyArrowSeries::CalcXValue(int i) { WidenToTip(true, i); }
void TZyArrowSeries::CalcYValue(int i) { WidenToTip(false, i); }

// ---- points and drawing -----------------------------------------------------------------------------

void TZyArrowSeries::MapPoint(int i, const SeriesMaps& Maps) {
    TZyNotCalculatedSeries::MapPoint(i, Maps);
    if (i < 0 || i >= PointsCount()) return;
    const TPoint p = Points()->GetValue(i);
    // A gap draws no arrow. Pixel y grows downwards: a positive dY points up.
    const bool gap = IsGapPoint(p);
    FDX.Ends->SetValue(i, gap ? p.X : p.X + TipOffset(GetDX(i), Maps.X.Scale().ValuePerPixel));
    FDY.Ends->SetValue(i, gap ? p.Y : p.Y - TipOffset(GetDY(i), Maps.Y.Scale().ValuePerPixel));
    FCover.Invalidate();
}

void TZyArrowSeries::MapPoints(const SeriesMaps& Maps) {
    const int n = PointsCount();
    if (n <= 0) return;
    TPoint* points = Points()->GetPointer(0);
    PairsToPoints(Maps.X, Maps.Y, XData()->Contents().data(), YData()->Contents().data(), n, points);
    const double xPerPixel = Maps.X.Scale().ValuePerPixel;
    const double yPerPixel = Maps.Y.Scale().ValuePerPixel;
    for (ArrowComponent* c : {&FDX, &FDY})
        if (c->Ends->Count() < n) c->Ends->SetCount(n);
    int done = 0;
#if defined(HELVORA_X86_DISPATCH)
    const int both = std::min(GivenComponents(FDX, n), GivenComponents(FDY, n));
    if (both > 0 && CpuHasAvx())
        done = TipEndsAvx(FDX.Vector->Contents().data(), FDY.Vector->Contents().data(), both, xPerPixel, yPerPixel,
                          points, FDX.Ends->Values(), FDY.Ends->Values());
#endif
    MapTips(FDX, points, done, n, xPerPixel);
    MapTips(FDY, points, done, n, yPerPixel);
    FCover.Invalidate();
}

int TZyArrowSeries::GivenComponents(const ArrowComponent& C, int Count) const {
    return LineStyle()->Visible() && C.Vector != nullptr ? std::min(Count, C.Vector->Count()) : 0;
}

void TZyArrowSeries::MapTips(ArrowComponent& C, const TPoint* Points, int First, int Count, double ValuePerPixel) {
    int* ends = C.Ends->Values();
    const int given = GivenComponents(C, Count);
    if (given > First) TipOffsets(C.Vector->Contents().data() + First, given - First, ValuePerPixel, ends + First);
    std::fill(ends + std::max(given, First), ends + Count, 0);
    // Pixel y grows downwards: a positive dY points up. A gap draws no arrow.
    const int sign = C.XSide ? 1 : -1;
    for (int i = First; i < Count; ++i) {
        const int from = C.XSide ? Points[i].X : Points[i].Y;
        const bool gap = (Points[i].X == GapPoint.X) & (Points[i].Y == GapPoint.Y);
        ends[i] = gap ? from : from + sign * ends[i];
    }
}

ArrowField TZyArrowSeries::Field() const {
    const int n = std::min({PointsCount(), FDX.Ends->Count(), FDY.Ends->Count()});
    if (n <= 0) return {};
    return {Points()->GetPointer(0), FDX.Ends.get(), FDY.Ends.get(), n, FTipLength, FTipWidth};
}

void TZyArrowSeries::DrawLine() {
    if (!UpdateForDrawing() || !LineStyle()->Visible()) return;
    TCanvas* canvas = FDrawingWorld->Canvas();
    canvas->Pen()->SetStyle(LineStyle()->Style());
    canvas->Pen()->SetWidth(LineStyle()->Width());
    canvas->Pen()->SetColor(LineStyle()->Color());
    PlotClipRemoval clip(canvas, XAxis()->CanZoomBack() && YAxis()->CanZoomBack());
    const ArrowField field = Field();
    if (field.Count > FDrawingWorld->DataRect().Width()) {
        if (ArrowCover::Serves(*canvas)) {
            FCover.Paint(field, canvas);
            return;
        }
    } else {
        FCover.Release();
    }
    for (int i = 0; i < field.Count; ++i)
        if (!IsGapPoint(field.Starts[i]))
            DrawArrow(field.Starts[i].X, field.Starts[i].Y, field.EndX->GetValue(i), field.EndY->GetValue(i),
                      FTipLength, FTipWidth, canvas);
}

// ---- settings ---------------------------------------------------------------------------------------

void TZyArrowSeries::WriteToIni(TZyIniList* List, const std::string& Section) {
    TZyNotCalculatedSeries::WriteToIni(List, Section);
    List->WriteComponentRef(Section, "dX", dXData());
    List->WriteComponentRef(Section, "dY", dYData());
    List->WriteInteger(Section, "TipLength", FTipLength);
    List->WriteInteger(Section, "TipWidth", FTipWidth);
}

void TZyArrowSeries::ReadFromIni(TZyIniList* List, const std::string& Section) {
    TZyNotCalculatedSeries::ReadFromIni(List, Section);
    // An empty or unresolvable reference leaves the vector as it is.
    if (TZyCustomRealVector* v = dXData(); List->ReadComponentRef(Section, "dX", v)) SetDX(v);
    if (TZyCustomRealVector* v = dYData(); List->ReadComponentRef(Section, "dY", v)) SetDY(v);
    FTipLength = List->ReadInteger(Section, "TipLength", FTipLength);
    FTipWidth = List->ReadInteger(Section, "TipWidth", FTipWidth);
}

void TZyArrowSeries::FillLegendSample(TZyLegendItem& Item) const {
    FillLineSample(Item);
    Item.IsArrow = true;
    Item.TipLength = FTipLength;
    Item.TipWidth = FTipWidth;
}
