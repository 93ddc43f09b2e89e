/*
 * Registers the three style classes with their published properties, implements their validating
 * setters, and draws lines, frames, point symbols, arrows and 3-D bars on a canvas. A setter that
 * stores a new value calls NotifyStyleOwner, which hands the notice to an IZyStyleOwner, held back
 * until its OpenStyleNotices, or invalidates a windowed control. Symbol and bar coordinates are
 * computed in 64 bits and saturated to int through PointAt just before they reach the canvas.
 */
#include "core/ZyDraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/ZyArithm.h"
#include "platform/classes/typeinfo.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/floatops.h"
#include "platform/widgets/wincontrol.h"

// The position of each name is the ordinal it stands for, so this list and the next two must keep
// the order of their enumerations.
const std::vector<std::string>& PenStyleNames() {
    static const std::vector<std::string> names{"psSolid",      "psDash",  "psDot",        "psDashDot",
                                                "psDashDotDot", "psClear", "psInsideFrame"};
    return names;
}

const std::vector<std::string>& BrushStyleNames() {
    static const std::vector<std::string> names{"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                                "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
    return names;
}

const std::vector<std::string>& PointSymbolNames() {
    static const std::vector<std::string> names{"SyPoint",  "SyCross",        "SyX",       "SyStar",
                                                "Sy5Star",  "Sy5StarFilled",  "SyCircle",  "SyCircleFilled",
                                                "SySquare", "SySquareFilled", "SyDiamond", "SyDiamondFilled",
                                                "SyDelta",  "SyDeltaFilled",  "SyNabla",   "SyNablaFilled"};
    return names;
}

namespace {

// Each property is bound to its getter and setter, and the enumerated ones get the name list above
// for their values.
const TClassInfo* const lineStyleClass = RegisterClass<TZyLineStyle, TPersistent>([](auto& c) {
    c.Property("Visible", &TZyLineStyle::Visible, &TZyLineStyle::SetVisible);
    c.Property("Color", &TZyLineStyle::Color, &TZyLineStyle::SetColor);
    c.Enum("Style", &TZyLineStyle::Style, &TZyLineStyle::SetStyle, PenStyleNames());
    c.Property("Width", &TZyLineStyle::Width, &TZyLineStyle::SetWidth);
});

const TClassInfo* const areaStyleClass = RegisterClass<TZyAreaStyle, TPersistent>([](auto& c) {
    c.Property("Visible", &TZyAreaStyle::Visible, &TZyAreaStyle::SetVisible);
    c.Property("DrawXOred", &TZyAreaStyle::DrawXOred, &TZyAreaStyle::SetDrawXOred);
    c.Property("Color", &TZyAreaStyle::Color, &TZyAreaStyle::SetColor);
    c.Enum("Style", &TZyAreaStyle::Style, &TZyAreaStyle::SetStyle, BrushStyleNames());
});

const TClassInfo* const pointStyleClass = RegisterClass<TZyPointStyle, TPersistent>([](auto& c) {
    c.Property("Visible", &TZyPointStyle::Visible, &TZyPointStyle::SetVisible);
    c.Property("Color", &TZyPointStyle::Color, &TZyPointStyle::SetColor);
    c.Enum("Style", &TZyPointStyle::Style, &TZyPointStyle::SetStyle, PointSymbolNames());
    c.Property("Size", &TZyPointStyle::Size, &TZyPointStyle::SetSize);
    c.Property("Width", &TZyPointStyle::Width, &TZyPointStyle::SetWidth);
});

// Shared by both width setters: -4 becomes 0 and 250 becomes 100.
int ClampedPenWidth(int value) { return std::clamp(value, 0, MaxStylePenWidth); }

// Far-off pixel arithmetic runs in 64 bits; the canvas clips whatever lands in the int range.
int Saturated(std::int64_t value) {
    // Clamps rather than wraps: X = 2147483640 and S = 20 give a right edge of 2147483660, which
    // becomes 2147483647 instead of a negative coordinate.
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

TPoint PointAt(std::int64_t x, std::int64_t y) { return {Saturated(x), Saturated(y)}; }

template <std::size_t N>
void DrawPolygon(TCanvas* canvas, const std::array<TPoint, N>& points) {
    canvas->Polygon(points.data(), static_cast<int>(N));
}

// The one-pixel pen is width 0 from here on: the primitives leave it so.
void ThinPen(TCanvas* canvas) {
    // Widths other than 1 are left alone; after the first call the pen is at 0 and the test no
    // longer fires.
    if (canvas->Pen()->Width() == 1) canvas->Pen()->SetWidth(0);
}

void StrokeLine(TCanvas* canvas, TPoint from, TPoint to) {
    canvas->MoveTo(from.X, from.Y);
    canvas->LineTo(to.X, to.Y);
}

void FillWithPenColour(TCanvas* canvas) { canvas->Brush()->SetColor(canvas->Pen()->Color()); }

// The symbol's geometry around its centre, in 64 bits so that no size overflows.
struct SymbolBox {
    std::int64_t X, Y, S;
    std::int64_t L() const { return X - S; }
    std::int64_t R() const { return X + S; }
    std::int64_t T() const { return Y - S; }
    std::int64_t B() const { return Y + S; }
    TPoint Centre() const { return PointAt(X, Y); }
    // The box of the circle and the square: the far edges are exclusive.
    void Box(std::int64_t& left, std::int64_t& top, std::int64_t& right, std::int64_t& bottom) const {
        left = L();
        top = T();
        // X = 10, S = 5 gives left 5 and right 16, so the shape covers columns 5 to 15, the same
        // 11 columns that the polygons' corners L and R span.
        right = X + S + 1;
        bottom = Y + S + 1;
    }
    // S * k / 100, truncating towards zero.
    std::int64_t F(int k) const { return S * k / 100; }
};

void DrawRays(TCanvas* canvas, const SymbolBox& s, const std::array<TPoint, 4>& ends) {
    for (const TPoint& end : ends) {
        ThinPen(canvas);
        StrokeLine(canvas, s.Centre(), end);
    }
}

void DrawCrossRays(TCanvas* canvas, const SymbolBox& s) {
    DrawRays(canvas, s, {PointAt(s.R(), s.Y), PointAt(s.L(), s.Y), PointAt(s.X, s.B()), PointAt(s.X, s.T())});
}

void DrawDiagonalRays(TCanvas* canvas, const SymbolBox& s) {
    DrawRays(canvas, s, {PointAt(s.R(), s.B()), PointAt(s.R(), s.T()), PointAt(s.L(), s.B()), PointAt(s.L(), s.T())});
}

void DrawFiveStar(TCanvas* canvas, const SymbolBox& s) {
    // Ten corners alternate between outer points and inner notches, scaled from S in hundredths by
    // F: with S = 10 they are (x, y-10), (x+2, y-3), (x+10, y-3), (x+4, y+1), (x+6, y+8), (x, y+4)
    // and their mirror images.
    const std::int64_t x = s.X, y = s.Y;
    DrawPolygon(canvas, std::array<TPoint, 10>{PointAt(x, y - s.F(108)), PointAt(x + s.F(27), y - s.F(30)),
                                               PointAt(x + s.S, y - s.F(30)), PointAt(x + s.F(40), y + s.F(12)),
                                               PointAt(x + s.F(64), y + s.F(82)), PointAt(x, y + s.F(40)),
                                               PointAt(x - s.F(64), y + s.F(82)), PointAt(x - s.F(40), y + s.F(12)),
                                               PointAt(x - s.S, y - s.F(30)), PointAt(x - s.F(27), y - s.F(30))});
}

void DrawCircle(TCanvas* canvas, const SymbolBox& s) {
    std::int64_t l = 0, t = 0, r = 0, b = 0;
    s.Box(l, t, r, b);
    canvas->Ellipse(Saturated(l), Saturated(t), Saturated(r), Saturated(b));
}

void DrawSquare(TCanvas* canvas, const SymbolBox& s) {
    std::int64_t l = 0, t = 0, r = 0, b = 0;
    s.Box(l, t, r, b);
    canvas->Rectangle(Saturated(l), Saturated(t), Saturated(r), Saturated(b));
}

void DrawDiamond(TCanvas* canvas, const SymbolBox& s) {
    DrawPolygon(canvas, std::array<TPoint, 4>{PointAt(s.X, s.T()), PointAt(s.R(), s.Y), PointAt(s.X, s.B()),
                                              PointAt(s.L(), s.Y)});
}

void DrawDelta(TCanvas* canvas, const SymbolBox& s) {
    // Apex at the middle of the top edge T and base along B; DrawNabla is the same triangle
    // flipped.
    DrawPolygon(canvas, std::array<TPoint, 3>{PointAt(s.X, s.T()), PointAt(s.R(), s.B()), PointAt(s.L(), s.B())});
}

void DrawNabla(TCanvas* canvas, const SymbolBox& s) {
    DrawPolygon(canvas, std::array<TPoint, 3>{PointAt(s.L(), s.T()), PointAt(s.R(), s.T()), PointAt(s.X, s.B())});
}

// The filled symbols draw their open shape with the brush in the pen colour.
void DrawFilled(TCanvas* canvas, const SymbolBox& s, void (*shape)(TCanvas*, const SymbolBox&)) {
    FillWithPenColour(canvas);
    shape(canvas, s);
}

int Sign(std::int64_t value) { return (value > 0) - (value < 0); }

// The head's corners beside the base point, A back from the tip; see DrawArrow.
void ArrowCorners(int X1, int Y1, int X2, int Y2, int A, int B, TPoint& c1, TPoint& c2) {
    // Needs distinct points and A != 0, both ensured by DrawArrow, since length and A are divisors
    // below.
    const double dx = static_cast<double>(X2) - X1;
    const double dy = static_cast<double>(Y2) - Y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    const int sx = Sign(std::int64_t{X1} - X2);
    const int sy = Sign(std::int64_t{Y1} - Y2);
    // hx, hy are the absolute components of a vector of length A along the line, and sx, sy turn
    // it from the tip back towards (X1, Y1); the signs come from 64-bit differences so no int
    // subtraction overflows.
    const double hx = A * std::fabs(dx) / length;
    const double hy = A * std::fabs(dy) / length;
    const double w = static_cast<double>(B) / A;
    const double bx = X2 + sx * hx;
    const double by = Y2 + sy * hy;
    // The offset (sy * hy * w, -sx * hx * w) is perpendicular to the line with length B. Example:
    // (0, 0) to (10, 0), A = 4, B = 2 give the base (6, 0) and corners (6, 2) and (6, -2).
    c1 = {RoundClamped(bx + sy * hy * w), RoundClamped(by - sx * hx * w)};
    c2 = {RoundClamped(bx - sy * hy * w), RoundClamped(by + sx * hx * w)};
}

}  // namespace

// ---- owner notices -----------------------------------------------------------------------------

void IZyStyleOwner::TakeStyleNotice() {
    // Before OpenStyleNotices any number of notices collapse into this one flag.
    if (FStyleNoticesOpen) {
        StyleChanged();
    } else {
        FStyleNoticeHeld = true;
    }
}

void IZyStyleOwner::OpenStyleNotices() {
    if (FStyleNoticesOpen) return;
    // Opened and cleared before StyleChanged runs, so a style change made inside the override is
    // delivered directly and a second call here does nothing.
    FStyleNoticesOpen = true;
    if (FStyleNoticeHeld) {
        FStyleNoticeHeld = false;
        StyleChanged();
    }
}

void NotifyStyleOwner(TComponent* Owner) {
    if (Owner == nullptr) return;
    // The style-owner test comes first, so a windowed control that is also an IZyStyleOwner gets
    // StyleChanged and no Invalidate.
    if (auto* owner = dynamic_cast<IZyStyleOwner*>(Owner)) {
        owner->TakeStyleNotice();
    } else if (auto* control = dynamic_cast<TWinControl*>(Owner)) {
        control->Invalidate();
    }
}

// ---- styles ------------------------------------------------------------------------------------

TZyLineStyle::TZyLineStyle(TComponent* Owner) : StyleBase(Owner) {
    // Set through the setters from zeroed fields, so each default that differs from zero notifies
    // the owner; an owner still being built holds these back.
    SetColor(clRed);
    SetStyle(psSolid);
    SetVisible(true);
    SetWidth(1);
}

void TZyLineStyle::SetStyle(TPenStyle Value) {
    // An out-of-range value leaves the style unchanged and sends no notice.
    if (Value < psSolid || Value > psInsideFrame) return;
    Store(FStyle, Value);
}

void TZyLineStyle::SetWidth(int Value) {
    // The comparison uses the value before clamping: a width of 100 and SetWidth(250) also store
    // 100 and notify.
    if (Value == FWidth) return;
    FWidth = ClampedPenWidth(Value);
    Changed();
}

void TZyLineStyle::Assign(const TPersistent* Source) {
    const auto* line = dynamic_cast<const TZyLineStyle*>(Source);
    if (line == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    SetVisible(line->FVisible);
    SetColor(line->FColor);
    SetStyle(line->FStyle);
    SetWidth(line->FWidth);
}

TZyAreaStyle::TZyAreaStyle(TComponent* Owner) : StyleBase(Owner) {
    SetColor(clGray);
    SetStyle(bsSolid);
    SetVisible(true);
    SetDrawXOred(true);
}

void TZyAreaStyle::SetStyle(TBrushStyle Value) {
    if (Value < bsSolid || Value > bsDiagCross) return;
    Store(FStyle, Value);
}

TZyPointStyle::TZyPointStyle(TComponent* Owner) : StyleBase(Owner) {
    SetVisible(true);
    SetColor(clBlue);
    SetStyle(SyCircle);
    SetSize(5);
    SetWidth(1);
}

void TZyPointStyle::SetStyle(TZyPointSymbol Value) {
    if (Value < SyPoint || Value > LastPtSymbol) return;
    Store(FStyle, Value);
}

void TZyPointStyle::SetSize(int Value) {
    if (Value == FSize) return;
    // With FSize = 5, SetSize(-3) changes nothing yet stores 5 and notifies; SetSize(5000) stores
    // 1000.
    FSize = Value < 0 ? 5 : std::min(Value, MaxPointSymbolSize);
    Changed();
}

void TZyPointStyle::SetWidth(int Value) {
    if (Value == FWidth) return;
    FWidth = ClampedPenWidth(Value);
    Changed();
}

// ---- primitives --------------------------------------------------------------------------------

void DrawLine(int X1, int Y1, int X2, int Y2, TCanvas* Canvas) {
    ThinPen(Canvas);
    StrokeLine(Canvas, {X1, Y1}, {X2, Y2});
}

void DrawFrame(int X1, int Y1, int X2, int Y2, TCanvas* Canvas) {
    ThinPen(Canvas);
    const std::array<TPoint, 5> corners = {TPoint{X1, Y1}, TPoint{X1, Y2}, TPoint{X2, Y2}, TPoint{X2, Y1},
                                           TPoint{X1, Y1}};
    Canvas->Polyline(corners.data(), static_cast<int>(corners.size()));
}

void DrawPointSymbol(int X, int Y, int Size, TZyPointSymbol Symbol, TCanvas* Canvas) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Pen()->SetStyle(psSolid);
    const SymbolBox s{X, Y, Size};
    // A Symbol outside the sixteen matches no case, and only the pen and brush styles change.
    switch (Symbol) {
        // A line from Y to Y + 1 without its end pixel leaves one pixel; Saturated keeps Y =
        // 2147483647 from wrapping.
        case SyPoint: DrawLine(X, Y, X, Saturated(std::int64_t{Y} + 1), Canvas); break;
        case SyCross: DrawCrossRays(Canvas, s); break;
        case SyX: DrawDiagonalRays(Canvas, s); break;
        case SyStar:
            DrawCrossRays(Canvas, s);
            DrawDiagonalRays(Canvas, s);
            break;
        case Sy5Star: DrawFiveStar(Canvas, s); break;
        case Sy5StarFilled: DrawFilled(Canvas, s, DrawFiveStar); break;
        case SyCircle: DrawCircle(Canvas, s); break;
        case SyCircleFilled: DrawFilled(Canvas, s, DrawCircle); break;
        case SySquare: DrawSquare(Canvas, s); break;
        case SySquareFilled: DrawFilled(Canvas, s, DrawSquare); break;
        case SyDiamond: DrawDiamond(Canvas, s); break;
        case SyDiamondFilled: DrawFilled(Canvas, s, DrawDiamond); break;
        case SyDelta: DrawDelta(Canvas, s); break;
        case SyDeltaFilled: DrawFilled(Canvas, s, DrawDelta); break;
        case SyNabla: DrawNabla(Canvas, s); break;
        case SyNablaFilled: DrawFilled(Canvas, s, DrawNabla); break;
    }
}

void DrawArrow(int X1, int Y1, int X2, int Y2, int A, int B, TCanvas* Canvas) {
    Canvas->Brush()->SetStyle(bsClear);
    // A zero-length arrow has no direction for its head, so only one pixel is drawn.
    if (X1 == X2 && Y1 == Y2) {
        DrawLine(X1, Y1, X1, Saturated(std::int64_t{Y1} + 1), Canvas);
        return;
    }
    DrawLine(X1, Y1, X2, Y2, Canvas);
    // A = 0 returns before ArrowCorners, which divides by A.
    if (A == 0) return;
    TPoint c1, c2;
    ArrowCorners(X1, Y1, X2, Y2, A, B, c1, c2);
    FillWithPenColour(Canvas);
    // The tip and the two corners beside the base point, which lies A pixels back along the line.
    DrawPolygon(Canvas, std::array<TPoint, 3>{TPoint{X2, Y2}, c2, c1});
}

void Draw3DBar(int X1, int Y1, int X2, int Y2, int DX, int DY, TColor C1, TColor C2, TColor C3, TColor C4,
               TCanvas* Canvas) {
    // Ordered corners, so the faces and the depth offsets do not depend on which corner comes
    // first.
    const TRect r = OrderedRect(X1, Y1, X2, Y2);
    // Only the size of the depth counts: the faces always go right by dx and up, towards smaller
    // Y, by dy.
    const std::int64_t dx = std::llabs(DX), dy = std::llabs(DY);
    const std::int64_t left = r.Left, top = r.Top, right = r.Right, bottom = r.Bottom;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(C2);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetColor(C1);
    Canvas->Rectangle(r);
    Canvas->Brush()->SetColor(C3);
    // The front face is drawn first and these faces overlap its top row and right column; right -
    // 1 and bottom - 1 are the last column and row it covers. Example: corners (10, 20) and (30,
    // 50) with DX = 5, DY = 4 give the top face (10, 20), (29, 20), (34, 15), (15, 15) and the
    // right face (29, 20), (34, 15), (34, 45), (29, 49).
    DrawPolygon(Canvas, std::array<TPoint, 4>{PointAt(left, top), PointAt(right - 1, top),
                                              PointAt(right - 1 + dx, top - dy - 1), PointAt(left + dx, top - dy - 1)});
    Canvas->Brush()->SetColor(C4);
    DrawPolygon(Canvas,
                std::array<TPoint, 4>{PointAt(right - 1, top), PointAt(right - 1 + dx, top - dy - 1),
                                      PointAt(right - 1 + dx, bottom - dy - 1), PointAt(right - 1, bottom - 1)});
}

TColor Bar3DShade(TColor Color, int Factor) {
    const TColor rgb = ColorToRGB(Color);
    // The channel is divided before it is multiplied: 200 gives 255 with Factor 13 (260 clamped)
    // and 120 with Factor 6.
    auto channel = [Factor](TColor c) { return std::min(255, (c / 10) * Factor); };
    return RGB(channel(rgb & 0xFF), channel((rgb >> 8) & 0xFF), channel((rgb >> 16) & 0xFF));
}
