/*
 * Draws the palette pictures in code. Each picture is a painter function built from small motif
 * helpers, which set pen, brush and font before drawing on a 24 x 24 canvas. Pictures pairs every
 * class name with its painter. Draw gives each painter a fresh silver bitmap, then snaps every
 * pixel to the nearest of sixteen basic colours. RegisterPaletteImages registers one drawing
 * closure per table entry, and PaletteImageNames lists the same names in the same order.
 */
#include "package/PaletteImages.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "core/ZyDraw.h"
#include "platform/designer/palette.h"
#include "platform/graphics/bitmap.h"

namespace {

// Width and height of every picture in pixels. Draw sizes the bitmap with this value and
// ReduceToBasicColours walks the pixels with it, so the two always cover the same square.
constexpr int Size = 24;
using Painter = void (*)(TCanvas*);

// ---- motifs ------------------------------------------------------------------------------------

void Pen(TCanvas* c, TColor Color, int Width = 1, TPenStyle Style = psSolid) {
    // All three pen properties are set on every call, so a dash style or width 2 chosen earlier in
    // the same picture does not carry over into the next line.
    c->Pen()->SetColor(Color);
    c->Pen()->SetWidth(Width);
    c->Pen()->SetStyle(Style);
}

void Box(TCanvas* c, const TRect& R, TColor Fill, TColor Frame = clBlack) {
    // Calling Pen with its defaults resets the frame to width 1 and solid, whatever the previous
    // step left.
    Pen(c, Frame);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Fill);
    c->Rectangle(R);
}

void Text(TCanvas* c, int X, int Y, const std::string& S, TColor Color, int Height = -10, bool Bold = false) {
    c->Font()->SetName("Arial");
    c->Font()->SetHeight(Height);
    c->Font()->SetColor(Color);
    c->Font()->SetStyle(Bold ? TFontStyles{fsBold} : TFontStyles{});
    // The clear brush stops the text from painting a background block over what is already drawn.
    // The brush stays clear afterwards; Box sets the solid style again before it fills.
    c->Brush()->SetStyle(bsClear);
    c->TextOut(X, Y, S);
}

// Copies the braced points into a vector because Polyline takes a pointer and a count.
void Line(TCanvas* c, std::initializer_list<TPoint> Points) {
    const std::vector<TPoint> points(Points);
    c->Polyline(points.data(), static_cast<int>(points.size()));
}

// A curve y = f(x) across the picture.
void Curve(TCanvas* c, double (*f)(double), TColor Color, int Left = 3, int Right = 21) {
    Pen(c, Color);
    std::vector<TPoint> points;
    // Samples f at every integer x from Left to Right inclusive and rounds each y to the nearest
    // pixel. With the defaults that is 19 points. For example, Rising gives (3, 19) at the left
    // and 19 - 0.8 * 18 = 4.6, so (21, 5), at the right.
    for (int x = Left; x <= Right; ++x) points.push_back({x, static_cast<int>(std::lround(f(x)))});
    c->Polyline(points.data(), static_cast<int>(points.size()));
}

// The five data points shared by the fitting pictures; DataSeries joins the same five points with
// a line.
void Points(TCanvas* c, TColor Color, TZyPointSymbol Symbol = SySquare) {
    Pen(c, Color);
    // The brush takes the pen colour so that filled symbols come out in a single colour.
    c->Brush()->SetColor(Color);
    for (TPoint p : {TPoint{5, 17}, TPoint{9, 12}, TPoint{13, 13}, TPoint{17, 7}, TPoint{20, 5}})
        DrawPointSymbol(p.X, p.Y, 2, Symbol, c);
}

void EditBox(TCanvas* c, const std::string& S, TColor Color) {
    Box(c, {1, 6, 23, 19}, clWhite, clGray);
    Text(c, 3, 7, S, Color);
}

void ListBox(TCanvas* c) { Box(c, {2, 2, 22, 22}, clWhite, clGray); }

void ComboBox(TCanvas* c) {
    Box(c, {1, 7, 23, 18}, clWhite, clGray);
    Box(c, {15, 8, 22, 17}, clSilver, clSilver);
    // The black brush makes Polygon fill the down-pointing triangle on the silver button rather
    // than only outline it.
    c->Brush()->SetColor(clBlack);
    Pen(c, clBlack);
    const TPoint arrow[] = {{16, 11}, {20, 11}, {18, 14}};
    c->Polygon(arrow, 3);
}

void Frame(TCanvas* c) { Box(c, {2, 2, 22, 22}, clWhite, clNavy); }

void VectorBrackets(TCanvas* c, TColor Color) {
    Pen(c, Color, 2);
    Line(c, {{6, 2}, {3, 2}, {3, 21}, {6, 21}});
    Line(c, {{18, 2}, {21, 2}, {21, 21}, {18, 21}});
    // Three small 1 digits, stacked between the brackets at y 4, 10 and 16.
    for (int y : {4, 10, 16}) Text(c, 9, y, "1", Color, -7);
}

// Curve shapes in canvas coordinates, where y grows downwards, so smaller values lie higher.
// Rising goes from y 19 at x 3 to 4.6 at x 21. Parabola is 4 at x 12 and 4 + 0.18 * 81 = 18.58 at
// x 3 and 21, so it peaks in the middle.
double Rising(double x) { return 19 - 0.8 * (x - 3); }
double Parabola(double x) { return 4 + 0.18 * (x - 12) * (x - 12); }
// Wave starts at y 12 for x 3. Slope swaps its sine for a cosine, the shape of Wave's derivative,
// and so starts at 12 - 7 = 5.
double Wave(double x) { return 12 - 7 * std::sin((x - 3) / 3.0); }
double Slope(double x) { return 12 - 7 * std::cos((x - 3) / 3.0); }
// Growth runs from 20 at x 3 up to 20 - 0.05 * 324 = 3.8 at x 21, climbing faster towards the
// right.
double Growth(double x) { return 20 - 0.05 * (x - 3) * (x - 3); }

// ---- pictures ----------------------------------------------------------------------------------

void CaptionEdit(TCanvas* c) {
    EditBox(c, "x", clNavy);
    // The red 2 is smaller than the x and set higher, like an exponent.
    Text(c, 10, 4, "2", clRed, -8);
}
void IntegerEdit(TCanvas* c) { EditBox(c, "12", clBlack); }
void SpinIntegerEdit(TCanvas* c) {
    EditBox(c, "12", clBlack);
    // A silver button over the right end of the field, with an up chevron and a down chevron.
    Box(c, {16, 6, 23, 19}, clSilver, clGray);
    Pen(c, clBlack);
    Line(c, {{17, 11}, {19, 8}, {21, 11}});
    Line(c, {{17, 14}, {19, 17}, {21, 14}});
}
void FloatEdit(TCanvas* c) { EditBox(c, "1.5", clBlack); }
void Label(TCanvas* c) { Text(c, 4, 2, "A", clNavy, -20, true); }
void LineStylesList(TCanvas* c) {
    ListBox(c);
    TPenStyle styles[] = {psSolid, psDash, psDot, psDashDot};
    // Four rows at y 5, 9, 13 and 17, one per pen style.
    for (int i = 0; i < 4; ++i) {
        Pen(c, clBlack, 1, styles[i]);
        Line(c, {{4, 5 + 4 * i}, {20, 5 + 4 * i}});
    }
}
void LineStylesCombo(TCanvas* c) {
    ComboBox(c);
    Pen(c, clBlack, 1, psDash);
    Line(c, {{3, 12}, {14, 12}});
}
void PointSymbolsList(TCanvas* c) {
    ListBox(c);
    Pen(c, clBlack);
    TZyPointSymbol symbols[] = {SyCircle, SySquare, SyCross};
    for (int i = 0; i < 3; ++i) DrawPointSymbol(12, 6 + 6 * i, 2, symbols[i], c);
}
void PointSymbolsCombo(TCanvas* c) {
    ComboBox(c);
    Pen(c, clBlack);
    DrawPointSymbol(8, 12, 2, SyCircle, c);
}
void BrushStylesList(TCanvas* c) {
    ListBox(c);
    TBrushStyle styles[] = {bsHorizontal, bsBDiagonal, bsCross};
    // Three hatched bands, from y 4 to 8, 10 to 14 and 16 to 20, each with a different brush
    // pattern.
    for (int i = 0; i < 3; ++i) {
        c->Brush()->SetStyle(styles[i]);
        c->Brush()->SetColor(clBlack);
        c->FillRect({5, 4 + 6 * i, 19, 8 + 6 * i});
    }
    c->Brush()->SetStyle(bsSolid);
}
void BrushStylesCombo(TCanvas* c) {
    ComboBox(c);
    c->Brush()->SetStyle(bsDiagCross);
    c->Brush()->SetColor(clBlack);
    c->FillRect({3, 9, 14, 16});
    c->Brush()->SetStyle(bsSolid);
}
void ColorPickCombo(TCanvas* c) {
    ComboBox(c);
    Box(c, {3, 9, 13, 16}, clRed);
}
void ColorBtn(TCanvas* c) {
    Box(c, {3, 3, 21, 21}, clSilver, clGray);
    Box(c, {6, 6, 18, 18}, clBlue, clGray);
}
void Graph(TCanvas* c) {
    Frame(c);
    Pen(c, clBlack);
    // An L-shaped pair of axes: down x 5 from y 4 to 19, then along y 19 to x 20.
    Line(c, {{5, 4}, {5, 19}, {20, 19}});
    Curve(c, Wave, clRed, 6, 20);
}
void Axis(TCanvas* c) {
    Pen(c, clBlack, 2);
    Line(c, {{12, 2}, {12, 22}});
    Pen(c, clBlack);
    // Tick marks at y 3, 7, 11, 15 and 19, reaching from x 7 to the axis line at x 12.
    for (int y = 3; y < 22; y += 4) Line(c, {{7, y}, {12, y}});
    Text(c, 14, 6, "y", clNavy, -11);
}
void RealVector(TCanvas* c) { VectorBrackets(c, clBlack); }
void LiveVector(TCanvas* c) {
    VectorBrackets(c, clGreen);
    Box(c, {15, 15, 20, 20}, clLime, clGreen);
}
void DBVector(TCanvas* c) {
    VectorBrackets(c, clNavy);
    Box(c, {13, 12, 21, 21}, clYellow, clOlive);
    Pen(c, clOlive);
    Line(c, {{13, 15}, {21, 15}});
}
void LineSeries(TCanvas* c) {
    Pen(c, clBlue, 2);
    Line(c, {{3, 18}, {8, 9}, {13, 14}, {20, 4}});
}
void DataSeries(TCanvas* c) {
    Pen(c, clBlue);
    Line(c, {{5, 17}, {9, 12}, {13, 13}, {17, 7}, {20, 5}});
    Points(c, clRed);
}
void ErrorSeries(TCanvas* c) {
    Pen(c, clBlack);
    // Each bar runs from y - 4 to y + 5, with caps at y - 4 and y + 4 spanning x - 2 to x + 3. For
    // (5, 16) the bar goes from 12 to 21, with caps at 12 and 20. The filled circles come in a
    // second pass so they sit on top of the bars.
    for (TPoint p : {TPoint{5, 16}, TPoint{12, 11}, TPoint{19, 6}}) {
        Line(c, {{p.X, p.Y - 4}, {p.X, p.Y + 5}});
        Line(c, {{p.X - 2, p.Y - 4}, {p.X + 3, p.Y - 4}});
        Line(c, {{p.X - 2, p.Y + 4}, {p.X + 3, p.Y + 4}});
    }
    Pen(c, clRed);
    c->Brush()->SetColor(clRed);
    for (TPoint p : {TPoint{5, 16}, TPoint{12, 11}, TPoint{19, 6}}) DrawPointSymbol(p.X, p.Y, 2, SyCircleFilled, c);
}
void ArrowSeries(TCanvas* c) {
    Pen(c, clPurple, 1);
    for (int i = 0; i < 3; ++i) {
        // Three arrows stepping up and to the right. For i = 0 the shaft runs from (3, 19) to (9,
        // 14) and the head is the corner (5, 14), (9, 14), (9, 18).
        const int x = 3 + 6 * i;
        const int y = 19 - 6 * i;
        Line(c, {{x, y}, {x + 6, y - 5}});
        Line(c, {{x + 2, y - 5}, {x + 6, y - 5}, {x + 6, y - 1}});
    }
}
void BarSeries(TCanvas* c) {
    const int heights[] = {8, 14, 11, 18};
    // Bars stand on y 21, with their heights taken from the table; the first spans x 2 to 7 and y
    // 13 to 21. Odd indices are teal, even ones aqua.
    for (int i = 0; i < 4; ++i) Box(c, {2 + 5 * i, 21 - heights[i], 7 + 5 * i, 21}, i % 2 ? clTeal : clAqua, clBlack);
}
void LinearRegressionLine(TCanvas* c) {
    Points(c, clNavy);
    Curve(c, Rising, clRed);
}
void PolynomLine(TCanvas* c) {
    Points(c, clNavy);
    Curve(c, Parabola, clRed);
}
void FittedLine(TCanvas* c) {
    Points(c, clNavy);
    Curve(c, Wave, clRed);
    Text(c, 15, 13, "f", clMaroon, -11, true);
}
void InterpolatedLine(TCanvas* c) {
    Curve(c, Wave, clGreen);
    Pen(c, clBlack);
    // Marks four of the curve's samples, rounded the same way Curve rounds them, so the squares
    // sit on the line; at x 3 the mark is at y 12.
    for (int x : {3, 9, 15, 21}) DrawPointSymbol(x, static_cast<int>(std::lround(Wave(x))), 1, SySquare, c);
}
void Differential(TCanvas* c) {
    Curve(c, Slope, clGreen);
    Text(c, 2, 13, "d", clMaroon, -11, true);
}
void Integral(TCanvas* c) {
    Curve(c, Growth, clGreen);
    Text(c, 3, 1, "\u222B", clMaroon, -16);
}
void ApproxSplineLine(TCanvas* c) {
    Points(c, clNavy, SyCircle);
    Curve(c, Wave, clFuchsia);
}
void ASplineDifferential(TCanvas* c) {
    Curve(c, Slope, clFuchsia);
    Text(c, 2, 13, "d", clMaroon, -11, true);
}
void ASplineIntegral(TCanvas* c) {
    Curve(c, Growth, clFuchsia);
    Text(c, 3, 1, "\u222B", clMaroon, -16);
}
void ResultLabel(TCanvas* c) {
    Text(c, 1, 5, "a=", clNavy, -12, true);
    Text(c, 14, 5, "1", clRed, -12, true);
}
void Legend(TCanvas* c) {
    Box(c, {2, 3, 22, 21}, clWhite, clBlack);
    const TColor colors[] = {clRed, clBlue, clGreen};
    for (int i = 0; i < 3; ++i) {
        Pen(c, colors[i], 2);
        Line(c, {{4, 7 + 5 * i}, {10, 7 + 5 * i}});
        Pen(c, clGray);
        Line(c, {{12, 7 + 5 * i}, {20, 7 + 5 * i}});
    }
}

// The single table behind both registration and the name list. Its order is the order
// PaletteImageNames returns. It is built once, on the first call.
const std::vector<std::pair<std::string, Painter>>& Pictures() {
    static const std::vector<std::pair<std::string, Painter>> pictures{
        {"TZyCaptionEdit", CaptionEdit},
        {"TZyIntegerEdit", IntegerEdit},
        {"TZySpinIntegerEdit", SpinIntegerEdit},
        {"TZyFloatEdit", FloatEdit},
        {"TZyLabel", Label},
        {"TZyLineStylesList", LineStylesList},
        {"TZyLineStylesCombo", LineStylesCombo},
        {"TZyPointSymbolsList", PointSymbolsList},
        {"TZyPointSymbolsCombo", PointSymbolsCombo},
        {"TZyBrushStylesList", BrushStylesList},
        {"TZyBrushStylesCombo", BrushStylesCombo},
        {"TZyColorPickCombo", ColorPickCombo},
        {"TZy2DGraph", Graph},
        {"TZyAxis", Axis},
        {"TZyRealVector", RealVector},
        {"TZyLiveVector", LiveVector},
        {"TZyDBVector", DBVector},
        {"TZyLineSeries", LineSeries},
        {"TZyDataSeries", DataSeries},
        {"TZyDataWithErrorSeries", ErrorSeries},
        {"TZyArrowSeries", ArrowSeries},
        {"TZyBarSeries", BarSeries},
        {"TZyLinearRegressionLine", LinearRegressionLine},
        {"TZyPolynomLine", PolynomLine},
        {"TZyFittedLine", FittedLine},
        {"TZyInterpolatedLine", InterpolatedLine},
        {"TZyDifferential", Differential},
        {"TZyIntegral", Integral},
        {"TZyApproxSplineLine", ApproxSplineLine},
        {"TZyASplineDifferential", ASplineDifferential},
        {"TZyASplineIntegral", ASplineIntegral},
        {"TZyResultLabel", ResultLabel},
        {"TZyLegend", Legend},
        {"TZyColorBtn", ColorBtn},
    };
    return pictures;
}

// The sixteen colours of the pictures; smoothed text edges take the nearest of them.
constexpr TColor kBasicColours[] = {clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
                                    clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};

// Takes the byte at bit offset Shift; NearestBasicColour uses offsets 0, 8 and 16, the three low
// bytes of a colour.
int Channel(TColor Colour, int Shift) { return (Colour >> Shift) & 0xFF; }

// Picks the basic colour with the smallest sum of squared channel differences. The start value 1
// << 30 exceeds the largest possible sum, 3 * 255 * 255 = 195075, so the first colour always
// replaces it. The strict comparison lets the earlier colour in kBasicColours win a tie. A colour
// already in the list comes back unchanged, at distance 0.
TColor NearestBasicColour(TColor Colour) {
    TColor best = clBlack;
    int bestDistance = 1 << 30;
    for (TColor basic : kBasicColours) {
        int distance = 0;
        for (int shift : {0, 8, 16}) {
            const int d = Channel(Colour, shift) - Channel(basic, shift);
            distance += d * d;
        }
        if (distance < bestDistance) {
            best = basic;
            bestDistance = distance;
        }
    }
    return best;
}

void ReduceToBasicColours(TCanvas* Canvas) {
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const TColor pixel = Canvas->Pixels(x, y);
            const TColor basic = NearestBasicColour(pixel);
            // Pixels already in a basic colour are left as they are; only smoothed or off-palette
            // pixels are written back.
            if (basic != pixel) Canvas->SetPixels(x, y, basic);
        }
}

std::unique_ptr<TBitmap> Draw(Painter Paint) {
    auto bitmap = std::make_unique<TBitmap>(Size, Size);
    TCanvas* canvas = bitmap->Canvas();
    // Silver is one of the basic colours, so the background survives the reduction unchanged. The
    // reduction runs after the painter, so the smoothed edges of the text are mapped back into the
    // sixteen colours.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clSilver);
    canvas->FillRect({0, 0, Size, Size});
    Paint(canvas);
    ReduceToBasicColours(canvas);
    return bitmap;
}

}  // namespace

void RegisterPaletteImages() {
    // One closure per table entry. The init-capture copies the painter's function pointer into the
    // closure, so each closure draws its own picture through Draw whenever it is invoked.
    for (const auto& [name, paint] : Pictures()) RegisterBitmapResource(name, [paint = paint] { return Draw(paint); });
}

const std::vector<std::string>& PaletteImageNames() {
    // Built once from Pictures on the first call, keeping the table's order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const auto& entry : Pictures()) result.push_back(entry.first);
        return result;
    }();
    return names;
}
