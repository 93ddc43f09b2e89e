// Rich captions: the code format, measuring, painting at any angle and selection colours.

#include "plot/ZyLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatops.h"
#include "platform/rtl/utf8.h"
#include "tests/platform/pixelprobe.h"

namespace {

// Runs RichPaintTo with DoPaint left as a default-constructed record has it. Other tests set
// DoPaint to true when pixels are wanted.
TZyCaptionRec Measured(const std::string& caption, TCanvas& canvas, int angle = 0) {
    TZyCaptionRec rec;
    rec.Caption = caption;
    rec.Canvas = &canvas;
    rec.Angle = angle;
    RichPaintTo(rec);
    return rec;
}

// The first n values; n must not exceed values.size().
std::vector<int> Head(const std::vector<int>& values, std::size_t n) { return {values.begin(), values.begin() + n}; }

// The seven code arrays by their code letter.
std::map<char, const std::vector<bool>*> CodeArrays(const TZyCaptionRec& rec) {
    return {{'s', &rec.SymbolCodes},    {'b', &rec.BoldCodes},      {'i', &rec.ItalicCodes},
            {'u', &rec.UnderlineCodes}, {'o', &rec.StrikeOutCodes}, {'+', &rec.SuperscriptCodes},
            {'-', &rec.SubscriptCodes}};
}

// Each case gives the display text, the caption position of each shown character, and the code
// entries that are set. Positions count caption characters from 1. In "a\\b" the shown backslash
// is the second of the pair, caption character 3, and b is character 4. A code is recorded at the
// text index where it takes effect: in "x\+2\+ y" superscript toggles at index 1, before 2, and at
// index 2, before y.
TEST(RichCaptionParseTest, CodesAreRemovedAndRecordedWhereTheyStand) {
    struct Case {
        std::string caption;
        std::string text;
        std::vector<int> posMap;
        std::string codes;  // "b0 +2": the arrays entries that are true, all others false
    };
    const Case cases[] = {
        {"", "", {}, ""},
        {"plain", "plain", {1, 2, 3, 4, 5}, ""},
        {"a\\\\b", "a\\b", {1, 3, 4}, ""},  // literal backslash: position of the second one
        {"\\\\ a", "\\a", {2, 4}, ""},      // the blank after it is swallowed too
        {"\\b x", "x", {4}, "b0"},
        {"\\B x", "x", {4}, "b0"},        // letters match in either case
        {"\\qx", "qx", {2, 3}, ""},       // unknown code: the letter is shown
        {"a\\ b", "a b", {1, 3, 4}, ""},  // backslash before a blank: the blank stays
        {"ab\\", "ab", {1, 2}, ""},       // trailing backslash dropped
        {"\\s\\sX", "X", {5}, ""},        // two codes cancel
        {"x\\+2\\+ y", "x2y", {1, 4, 8}, "+1 +2"},
        {"ab\\b", "ab", {1, 2}, "b2"},  // a code after the last character
        {"\\S\\I\\U\\O\\-\\+z", "z", {13}, "s0 i0 u0 o0 -0 +0"},
        {"\\\\\\bq", "\\q", {2, 5}, "b1"},
        {"\\b  x", " x", {4, 5}, "b0"},             // only one blank goes with the code
        {"α\\+β\\+ γ", "αβγ", {1, 4, 8}, "+1 +2"},  // positions count characters, not bytes
        {"\\éx", "éx", {2, 3}, ""},
        {"a\xFF\\+b", "a\uFFFDb", {1, 2, 5}, "+2"},  // a stray byte is one character, shown repaired
        // Stray bytes around a code stay apart: each is one character of its own.
        {"\xE2\x82\\b\xAC", "\uFFFD\uFFFD\uFFFD", {1, 2, 5}, "b2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        TCanvas canvas;
        const TZyCaptionRec rec = Measured(c.caption, canvas);
        EXPECT_EQ(rec.Text, c.text);
        // One entry per caption character plus one, so "plain" has 6 entries with the first 5 in
        // use; the unused tail must be zero.
        const std::size_t n = SplitUtf8Characters(c.caption).size() + 1;
        ASSERT_EQ(rec.PosMap.size(), n);
        ASSERT_EQ(rec.XPos.size(), n);
        EXPECT_EQ(Head(rec.PosMap, c.posMap.size()), c.posMap);
        for (std::size_t k = c.posMap.size(); k < n; ++k) {
            EXPECT_EQ(rec.PosMap[k], 0) << k;
            EXPECT_EQ(rec.XPos[k], 0) << k;
        }
        for (const auto& [letter, codes] : CodeArrays(rec)) {
            ASSERT_EQ(codes->size(), n) << letter;
            for (std::size_t k = 0; k < n; ++k) {
                // Looks up letter and index as text, so "+1 +2" sets SuperscriptCodes[1] and [2]
                // and leaves every other entry false.
                const bool expected = c.codes.find(std::string(1, letter) + std::to_string(k)) != std::string::npos;
                EXPECT_EQ((*codes)[k], expected) << letter << k;
            }
        }
    }
}

// Output fields are reset on each call. Reusing a record that measured a long bold caption for "x"
// leaves exactly one character's data and an unused tail entry.
TEST(RichCaptionParseTest, EveryCallStartsFromEmptyOutput) {
    TCanvas canvas;
    TZyCaptionRec rec = Measured("\\b long bold caption", canvas);
    rec.Caption = "x";
    RichPaintTo(rec);
    EXPECT_EQ(rec.Text, "x");
    EXPECT_EQ(rec.Width, canvas.TextWidth("x"));
    EXPECT_EQ(rec.PosMap, (std::vector<int>{1, 0}));
    EXPECT_EQ(rec.BoldCodes, (std::vector<bool>{false, false}));
    // "\+2\+ " gives 2 and drops the blank after the closing code. "\s a\s" gives a: codes and one
    // following blank go.
    EXPECT_EQ(GetStrippedString("E = mc\\+2\\+ \\s a\\s"), "E = mc2a");
}

// A record without a canvas cannot be measured and throws EInvalidOperation.
TEST(RichCaptionParseTest, NoCanvasIsAnError) {
    TZyCaptionRec rec;
    rec.Caption = "x";
    EXPECT_THROW(RichPaintTo(rec), EInvalidOperation);
}

// ---- widths ------------------------------------------------------------------------------------

// Width of one character in the given font.
int WidthIn(const TFont& font, const std::string& c) {
    // A fresh canvas per call, so no font state carries over between measurements.
    TCanvas canvas;
    canvas.SetFont(&font);
    return canvas.TextWidth(c);
}

TEST(RichCaptionMeasureTest, EveryCharacterIsMeasuredInItsOwnFont) {
    TFont base;
    base.SetSize(12);
    TFont bold, italicSymbol, small;
    for (TFont* f : {&bold, &italicSymbol, &small}) f->Assign(&base);
    bold.SetStyle({fsBold});
    italicSymbol.SetStyle({fsItalic});
    italicSymbol.SetName("Symbol");
    small.SetSize(8);
    struct Expected {
        const TFont* font;
        std::string c;
    };
    const std::vector<Expected> chars = {{&base, "W"}, {&bold, "m"},  {&bold, "i"},  {&italicSymbol, "p"},
                                         {&base, "m"}, {&small, "W"}, {&base, "\\"}, {&small, "W"}};
    const std::string caption = "W\\b mi\\b\\s\\I p\\S\\im\\+W\\+\\\\\\-W";
    const std::vector<int> posMap = {1, 5, 6, 14, 19, 22, 26, 29};

    TCanvas canvas;
    canvas.SetFont(&base);
    const TZyCaptionRec rec = Measured(caption, canvas);
    ASSERT_EQ(rec.Text, "WmipmW\\W");
    int sum = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        sum += WidthIn(*chars[i].font, chars[i].c);
        EXPECT_EQ(rec.XPos[i], sum) << i;
        EXPECT_EQ(rec.PosMap[i], posMap[i]) << i;
    }
    EXPECT_EQ(rec.Width, sum);
    // Bold and the Symbol font really are other fonts here.
    EXPECT_NE(WidthIn(bold, "m"), WidthIn(base, "m"));
    EXPECT_NE(WidthIn(italicSymbol, "p"), WidthIn(base, "p"));

    // Painting reports exactly what measuring does.
    TBitmap bitmap(300, 60);
    bitmap.Canvas()->SetFont(&base);
    TZyCaptionRec painted;
    painted.Caption = caption;
    painted.Canvas = bitmap.Canvas();
    painted.DoPaint = true;
    painted.Angle = 300;
    RichPaintTo(painted);
    EXPECT_EQ(painted.Width, rec.Width);
    EXPECT_EQ(painted.XPos, rec.XPos);
    EXPECT_EQ(painted.PosMap, rec.PosMap);
    EXPECT_EQ(painted.Text, rec.Text);
}

// Script characters use a reduced size. In "W\+W\-W\+W\-W" the second W is superscript. The third
// has both scripts on and is still small. The fourth has superscript off with subscript still on,
// yet is full size. The fifth has none. That gives 3 full widths and 2 small.
TEST(RichCaptionMeasureTest, ReducedSizesFollowTheBaseSize) {
    struct Case {
        const char* what;
        int baseHeight;     // of the canvas font
        int reducedHeight;  // of the script characters
    };
    const Case cases[] = {
        {"12 points give 8", -16, -11},
        {"a 1-point font reduces to size 0", -1, 0},
        {"a cell height stays a cell height", 16, 11},  // size -12 reduces to -8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFont base, reduced;
        base.SetHeight(c.baseHeight);
        reduced.SetHeight(c.reducedHeight);
        TCanvas canvas;
        canvas.SetFont(&base);
        const TZyCaptionRec rec = Measured("W\\+W\\-W\\+W\\-W", canvas);
        // Switching either script off restores the full size, though the other is still on.
        const int full = WidthIn(base, "W"), small = WidthIn(reduced, "W");
        // Full widths for characters 0, 3 and 4, small ones for 1 and 2.
        EXPECT_EQ(rec.XPos[4], 3 * full + 2 * small);
        EXPECT_EQ(rec.XPos[1] - rec.XPos[0], small);
        EXPECT_EQ(rec.XPos[3] - rec.XPos[2], full);
    }
}

TEST(RichCaptionMeasureTest, ScriptsRestoreTheExactBaseHeight) {
    // 14 pixels are 10.5 points; the size in points alone would come back as 13 pixels.
    TFont base, thirteen;
    base.SetHeight(-14);
    thirteen.SetHeight(-13);
    ASSERT_NE(WidthIn(base, "WWWW"), WidthIn(thirteen, "WWWW"));
    TCanvas canvas;
    canvas.SetFont(&base);
    // After the superscript closes, the four W must be measured at height -14 again, not -13.
    const TZyCaptionRec rec = Measured("\\+x\\+WWWW", canvas);
    EXPECT_EQ(rec.Width - rec.XPos[0], WidthIn(base, "WWWW"));
}

// Painting leaves the canvas font exactly as it was: name, height, style, colour and orientation,
// at 0, 90 and 30 degrees. It also leaves the brush colour. The font is restored even when
// painting throws on a canvas with no target.
TEST(RichCaptionMeasureTest, CanvasFontIsGivenBack) {
    TBitmap bitmap(200, 200);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Font()->SetName("Times New Roman");
    canvas.Font()->SetSize(13);
    canvas.Font()->SetStyle({fsUnderline});
    canvas.Font()->SetColor(clNavy);
    canvas.Font()->SetOrientation(450);
    canvas.Brush()->SetColor(clYellow);
    TFont entry;
    entry.Assign(canvas.Font());
    for (int angle : {0, 900, 300}) {
        TZyCaptionRec rec;
        rec.Caption = "\\s a\\b\\i\\o\\+\\- b";
        rec.Canvas = &canvas;
        rec.Angle = angle;
        rec.DoPaint = true;
        RichPaintTo(rec);
        EXPECT_EQ(canvas.Font()->Name(), entry.Name()) << angle;
        EXPECT_EQ(canvas.Font()->Height(), entry.Height()) << angle;
        EXPECT_EQ(canvas.Font()->Style(), entry.Style()) << angle;
        EXPECT_EQ(canvas.Font()->Color(), entry.Color()) << angle;
        EXPECT_EQ(canvas.Font()->Orientation(), entry.Orientation()) << angle;
        EXPECT_EQ(canvas.Brush()->Color(), clYellow) << angle;
    }
    // Also when drawing fails on a canvas without a target.
    TCanvas unbound;
    unbound.Font()->SetSize(20);
    TZyCaptionRec rec;
    rec.Caption = "\\b\\+x";
    rec.Canvas = &unbound;
    rec.DoPaint = true;
    EXPECT_THROW(RichPaintTo(rec), EInvalidOperation);
    EXPECT_EQ(unbound.Font()->Size(), 20);
    EXPECT_TRUE(unbound.Font()->Style().Empty());
}

// RotateFont sets the orientation and keeps the height and style. It cuts the name to 31
// characters without splitting the two-byte Ω, and resets the charset to DEFAULT_CHARSET.
TEST(RotateFontTest, TurnsTheFontAndKeepsItsLook) {
    TFont font;
    font.SetName("Ωmega font with a very long family name, longer than thirty-one");
    font.SetHeight(-17);
    font.SetStyle({fsBold, fsStrikeOut});
    font.SetCharset(0);
    RotateFont(&font, 1234);
    EXPECT_EQ(font.Orientation(), 1234);
    EXPECT_EQ(font.Name(), "Ωmega font with a very long fam");  // 31 characters, 32 bytes
    EXPECT_EQ(font.Height(), -17);
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsStrikeOut}));
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
}

// ---- painting ----------------------------------------------------------------------------------

struct Glyph {
    std::string c;
    int x;
    int y;
    int height;  // font height
};

// The pixels of characters drawn one by one with plain TextOut.
void DrawGlyphs(TBitmap& bitmap, const std::vector<Glyph>& glyphs, int angle) {
    // A clear brush makes only the text itself change pixels, as in PaintCaption.
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetOrientation(angle);
    for (const Glyph& g : glyphs) {
        canvas.Font()->SetHeight(g.height);
        canvas.TextOut(g.x, g.y, g.c);
    }
}

// Paints a caption with a clear brush at the start point (x, y), with the given angle and font
// height.
void PaintCaption(TBitmap& bitmap, const std::string& caption, int x, int y, int angle, int height) {
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetHeight(height);
    TZyCaptionRec rec;
    rec.Caption = caption;
    rec.Canvas = &canvas;
    rec.X = x;
    rec.Y = y;
    rec.Angle = angle;
    rec.DoPaint = true;
    RichPaintTo(rec);
}

TEST(RichCaptionPaintTest, ScriptsMoveOffTheBaselineAtAnyAngle) {
    // 12 points (16 pixels): superscripts 2 pixels up, subscripts 6 down, at 8 points (11 pixels).
    TFont base;
    base.SetHeight(-16);
    const int wx = WidthIn(base, "x"), wy = WidthIn(base, "y");
    TFont small;
    small.SetHeight(-11);
    const int w2 = WidthIn(small, "2");
    const double cos30 = std::sqrt(3.0) / 2;
    struct Case {
        std::string caption;
        int angle;
        std::vector<Glyph> glyphs;  // relative to the start point (60, 100)
    };
    // Glyph offsets assume 2 pixels up for superscript and 6 down for subscript. With both scripts
    // on, the offset is -2 + 6 = 4. After \+ closes with \- still on, y is full height but still 6
    // down. At 90 degrees the text runs up the screen, so advances become negative y and "up"
    // becomes negative x.
    const std::vector<Case> cases = {
        {"x\\+2\\+ y", 0, {{"x", 0, 0, -16}, {"2", wx, -2, -11}, {"y", wx + w2, 0, -16}}},
        {"x\\-2\\-y", 0, {{"x", 0, 0, -16}, {"2", wx, 6, -11}, {"y", wx + w2, 0, -16}}},
        {"x\\+\\-2\\+y\\-x",
         0,
         {{"x", 0, 0, -16}, {"2", wx, 4, -11}, {"y", wx + w2, 6, -16}, {"x", wx + w2 + wy, 0, -16}}},
        {"x\\+2\\+ y", 900, {{"x", 0, 0, -16}, {"2", -2, -wx, -11}, {"y", 0, -wx - w2, -16}}},
        {"x\\-2\\-y", 900, {{"x", 0, 0, -16}, {"2", 6, -wx, -11}, {"y", 0, -wx - w2, -16}}},
        // 30 degrees: each step rounded on its own; up is (-sin, -cos), 2 pixels up are (-1, -2).
        {"x\\+2", 300, {{"x", 0, 0, -16}, {"2", Round(wx * cos30) - 1, -Round(wx * 0.5) - 2, -11}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption + " at " + std::to_string(c.angle));
        TBitmap painted(160, 160), expected(160, 160);
        PaintCaption(painted, c.caption, 60, 100, c.angle, -16);
        std::vector<Glyph> glyphs = c.glyphs;
        for (Glyph& g : glyphs) {
            g.x += 60;
            g.y += 100;
        }
        DrawGlyphs(expected, glyphs, c.angle);
        // A blank picture would match a blank expectation, so ink is required first.
        EXPECT_FALSE(InkedPixels(painted).empty());
        EXPECT_TRUE(SamePixels(painted, expected));
    }
}

// At several angles, every inked pixel lies inside the turned cell of the whole caption. The ink
// starts within a few pixels of the start point and ends near the measured width.
TEST(RichCaptionPaintTest, TextRunsFromTheStartPointInItsDirection) {
    const std::string caption = "\\b Rich \\b\\ican\\i\\\\ vas";
    TFont base;
    base.SetHeight(-18);
    TCanvas measure;
    measure.SetFont(&base);
    const TZyCaptionRec rec = Measured(caption, measure);
    // The cell's depth, measured across the text direction.
    const int h = measure.TextHeight("x");
    for (int angle : {0, 900, 300, 1800, 2250}) {
        SCOPED_TRACE(angle);
        TBitmap bitmap(260, 260);
        PaintCaption(bitmap, caption, 130, 130, angle, -18);
        // Every inked pixel lies in the turned cell of the whole caption (with a pixel of rounding),
        // and the ink fills it from near its start to near its end.
        const double a = angle * std::numbers::pi / 1800.0;
        const double ux = std::cos(a), uy = -std::sin(a);  // along the text
        const double vx = std::sin(a), vy = std::cos(a);   // down through the cell
        double first = 1e9, last = -1e9, top = 1e9, bottom = -1e9;
        for (auto [x, y] : InkedPixels(bitmap)) {
            // Pixel centre relative to the start point (130, 130), projected on the text direction
            // and across it.
            const double px = x + 0.5 - 130, py = y + 0.5 - 130;
            const double along = px * ux + py * uy, across = px * vx + py * vy;
            first = std::min(first, along);
            last = std::max(last, along);
            top = std::min(top, across);
            bottom = std::max(bottom, across);
        }
        EXPECT_GE(first, -1.5);
        EXPECT_LE(first, 4);
        EXPECT_LE(last, rec.Width + 1.5);
        EXPECT_GE(last, rec.Width - 5);
        EXPECT_GE(top, -1.5);
        EXPECT_LE(top, h / 2.0);
        EXPECT_LE(bottom, h + 1.5);
    }
    // At right angles the characters sit exactly where one TextOut of the display text puts them.
    for (int angle : {0, 900}) {
        TBitmap painted(260, 260), plain(260, 260);
        // Shows "Plain \text": the literal backslash swallows the blank after it.
        PaintCaption(painted, "Plain \\\\ text", 130, 130, angle, -18);
        DrawGlyphs(plain, {{"Plain \\text", 130, 130, -18}}, angle);
        EXPECT_TRUE(SamePixels(painted, plain)) << angle;
    }
}

TEST(RichCaptionPaintTest, SelectedCharactersTakeTheHighlightedTextColour) {
    // Selection 1..3 of "MMMM" in red on a blue ground: the middle two characters in the
    // highlighted-text colour, when the selection is shown.
    const TColor highlight = ColorToRGB(clHighlightText);
    struct Case {
        bool show;
        int selStart;
        int selEnd;
        std::vector<bool> highlighted;
    };
    // Shown 1..3 marks characters 1 and 2. Hidden marks none. A reversed range 3..1 marks none.
    // 0..9 runs past the end and marks all four.
    const Case cases[] = {{true, 1, 3, {false, true, true, false}},
                          {false, 1, 3, {false, false, false, false}},
                          {true, 3, 1, {false, false, false, false}},
                          {true, 0, 9, {true, true, true, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.selStart) + ".." + std::to_string(c.selEnd));
        TBitmap bitmap(200, 50);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Brush()->SetColor(clBlue);
        canvas.FillRect({0, 0, 200, 50});
        canvas.Brush()->SetStyle(bsClear);
        canvas.Font()->SetSize(24);
        canvas.Font()->SetColor(clRed);
        TZyCaptionRec rec;
        rec.Caption = "MM\\bMM";
        rec.Canvas = &canvas;
        rec.X = 4;
        rec.Y = 4;
        rec.DoPaint = true;
        rec.ShowSelection = c.show;
        rec.SelStart = c.selStart;
        rec.SelEnd = c.selEnd;
        RichPaintTo(rec);
        // The font colour is red again after painting the selection.
        EXPECT_EQ(canvas.Font()->Color(), clRed);
        for (int i = 0; i < 4; ++i) {
            int red = 0, light = 0;
            // Character i spans from the previous character's XPos to its own, offset by the start
            // x of 4.
            for (int x = 4 + (i == 0 ? 0 : rec.XPos[i - 1]); x < 4 + rec.XPos[i]; ++x)
                for (int y = 0; y < 50; ++y) {
                    red += PixelAt(bitmap, x, y) == clRed;
                    light += PixelAt(bitmap, x, y) == highlight;
                }
            EXPECT_EQ(light > 0, c.highlighted[i]) << i;
            EXPECT_EQ(red > 0, !c.highlighted[i]) << i;
        }
    }
}

}  // namespace

// ---- the label ---------------------------------------------------------------------------------

#include "platform/classes/streaming.h"
#include "tests/support/widget_fixture.h"

namespace {

class ZyLabelTest : public WidgetTest {
protected:
    // Every label test runs on a 400 by 300 form.
    ZyLabelTest() { Form->SetBounds(0, 0, 400, 300); }

    // A label with a 14-point font, placed on the form with the given angle and caption.
    TZyLabel* NewLabel(const std::string& caption, int angle = 0) {
        auto* label = new TZyLabel(Form.get());
        label->SetParent(Form.get());
        label->Font()->SetSize(14);
        label->SetAngle(angle);
        label->SetCaption(caption);
        return label;
    }
};

TEST_F(ZyLabelTest, AngleIsKeptInOneTurn) {
    struct Case {
        int set;
        int stored;
    };
    // Stored angles are kept in 0..3599 tenths of a degree: 3700 becomes 100, -900 becomes 2700,
    // and -7300 + 3 * 3600 gives 3500.
    const Case cases[] = {{0, 0}, {3599, 3599}, {3600, 0}, {3700, 100}, {-900, 2700}, {-1, 3599}, {-7300, 3500}};
    TZyLabel* label = NewLabel("x");
    for (const auto& c : cases) {
        label->SetAngle(c.set);
        EXPECT_EQ(label->Angle(), c.stored) << c.set;
    }
}

// A new label takes no font from its form: Arial at 8 points, with ParentFont off.
TEST_F(ZyLabelTest, StartsWithAnArialFontOfItsOwn) {
    Form->Font()->SetName("Times New Roman");
    Form->Font()->SetSize(20);
    auto* label = new TZyLabel(Form.get());
    label->SetParent(Form.get());
    EXPECT_EQ(label->Font()->Name(), "Arial");
    EXPECT_EQ(label->Font()->Size(), 8);
    EXPECT_FALSE(label->ParentFont());
    EXPECT_EQ(label->Angle(), 0);
    EXPECT_EQ(label->Alignment(), taLeftJustify);
    EXPECT_TRUE(label->AutoSize());
}

// An auto-sized label is the bounding box of its turned text cell. Flat it is TextWidth by
// TextHeight; at 90 degrees the two swap, and the text origin sits at the bottom-left corner.
TEST_F(ZyLabelTest, AutoSizedLabelIsTheBoxOfTheTurnedText) {
    TZyLabel* flat = NewLabel("\\b Rotated\\b  \\i caption\\i x\\+2");
    const int w = flat->TextWidth(), h = flat->TextHeight();
    ASSERT_GT(w, 3 * h);
    EXPECT_EQ(flat->Width(), w);
    EXPECT_EQ(flat->Height(), h);
    // Straight up: h wide, w high, the text starting at the bottom-left corner.
    flat->SetAngle(900);
    EXPECT_EQ(flat->Width(), h);
    EXPECT_EQ(flat->Height(), w);
    EXPECT_EQ(flat->TextOriginX(), 0);
    EXPECT_EQ(flat->TextOriginY(), w);

    for (int angle : {0, 300, 900, 1200, 1800, 2100, 2700, 3300, 3599}) {
        SCOPED_TRACE(angle);
        flat->SetAngle(angle);
        EXPECT_EQ(flat->TextWidth(), w);
        // The corners of the turned cell, from the text origin, span the control exactly.
        const double a = angle * std::numbers::pi / 1800.0, c = std::cos(a), s = std::sin(a);
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        // Each corner of the cell, given along and down the text, is turned about the text origin.
        // y subtracts the along part because screen rows grow downward.
        for (auto [along, down] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}}) {
            const double x = flat->TextOriginX() + along * c + down * s;
            const double y = flat->TextOriginY() - along * s + down * c;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
        EXPECT_NEAR(left, 0, 1);
        EXPECT_NEAR(top, 0, 1);
        EXPECT_NEAR(right, flat->Width(), 1.5);
        EXPECT_NEAR(bottom, flat->Height(), 1.5);
    }
}

// The pixels of the form's picture that differ from background.
PixelSet FormInk(TForm* form, TColor background) {
    // Composes the form's current picture and compares each pixel with the background.
    const SurfacePtr image = ComposeWindowImage(form);
    cairo_surface_t* surface = image.get();
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    PixelSet ink;
    for (int y = 0; y < height; ++y) {
        // Rows are addressed by the surface's stride, which can be wider than width * 4 bytes.
        const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                                 y * cairo_image_surface_get_stride(surface));
        for (int x = 0; x < width; ++x)
            if (PixelToColor(row[x]) != background) ink.insert({x, y});
    }
    return ink;
}

// At eight angles, a transparent label draws only its text, all of it inside its bounds, and
// covering over a third of its box. Made opaque, the label fills exactly its box in its colour.
TEST_F(ZyLabelTest, PaintedTextStaysInsideTheLabel) {
    Form->Show();
    for (int angle : {0, 900, 1800, 2700, 450, 1350, 2250, 3150}) {
        SCOPED_TRACE(angle);
        TZyLabel* label = NewLabel("Label \\\\ \\b x\\+2", angle);
        label->SetXPosition(150);
        label->SetTop(100);
        label->SetTransparent(true);
        // Transparent: only the text, all of it inside the label, reaching near its edges.
        const TRect box = label->BoundsRect();
        const PixelSet ink = FormInk(Form.get(), clWhite);
        ASSERT_FALSE(ink.empty());
        const TRect inkBox = BoundsOf(ink);
        EXPECT_GE(inkBox.Left, box.Left);
        EXPECT_GE(inkBox.Top, box.Top);
        EXPECT_LE(inkBox.Right, box.Right);
        EXPECT_LE(inkBox.Bottom, box.Bottom);
        EXPECT_GT(inkBox.Width() * inkBox.Height(), box.Width() * box.Height() / 3);
        // Opaque: first the whole label in its colour.
        label->SetTransparent(false);
        label->SetColor(clYellow);
        EXPECT_EQ(BoundsOf(FormInk(Form.get(), clWhite)), box);
        EXPECT_EQ(Form->PixelAt(box.Left, box.Top), clYellow);
        EXPECT_EQ(Form->PixelAt(box.Right - 1, box.Bottom - 1), clYellow);
        label->Hide();  // a control being freed does not clear its place on the form
        label->Free();
    }
}

// With auto size, the label keeps its anchor at XPosition as the caption grows. At angle 0, right
// justification anchors the right edge and centring the centre. In the other cases the test
// expects the anchor at the left edge. Moving the label moves XPosition along.
TEST_F(ZyLabelTest, AlignmentAnchorsTheLabelAtXPosition) {
    struct Case {
        TAlignment alignment;
        int angle;
    };
    const Case cases[] = {
        {taLeftJustify, 0}, {taRightJustify, 0}, {taCenter, 0}, {taRightJustify, 300}, {taCenter, 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.alignment) + " at " + std::to_string(c.angle));
        TZyLabel* label = NewLabel("Short", c.angle);
        label->SetAlignment(c.alignment);
        label->SetXPosition(200);
        for (const char* caption : {"Short", "A much longer caption", "\\b Bolder and longer still\\b"}) {
            label->SetCaption(caption);
            int anchor = label->Left();
            if (c.angle == 0 && c.alignment == taRightJustify) anchor = label->Left() + label->Width();
            if (c.angle == 0 && c.alignment == taCenter) anchor = label->Left() + label->Width() / 2;
            EXPECT_EQ(anchor, 200) << caption;
            EXPECT_EQ(label->XPosition(), 200) << caption;
        }
        // Moving the label moves the anchor with it.
        label->SetLeft(label->Left() + 7);
        EXPECT_EQ(label->XPosition(), 207);
        label->Free();
    }
}

// With auto size off, the label keeps its 120 by 30 box at (50, 10) for any angle and caption, and
// the text origin stays at 0, 0.
TEST_F(ZyLabelTest, WithoutAutoSizeTheLabelKeepsItsBox) {
    TZyLabel* label = NewLabel("Caption");
    label->SetAutoSize(false);
    label->SetBounds(50, 10, 120, 30);
    for (int angle : {0, 900, 450}) {
        label->SetAngle(angle);
        label->SetCaption(std::string("Other text at ") + std::to_string(angle));
        EXPECT_EQ(label->BoundsRect(), Rect(50, 10, 170, 40)) << angle;
        EXPECT_EQ(label->TextOriginX(), 0) << angle;
        EXPECT_EQ(label->TextOriginY(), 0) << angle;
    }
    // Anchoring uses the width the label has: the right edge or the centre comes to XPosition,
    // and setting the same alignment again leaves the label where it is.
    label->SetAngle(0);
    ASSERT_EQ(label->XPosition(), 50);
    struct Step {
        TAlignment alignment;
        int left;
    };
    // XPosition 50 and width 120: right justification puts the left at 50 - 120 = -70, and
    // centring at 50 - 60 = -10. Repeating an alignment leaves the left unchanged.
    const Step steps[] = {
        {taRightJustify, -70}, {taRightJustify, -70}, {taCenter, -10}, {taCenter, -10}, {taLeftJustify, 50}};
    for (const Step& step : steps) {
        label->SetAlignment(step.alignment);
        EXPECT_EQ(label->Left(), step.left) << step.alignment;
        EXPECT_EQ(label->Width(), 120);
    }
    label->SetAlignment(taRightJustify);
    label->SetXPosition(300);
    // Right-justified at 300 with width 120 gives a left of 180.
    EXPECT_EQ(label->Left(), 180);
}

// A label written to form text and read back keeps its caption, angle, alignment, XPosition,
// transparency and font style. It is sized once to the same box, and writing the copy gives the
// same text again.
TEST_F(ZyLabelTest, StreamsThroughAFormFile) {
    Form->SetName("PlotForm");
    TZyLabel* label = NewLabel("\\b Volt\\b  [\\s m\\s V]", 900);
    label->SetName("YCaption");
    label->SetAlignment(taCenter);
    label->SetXPosition(123);
    label->SetTransparent(true);
    label->Font()->SetStyle({fsItalic});
    const std::string text = ObjectToText(Form.get());
    for (const char* line : {"Angle = 900", "XPosition = 123", "Alignment = taCenter", "Transparent = True"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // AutoSize is absent from the text, yet the read label has it on, so its default value is not
    // written.
    EXPECT_EQ(text.find("AutoSize"), std::string::npos) << text;

    ComponentPtr<TForm> copy(new TForm(nullptr));
    TextToObject(text, copy.get());
    auto* read = dynamic_cast<TZyLabel*>(copy->FindComponent("YCaption"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCaption(), label->GetCaption());
    EXPECT_EQ(read->Angle(), 900);
    EXPECT_EQ(read->Alignment(), taCenter);
    EXPECT_EQ(read->XPosition(), 123);
    EXPECT_TRUE(read->Transparent());
    EXPECT_TRUE(read->AutoSize());
    EXPECT_EQ(read->Font()->Style(), (TFontStyles{fsItalic}));
    // Sized once after loading, to the same box.
    EXPECT_EQ(read->BoundsRect(), label->BoundsRect());
    EXPECT_EQ(read->TextOriginY(), label->TextOriginY());
    EXPECT_EQ(ObjectToText(copy.get()), text);
}

}  // namespace
