/*
 * Tests the style objects and the drawing primitives of ZyDraw. The style tests build line, area
 * and point styles on owners that count the notices or repaints they get, then check defaults,
 * bounds, ignored ordinals, Assign and streaming through the registered TStyledOwner class. The
 * primitive tests draw onto white bitmaps whose canvas has a red pen and a yellow brush, so a
 * pixel's colour shows which tool painted it. They compare the result with the same shapes drawn
 * by the canvas' own calls, or with pixel sets from an independent reference file. Several cases
 * also push int extremes through the primitives to check that they neither overflow nor fail.
 */
#include "core/ZyDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/pixelprobe.h"
#include "platform/classes/streaming.h"
#include "platform/classes/typeinfo.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/graphiccontrol.h"

// ---- owners ------------------------------------------------------------------------------------

// Counts the notices it gets, as a series or a graph would mark itself modified.
class TNoticeCounter : public TComponent, public IZyStyleOwner {
public:
    // Opening notices at the end of the constructor lets every later style change reach
    // StyleChanged at once; TStyledOwner shows that notices sent before this call are held back.
    explicit TNoticeCounter(TComponent* AOwner) : TComponent(AOwner) { OpenStyleNotices(); }
    int Notices = 0;

protected:
    // Each notice adds one, so a test can reset Notices to zero and count exactly the notices that
    // follow one call.
    void StyleChanged() override { ++Notices; }
};

// Creates its styles in its constructor and changes them there, as series and graphs do; the
// counter it bumps is declared after the styles, so a notice during construction would be early.
class TStyledOwner : public TComponent, public IZyStyleOwner {
public:
    // The three style members are built from their default initialisers before this body runs,
    // each with this object as owner. SetSize(7) changes the default size of 5, so it is a real
    // change whose notice arrives while notices are still closed.
    explicit TStyledOwner(TComponent* AOwner) : TComponent(AOwner) {
        FPointStyle->SetSize(7);
        NoticesDuringConstruction = Notices;
        OpenStyleNotices();
    }
    TZyLineStyle* LineStyle() const { return FLineStyle.get(); }
    TZyAreaStyle* AreaStyle() const { return FAreaStyle.get(); }
    TZyPointStyle* PointStyle() const { return FPointStyle.get(); }

    // -1 means "not yet recorded"; the constructor replaces it with the count seen before
    // OpenStyleNotices.
    int NoticesDuringConstruction = -1;
    int Notices = 0;

protected:
    void StyleChanged() override { ++Notices; }

private:
    // Each style is created with a pointer to an owner whose constructor body has not run yet,
    // which is why its construction notices must wait.
    std::unique_ptr<TZyLineStyle> FLineStyle = std::make_unique<TZyLineStyle>(this);
    std::unique_ptr<TZyAreaStyle> FAreaStyle = std::make_unique<TZyAreaStyle>(this);
    std::unique_ptr<TZyPointStyle> FPointStyle = std::make_unique<TZyPointStyle>(this);
};

// Controls that count the repaints asked of them.
template <class Control>
class TInvalidateCounter : public Control {
public:
    using Control::Control;
    int Invalidations = 0;
    // Counts the request and then forwards it, so the control still repaints as it normally would.
    void Invalidate() override {
        ++Invalidations;
        Control::Invalidate();
    }
};

namespace {

// Registers TStyledOwner as a TComponent class with its three styles as nested objects;
// ObjectToText and TextToObject rely on this to write and read "LineStyle.Width" style lines.
// Storing the result in a namespace-scope constant makes the registration run during static
// initialisation.
const TClassInfo* const styledOwnerClass = RegisterClass<TStyledOwner, TComponent>([](auto& c) {
    c.Object("LineStyle", &TStyledOwner::LineStyle);
    c.Object("AreaStyle", &TStyledOwner::AreaStyle);
    c.Object("PointStyle", &TStyledOwner::PointStyle);
});

// ---- styles ------------------------------------------------------------------------------------

TEST(StyleTest, ConstructionSetsTheValuesAndTellsTheOwnerOfEachRealChange) {
    TNoticeCounter owner(nullptr);
    {
        // The style constructor sets its defaults through its own setters, so only values that
        // differ from the zeroed state produce a notice.
        const TZyLineStyle line(&owner);
        EXPECT_EQ(owner.Notices, 3);  // colour, visibility, width; solid is the zeroed style
        EXPECT_TRUE(line.Visible());
        EXPECT_EQ(line.Color(), clRed);
        EXPECT_EQ(line.Style(), psSolid);
        EXPECT_EQ(line.Width(), 1);
        EXPECT_EQ(line.GetOwner(), &owner);
    }
    owner.Notices = 0;
    {
        const TZyAreaStyle area(&owner);
        EXPECT_EQ(owner.Notices, 3);  // colour, visibility, XOR
        EXPECT_TRUE(area.Visible());
        EXPECT_TRUE(area.DrawXOred());
        EXPECT_EQ(area.Color(), clGray);
        EXPECT_EQ(area.Style(), bsSolid);
    }
    owner.Notices = 0;
    {
        const TZyPointStyle point(&owner);
        EXPECT_EQ(owner.Notices, 5);
        EXPECT_TRUE(point.Visible());
        EXPECT_EQ(point.Color(), clBlue);
        EXPECT_EQ(point.Style(), SyCircle);
        EXPECT_EQ(point.Size(), 5);
        EXPECT_EQ(point.Width(), 1);
    }
    // A null owner still receives the default values; only the notices are skipped.
    const TZyPointStyle ownerless(nullptr);  // nobody to tell
    EXPECT_EQ(ownerless.Size(), 5);
}

TEST(StyleTest, StyleOwnersAreToldAndOtherWindowedControlsRepainted) {
    // A plain TComponent is not an IZyStyleOwner, so the style has nobody to notify, and setters
    // must still store values.
    TComponent plain(nullptr);
    TZyLineStyle line(&plain);
    line.SetColor(clGreen);  // nothing to tell, nothing breaks
    EXPECT_EQ(line.Color(), clGreen);

    TInvalidateCounter<TCustomControl> legend(nullptr);
    TZyAreaStyle area(&legend);
    // A windowed owner that is no style owner is repainted once for each real change, and
    // construction already makes three.
    EXPECT_EQ(legend.Invalidations, 3);
    area.SetColor(clRed);
    // The second clRed matches the stored colour, so only the first call repaints: 3 + 1 = 4.
    area.SetColor(clRed);
    EXPECT_EQ(legend.Invalidations, 4);

    TInvalidateCounter<TGraphicControl> graphic(nullptr);  // not windowed: hears nothing
    TZyPointStyle unheard(&graphic);
    unheard.SetSize(9);
    EXPECT_EQ(graphic.Invalidations, 0);

    TNoticeCounter owner(nullptr);
    TZyPointStyle point(&owner);
    // Clears the construction notices so that only the setters below are counted; each of the next
    // five setters passes the current value.
    owner.Notices = 0;
    point.SetColor(clBlue);  // unchanged
    point.SetVisible(true);
    point.SetStyle(SyCircle);
    point.SetSize(5);
    point.SetWidth(1);
    EXPECT_EQ(owner.Notices, 0);
    point.SetStyle(SyDelta);
    point.SetVisible(false);
    EXPECT_EQ(owner.Notices, 2);
}

// The notices from building three styles and from the size change in the constructor are merged
// into one notice, which is delivered when OpenStyleNotices runs. After that, each change notifies
// on its own.
TEST(StyleTest, NoticesDuringTheOwnersConstructionArriveOnceItIsComplete) {
    TStyledOwner owner(nullptr);
    EXPECT_EQ(owner.NoticesDuringConstruction, 0);
    EXPECT_EQ(owner.Notices, 1);  // the held-back notices as one
    EXPECT_EQ(owner.PointStyle()->Size(), 7);
    owner.LineStyle()->SetWidth(2);
    EXPECT_EQ(owner.Notices, 2);
}

// Each case first sets "before", resets the counter and then sets "value". Take "compared as
// passed": before 5, value -3. Because -3 differs from 5, the setter sends a notice, and the
// negative size is then stored as 5, so the stored size is unchanged although the owner was told.
TEST(StyleTest, WidthAndSizeRulesAndBounds) {
    struct Case {
        const char* what;
        bool size;  // else the width
        int before;
        int value;
        int stored;
        bool notifies;
    };
    const std::vector<Case> cases = {
        {"negative size becomes 5", true, 9, -3, 5, true},
        {"compared as passed", true, 5, -3, 5, true},
        {"same size silent", true, 5, 5, 5, false},
        {"zero size kept", true, 5, 0, 0, true},
        {"size at the bound", true, 5, MaxPointSymbolSize, MaxPointSymbolSize, true},
        {"huge size clamped", true, 5, INT_MAX, MaxPointSymbolSize, true},
        {"negative width becomes 0", false, 0, -1, 0, true},
        {"same width silent", false, 3, 3, 3, false},
        {"huge width clamped", false, 1, 5000, MaxStylePenWidth, true},
    };
    for (const Case& c : cases) {
        TNoticeCounter owner(nullptr);
        TZyPointStyle style(&owner);
        // Picks SetSize or SetWidth per case, so both setters go through the same table.
        const auto set = [&](int v) { c.size ? style.SetSize(v) : style.SetWidth(v); };
        set(c.before);
        // Only the notice from the second set is counted; the first set only puts the style into
        // the case's starting state.
        owner.Notices = 0;
        set(c.value);
        EXPECT_EQ(c.size ? style.Size() : style.Width(), c.stored) << c.what;
        EXPECT_EQ(owner.Notices, c.notifies ? 1 : 0) << c.what;
    }

    // Line-style widths follow the same rules as point widths: negatives become 0, and anything
    // above MaxStylePenWidth is clamped.
    TZyLineStyle line(nullptr);
    line.SetWidth(-7);
    EXPECT_EQ(line.Width(), 0);
    line.SetWidth(1 << 30);
    EXPECT_EQ(line.Width(), MaxStylePenWidth);
}

TEST(StyleTest, OrdinalsOutsideTheirEnumerationAreIgnored) {
    TNoticeCounter owner(nullptr);
    TZyLineStyle line(&owner);
    TZyAreaStyle area(&owner);
    TZyPointStyle point(&owner);
    // Valid non-default values first, so the test can see that the out-of-range calls below leave
    // them in place.
    line.SetStyle(psDot);
    area.SetStyle(bsCross);
    point.SetStyle(SyNabla);
    owner.Notices = 0;
    // 7 lies past the last pen style, -1 lies before the first brush style, and LastPtSymbol + 1
    // lies past the last symbol; each call is dropped without a notice.
    line.SetStyle(static_cast<TPenStyle>(7));
    area.SetStyle(static_cast<TBrushStyle>(-1));
    point.SetStyle(static_cast<TZyPointSymbol>(LastPtSymbol + 1));
    EXPECT_EQ(line.Style(), psDot);
    EXPECT_EQ(area.Style(), bsCross);
    EXPECT_EQ(point.Style(), SyNabla);
    EXPECT_EQ(owner.Notices, 0);
}

// Assign goes through the setters, so the four values that differ from the defaults of copy give
// four notices, and a second Assign of the same values gives none.
TEST(StyleTest, LineStyleAssignCopiesThroughTheSetters) {
    TNoticeCounter owner(nullptr);
    TZyLineStyle source(nullptr);
    source.SetVisible(false);
    source.SetColor(clLime);
    source.SetStyle(psDashDot);
    source.SetWidth(4);
    TZyLineStyle copy(&owner);
    owner.Notices = 0;
    copy.Assign(&source);
    EXPECT_FALSE(copy.Visible());
    EXPECT_EQ(copy.Color(), clLime);
    EXPECT_EQ(copy.Style(), psDashDot);
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_EQ(owner.Notices, 4);
    copy.Assign(&source);
    EXPECT_EQ(owner.Notices, 4);  // nothing changed

    const TZyAreaStyle area(nullptr);
    // Assign accepts only a line style as source: both an area style and null raise EConvertError.
    EXPECT_THROW(copy.Assign(&area), EConvertError);
    EXPECT_THROW(copy.Assign(nullptr), EConvertError);
}

// Every value is written, defaults included (Visible = True, Width = 1), each as a prefixed line
// "Style.Property" inside the owner's object block; reading the text into a new owner restores all
// changed values.
TEST(StyleTest, StylesStreamAsNestedObjectsWithEveryValue) {
    ComponentPtr<TStyledOwner> owner(new TStyledOwner(nullptr));
    owner->LineStyle()->SetStyle(psDash);
    owner->LineStyle()->SetColor(clGreen);
    owner->AreaStyle()->SetStyle(bsDiagCross);
    owner->AreaStyle()->SetDrawXOred(false);
    owner->PointStyle()->SetStyle(Sy5StarFilled);
    owner->PointStyle()->SetWidth(3);
    const std::string text = ObjectToText(owner.get());
    for (const char* line :
         {"  LineStyle.Visible = True\n", "  LineStyle.Style = psDash\n", "  LineStyle.Color = 32768\n",
          "  LineStyle.Width = 1\n", "  AreaStyle.DrawXOred = False\n", "  AreaStyle.Style = bsDiagCross\n",
          "  PointStyle.Style = Sy5StarFilled\n", "  PointStyle.Size = 7\n", "  PointStyle.Width = 3\n"}) {
        // Each expected line is searched for as a whole, indentation and newline included, and the
        // full text is printed when one is missing.
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    }

    ComponentPtr<TStyledOwner> copy(new TStyledOwner(nullptr));
    TextToObject(text, copy.get());
    EXPECT_EQ(copy->LineStyle()->Style(), psDash);
    EXPECT_EQ(copy->LineStyle()->Color(), clGreen);
    EXPECT_EQ(copy->AreaStyle()->Style(), bsDiagCross);
    EXPECT_FALSE(copy->AreaStyle()->DrawXOred());
    EXPECT_EQ(copy->PointStyle()->Style(), Sy5StarFilled);
    EXPECT_EQ(copy->PointStyle()->Width(), 3);

    // Sizes from a form file meet the same bounds as sizes set in code.
    TextToObject("object TStyledOwner\n  PointStyle.Size = 99999\n  LineStyle.Width = -4\nend\n", copy.get());
    EXPECT_EQ(copy->PointStyle()->Size(), MaxPointSymbolSize);
    EXPECT_EQ(copy->LineStyle()->Width(), 0);
}

// ---- primitives --------------------------------------------------------------------------------

constexpr TColor kPen = clRed;
// The pen and brush colours differ from each other and from the white background, so PixelsOf can
// split a drawing into outline and fill.
constexpr TColor kBrush = clYellow;

// A white bitmap whose canvas has a red one-pixel pen and a yellow brush.
struct Sheet {
    TBitmap bitmap;
    TCanvas& canvas;
    // bitmap is declared before canvas, so it is constructed first and the reference can bind to
    // its canvas; swapping the two members would bind to an unbuilt bitmap.
    explicit Sheet(int w = 40, int h = 40) : bitmap(w, h), canvas(*bitmap.Canvas()) {
        canvas.Pen()->SetColor(kPen);
        canvas.Brush()->SetColor(kBrush);
    }
};

// The one-pixel pen is set to width 0 and stays so after the call, while a width of 3 is left
// alone. From (2, 5) to (8, 5), x runs 2 to 7: six pixels, without the end pixel.
TEST(DrawLineTest, ThinsTheOnePixelPenForGoodAndLeavesOutTheEndPixel) {
    Sheet sheet;
    DrawLine(2, 5, 8, 5, &sheet.canvas);
    EXPECT_EQ(sheet.canvas.Pen()->Width(), 0);
    EXPECT_EQ(InkedPixels(sheet.bitmap), (PixelSet{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}));

    Sheet wide;
    wide.canvas.Pen()->SetWidth(3);
    DrawLine(10, 10, 20, 10, &wide.canvas);
    EXPECT_EQ(wide.canvas.Pen()->Width(), 3);
}

// The corners are sorted first, and unlike a line the frame includes the far corner: Rect(3, 4,
// 13, 15) covers x 3..12 and y 4..14, a 10 by 11 ring. Top and bottom rows give 2 × 10 pixels, and
// the sides add 2 × (11 − 2) = 18, for 38 in total.
TEST(DrawFrameTest, OutlinesAllFourSidesIncludingTheFarCorner) {
    Sheet sheet;
    DrawFrame(12, 14, 3, 4, &sheet.canvas);  // corners in any order
    EXPECT_EQ(sheet.canvas.Pen()->Width(), 0);
    const PixelSet inked = InkedPixels(sheet.bitmap);
    EXPECT_EQ(BoundsOf(inked), Rect(3, 4, 13, 15));
    EXPECT_EQ(inked.size(), 2u * 10 + 2u * 9);  // the ring only, the inside stays white
    EXPECT_EQ(sheet.canvas.Pixels(7, 9), clWhite);
}

// The same symbol drawn with the canvas' own calls at the coordinates the geometry gives.
struct SymbolCase {
    TZyPointSymbol symbol;
    // A filled symbol's reference switches the brush to the pen colour before drawing; an open one
    // keeps the yellow brush.
    bool filled;  // takes the pen colour as brush colour
    std::function<void(TCanvas&)> reference;
};

void Line(TCanvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Takes the points by value so callers can pass a brace list; the canvas gets a pointer and a
// count.
void Polygon(TCanvas& c, std::vector<TPoint> points) { c.Polygon(points.data(), static_cast<int>(points.size())); }

// Symbols of size 4 around (20, 20).
std::vector<SymbolCase> SymbolCases() {
    // Four rays of length 4 from the centre; since each line leaves out its end pixel, the rays
    // stop one pixel short.
    const auto cross = [](TCanvas& c) {
        Line(c, 20, 20, 24, 20);
        Line(c, 20, 20, 16, 20);
        Line(c, 20, 20, 20, 24);
        Line(c, 20, 20, 20, 16);
    };
    const auto x = [](TCanvas& c) {
        Line(c, 20, 20, 24, 24);
        Line(c, 20, 20, 24, 16);
        Line(c, 20, 20, 16, 24);
        Line(c, 20, 20, 16, 16);
    };
    // f(k) = 4k div 100: f(108) = 4, f(27) = 1, f(30) = 1, f(40) = 1, f(12) = 0, f(64) = 2, f(82) = 3.
    const auto star = [](TCanvas& c) {
        Polygon(c,
                {{20, 16}, {21, 19}, {24, 19}, {21, 20}, {22, 23}, {20, 21}, {18, 23}, {19, 20}, {16, 19}, {19, 19}});
    };
    // The box 16..25 puts the shape's right and bottom edges at 20 + 4 + 1, which matches the
    // bounds check of 25 in the symbol test.
    const auto circle = [](TCanvas& c) { c.Ellipse(16, 16, 25, 25); };
    const auto square = [](TCanvas& c) { c.Rectangle(16, 16, 25, 25); };
    const auto diamond = [](TCanvas& c) { Polygon(c, {{20, 16}, {24, 20}, {20, 24}, {16, 20}}); };
    const auto delta = [](TCanvas& c) { Polygon(c, {{20, 16}, {24, 24}, {16, 24}}); };
    const auto nabla = [](TCanvas& c) { Polygon(c, {{16, 16}, {24, 16}, {20, 24}}); };
    return {
        {SyPoint, false, [](TCanvas& c) { c.SetPixels(20, 20, kPen); }},
        {SyCross, false, cross},
        {SyX, false, x},
        {SyStar, false,
         [=](TCanvas& c) {
             cross(c);
             x(c);
         }},
        {Sy5Star, false, star},
        {Sy5StarFilled, true, star},
        {SyCircle, false, circle},
        {SyCircleFilled, true, circle},
        {SySquare, false, square},
        {SySquareFilled, true, square},
        {SyDiamond, false, diamond},
        {SyDiamondFilled, true, diamond},
        {SyDelta, false, delta},
        {SyDeltaFilled, true, delta},
        {SyNabla, false, nabla},
        {SyNablaFilled, true, nabla},
    };
}

// The drawn sheet starts with a clear brush and a dotted pen; DrawPointSymbol must leave both
// solid. It keeps the pen colour as brush for filled symbols and the caller's yellow for open
// ones, and it must stay inside the 16..25 box.
TEST(DrawPointSymbolTest, EverySymbolHasItsGeometry) {
    const std::vector<SymbolCase> cases = SymbolCases();
    // Ties the table to the enumeration: a new symbol up to LastPtSymbol with no case makes this
    // fail.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(LastPtSymbol) + 1);
    for (const SymbolCase& c : cases) {
        Sheet drawn;
        drawn.canvas.Brush()->SetStyle(bsClear);  // the symbol makes it solid again
        drawn.canvas.Pen()->SetStyle(psDot);
        DrawPointSymbol(20, 20, 4, c.symbol, &drawn.canvas);
        Sheet expected;
        if (c.filled) expected.canvas.Brush()->SetColor(kPen);
        c.reference(expected.canvas);
        EXPECT_TRUE(SamePixels(drawn.bitmap, expected.bitmap)) << "symbol " << c.symbol;
        EXPECT_EQ(drawn.canvas.Brush()->Style(), bsSolid) << c.symbol;
        EXPECT_EQ(drawn.canvas.Pen()->Style(), psSolid) << c.symbol;
        EXPECT_EQ(drawn.canvas.Brush()->Color(), c.filled ? kPen : kBrush) << c.symbol;
        const TRect bounds = BoundsOf(InkedPixels(drawn.bitmap));
        EXPECT_GE(bounds.Left, 16) << c.symbol;
        EXPECT_GE(bounds.Top, 16) << c.symbol;
        EXPECT_LE(bounds.Right, 25) << c.symbol;
        EXPECT_LE(bounds.Bottom, 25) << c.symbol;
    }
}

TEST(DrawPointSymbolTest, SmallSymbolsCoverTheirPixels) {
    Sheet point;
    // SyPoint ignores the size and inks only the centre pixel.
    DrawPointSymbol(10, 10, 3, SyPoint, &point.canvas);
    EXPECT_EQ(InkedPixels(point.bitmap), (PixelSet{{10, 10}}));

    Sheet square;
    DrawPointSymbol(10, 10, 2, SySquare, &square.canvas);
    EXPECT_EQ(BoundsOf(InkedPixels(square.bitmap)), Rect(8, 8, 13, 13));
    EXPECT_EQ(square.canvas.Pixels(10, 10), kBrush);  // an open symbol shows the caller's brush

    Sheet filled;
    DrawPointSymbol(10, 10, 2, SyDiamondFilled, &filled.canvas);
    EXPECT_EQ(filled.canvas.Pixels(10, 10), kPen);

    Sheet cross;
    // Size 3 at (10, 10): each ray inks three pixels including the centre, so the total is 1 + 4 ×
    // 2 = 9, and the bounds are 8..12.
    DrawPointSymbol(10, 10, 3, SyCross, &cross.canvas);
    const PixelSet inked = InkedPixels(cross.bitmap);
    EXPECT_EQ(BoundsOf(inked), Rect(8, 8, 13, 13));  // each ray leaves out its end pixel
    EXPECT_EQ(inked.size(), 9u);

    Sheet none;
    // A symbol ordinal past the last one draws nothing.
    DrawPointSymbol(10, 10, 3, static_cast<TZyPointSymbol>(LastPtSymbol + 1), &none.canvas);
    EXPECT_TRUE(InkedPixels(none.bitmap).empty());
}

// Pixels of squares and circles of sizes up to 8 around (12, 12) as Pillow's ImageDraw draws them
// (tests/data/make_symbol_reference.py): shape -> size -> (outline, inside).
using ShapePixels = std::map<std::string, std::map<int, std::pair<PixelSet, PixelSet>>>;

// Each line holds a shape, a size, a kind and then "x,y" tokens; "outline" fills the first set,
// and any other kind fills the second. A missing file yields an empty map, which the ASSERTs in
// the test catch.
ShapePixels LoadSymbolReference() {
    ShapePixels reference;
    std::ifstream in(std::string(HELVORA_TEST_DATA) + "/symbol_reference.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string shape, kind, point;
        int size = 0;
        fields >> shape >> size >> kind;
        auto& sets = reference[shape][size];
        PixelSet& target = kind == "outline" ? sets.first : sets.second;
        while (fields >> point) {
            const auto comma = point.find(',');
            // The token is split at its comma; std::stoi throws on a part that is not a number.
            target.insert({std::stoi(point.substr(0, comma)), std::stoi(point.substr(comma + 1))});
        }
    }
    return reference;
}

// Collects every pixel whose colour matches exactly; pixels blended or painted in another colour
// are not counted.
PixelSet PixelsOf(const TBitmap& bitmap, TColor colour) {
    PixelSet found;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (PixelAt(bitmap, x, y) == colour) found.insert({x, y});
    return found;
}

// The pixels a symbol covers, outline and inside.
PixelSet Covered(const std::pair<PixelSet, PixelSet>& sets) {
    PixelSet all = sets.first;
    all.insert(sets.second.begin(), sets.second.end());
    return all;
}

// Squares must match the reference exactly, with outline pixels in pen colour and inside pixels in
// brush colour. Circles only need the same bounding box, a superset of the reference pixels and at
// most 8 extra pixels, one per octant.
TEST(DrawPointSymbolTest, SquaresAndCirclesAgreeWithAnIndependentRasterizer) {
    const ShapePixels reference = LoadSymbolReference();
    ASSERT_EQ(reference.count("square"), 1u);
    ASSERT_EQ(reference.count("circle"), 1u);
    for (const auto& [shape, sizes] : reference) {
        ASSERT_EQ(sizes.size(), shape == "square" ? 8u : 9u) << shape;
        for (const auto& [size, expected] : sizes) {
            Sheet sheet(25, 25);
            DrawPointSymbol(12, 12, size, shape == "square" ? SySquare : SyCircle, &sheet.canvas);
            const std::pair<PixelSet, PixelSet> drawn = {PixelsOf(sheet.bitmap, kPen), PixelsOf(sheet.bitmap, kBrush)};
            if (shape == "square") {
                EXPECT_EQ(drawn, expected) << shape << " " << size;
                continue;
            }
            // The two ellipse rules differ on the diagonal steps: ours keeps at most one more pixel
            // per octant, never fewer, within the same box.
            const PixelSet ours = Covered(drawn), theirs = Covered(expected);
            EXPECT_EQ(BoundsOf(ours), BoundsOf(theirs)) << size;
            EXPECT_TRUE(std::includes(ours.begin(), ours.end(), theirs.begin(), theirs.end())) << size;
            // The difference cannot wrap around below zero because the includes check above shows
            // that ours holds every reference pixel.
            EXPECT_LE(ours.size() - theirs.size(), 8u) << size;
        }
    }
}

// Size 10 around (100, 100) gives ten corners; the sheet is 130 wide so the whole star fits with
// room to spare.
TEST(DrawPointSymbolTest, FivePointedStarOfSizeTen) {
    Sheet drawn(130, 130);
    DrawPointSymbol(100, 100, 10, Sy5Star, &drawn.canvas);
    Sheet expected(130, 130);
    Polygon(expected.canvas, {{100, 90},
                              {102, 97},
                              {110, 97},
                              {104, 101},
                              {106, 108},
                              {100, 104},
                              {94, 108},
                              {96, 101},
                              {90, 97},
                              {98, 97}});
    EXPECT_TRUE(SamePixels(drawn.bitmap, expected.bitmap));
}

// Only the first star has expectations; the loop passes when extreme centres and INT_MAX sizes are
// drawn without failing.
TEST(DrawPointSymbolTest, HugeSizesDoNotOverflow) {
    // 25 000 000 * 108 is beyond 32 bits; the points come out in 64 bits and the canvas clips.
    constexpr int s = 25'000'000;
    Sheet drawn;
    DrawPointSymbol(20, 20, s, Sy5StarFilled, &drawn.canvas);
    EXPECT_EQ(drawn.canvas.Pixels(20, 20), kPen);  // the star's core covers the sheet
    // The bottom-left corner of the sheet is covered too, so the clipped polygon is larger than
    // the sheet.
    EXPECT_EQ(drawn.canvas.Pixels(0, 39), kPen);
    for (TZyPointSymbol symbol : {SyStar, SyCircleFilled, SySquareFilled, SyDiamondFilled, SyDeltaFilled}) {
        Sheet sheet;
        DrawPointSymbol(INT_MAX - 5, INT_MIN + 5, INT_MAX, symbol, &sheet.canvas);
        DrawPointSymbol(20, 20, INT_MAX, symbol, &sheet.canvas);
    }
}

TEST(DrawArrowTest, HeadCornersAndOnePixelArrows) {
    struct Case {
        TPoint from, to;
        int a, b;
        std::vector<TPoint> head;
    };
    // Each case draws the shaft and then the head as a filled polygon in pen colour; the corner
    // points are rounded to whole pixels, so 21.6, 33.8 becomes (22, 34).
    const Case cases[] = {
        // (0, 0) -> (100, 0) with A = 10, B = 4: the head (100, 0), (90, -4), (90, 4), moved by (10, 20).
        {{10, 20}, {110, 20}, 10, 4, {{110, 20}, {100, 16}, {100, 24}}},
        // (0, 0) -> (30, 40), A = 10, B = 3: base (24, 32), corners (21.6, 33.8) and (26.4, 30.2).
        {{0, 0}, {30, 40}, 10, 3, {{30, 40}, {26, 30}, {22, 34}}},
    };
    for (const auto& c : cases) {
        Sheet drawn(130, 60);
        DrawArrow(c.from.X, c.from.Y, c.to.X, c.to.Y, c.a, c.b, &drawn.canvas);
        EXPECT_EQ(drawn.canvas.Brush()->Style(), bsSolid);
        EXPECT_EQ(drawn.canvas.Brush()->Color(), kPen);
        Sheet expected(130, 60);
        Line(expected.canvas, c.from.X, c.from.Y, c.to.X, c.to.Y);
        expected.canvas.Brush()->SetColor(kPen);
        Polygon(expected.canvas, c.head);
        EXPECT_TRUE(SamePixels(drawn.bitmap, expected.bitmap)) << c.to.X << "," << c.to.Y;
    }

    Sheet headless(130, 40);
    // A head length of 0 leaves only the shaft, from x 10 to 109 on row 20.
    DrawArrow(10, 20, 110, 20, 0, 4, &headless.canvas);
    EXPECT_EQ(BoundsOf(InkedPixels(headless.bitmap)), Rect(10, 20, 110, 21));

    Sheet dot;
    dot.canvas.Pen()->SetWidth(1);
    // A zero-length arrow inks only its start pixel, and, unlike a real arrow, it leaves the brush
    // clear; the pen is still thinned to 0.
    DrawArrow(5, 6, 5, 6, 10, 4, &dot.canvas);
    EXPECT_EQ(InkedPixels(dot.bitmap), (PixelSet{{5, 6}}));
    EXPECT_EQ(dot.canvas.Brush()->Style(), bsClear);
    EXPECT_EQ(dot.canvas.Pen()->Width(), 0);
}

TEST(DrawArrowTest, FarOffStartsStillGiveTheArrow) {
    // A difference of 65536 squares to 2^32: in 32 bits the length would wrap to 0.
    struct Case {
        int dx, dy;
    };
    // Each case also draws the same direction from a start 60 pixels away. For dx = 65536, scale =
    // 65536 / 60 = 1092 and 65536 / 1092 = 60, so the near start is (-10, 50); both arrows must
    // give the same pixels.
    for (const Case c : {Case{65536, 0}, Case{0, 65536}, Case{65536, 65536}, Case{INT_MAX / 2, INT_MAX / 2}}) {
        Sheet far(60, 60);
        DrawArrow(50 - c.dx, 50 - c.dy, 50, 50, 12, 5, &far.canvas);
        Sheet near(60, 60);
        const int scale = std::max(c.dx, c.dy) / 60;
        DrawArrow(50 - c.dx / scale, 50 - c.dy / scale, 50, 50, 12, 5, &near.canvas);
        EXPECT_TRUE(SamePixels(far.bitmap, near.bitmap)) << c.dx << ", " << c.dy;
        // Makes sure the far arrow actually drew a shaft and head, and not just an empty sheet
        // that matches an empty one.
        EXPECT_GT(InkedPixels(far.bitmap).size(), 20u) << c.dx << ", " << c.dy;
    }
}

TEST(Draw3DBarTest, FrontTopAndRightFaces) {
    constexpr TColor c1 = clBlack, c2 = clRed, c3 = clLime, c4 = clBlue;
    Sheet drawn(60, 120);
    // Front face (10, 50)–(30, 100), depth 5 to the right and 8 up: c1 outlines every face, c2
    // fills the front, c3 the top and c4 the right side.
    Draw3DBar(10, 50, 30, 100, 5, -8, c1, c2, c3, c4, &drawn.canvas);
    TCanvas& c = drawn.canvas;
    EXPECT_EQ(BoundsOf(InkedPixels(drawn.bitmap)), Rect(10, 41, 35, 100));
    EXPECT_EQ(c.Pixels(20, 75), c2);  // front
    EXPECT_EQ(c.Pixels(10, 75), c1);  // its outline
    EXPECT_EQ(c.Pixels(20, 45), c3);  // top
    EXPECT_EQ(c.Pixels(32, 70), c4);  // right
    EXPECT_EQ(c.Pixels(34, 41), c1);  // the far corner of the depth
    EXPECT_EQ(c.Pixels(12, 42), clWhite);
    // The right face is filled last, so its colour is the brush left on the canvas.
    EXPECT_EQ(c.Brush()->Color(), c4);

    // The depth goes up and to the right whatever the signs and the corner order.
    Sheet mirrored(60, 120);
    // Swapped corners and negated depths give the same picture, so only the size of each depth is
    // used.
    Draw3DBar(30, 100, 10, 50, -5, 8, c1, c2, c3, c4, &mirrored.canvas);
    EXPECT_TRUE(SamePixels(drawn.bitmap, mirrored.bitmap));

    Sheet flat(60, 120);  // no depth, and depths at the ends of the int range must not overflow
    // Zero depth draws the front face alone; the INT_MIN call has no expectation and passes when
    // it draws without failing.
    Draw3DBar(10, 50, 30, 100, 0, 0, c1, c2, c3, c4, &flat.canvas);
    EXPECT_EQ(BoundsOf(InkedPixels(flat.bitmap)), Rect(10, 49, 30, 100));
    Draw3DBar(10, 50, 30, 100, INT_MIN, INT_MIN, c1, c2, c3, c4, &flat.canvas);
}

}  // namespace
