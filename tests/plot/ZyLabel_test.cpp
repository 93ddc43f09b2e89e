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
#include "tests/platform/pixelprobe.h"

namespace {

int CodePoints(const std::string& text) {
    int count = 0;
    for (unsigned char byte : text) count += (byte & 0xC0) != 0x80;
    return count;
}

TZyCaptionRec Measured(const std::string& caption, TCanvas& canvas, int angle = 0) {
    TZyCaptionRec rec;
    rec.Caption = caption;
    rec.Canvas = &canvas;
    rec.Angle = angle;
    RichPaintTo(rec);
    return rec;
}

std::vector<int> Head(const std::vector<int>& values, std::size_t n) { return {values.begin(), values.begin() + n}; }

// The seven code arrays by their code letter.
std::map<char, const std::vector<bool>*> CodeArrays(const TZyCaptionRec& rec) {
    return {{'s', &rec.SymbolCodes},      {'b', &rec.BoldCodes},        {'i', &rec.ItalicCodes},
            {'u', &rec.UnderlineCodes},   {'o', &rec.StrikeOutCodes},   {'+', &rec.SuperscriptCodes},
            {'-', &rec.SubscriptCodes}};
}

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
        {"a\\\\b", "a\\b", {1, 3, 4}, ""},                 // literal backslash: position of the second one
        {"\\\\ a", "\\a", {2, 4}, ""},                    // the blank after it is swallowed too
        {"\\b x", "x", {4}, "b0"},
        {"\\B x", "x", {4}, "b0"},                        // letters match in either case
        {"\\qx", "qx", {2, 3}, ""},                       // unknown code: the letter is shown
        {"a\\ b", "a b", {1, 3, 4}, ""},                  // backslash before a blank: the blank stays
        {"ab\\", "ab", {1, 2}, ""},                       // trailing backslash dropped
        {"\\s\\sX", "X", {5}, ""},                        // two codes cancel
        {"x\\+2\\+ y", "x2y", {1, 4, 8}, "+1 +2"},
        {"ab\\b", "ab", {1, 2}, "b2"},                    // a code after the last character
        {"\\S\\I\\U\\O\\-\\+z", "z", {13}, "s0 i0 u0 o0 -0 +0"},
        {"\\\\\\bq", "\\q", {2, 5}, "b1"},
        {"\\b  x", " x", {4, 5}, "b0"},                   // only one blank goes with the code
        {"α\\+β\\+ γ", "αβγ", {1, 4, 8}, "+1 +2"},       // positions count characters, not bytes
        {"\\éx", "éx", {2, 3}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        TCanvas canvas;
        const TZyCaptionRec rec = Measured(c.caption, canvas);
        EXPECT_EQ(rec.Text, c.text);
        const std::size_t n = CodePoints(c.caption) + 1;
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
                const bool expected = c.codes.find(std::string(1, letter) + std::to_string(k)) != std::string::npos;
                EXPECT_EQ((*codes)[k], expected) << letter << k;
            }
        }
    }
}

TEST(RichCaptionParseTest, EveryCallStartsFromEmptyOutput) {
    TCanvas canvas;
    TZyCaptionRec rec = Measured("\\b long bold caption", canvas);
    rec.Caption = "x";
    RichPaintTo(rec);
    EXPECT_EQ(rec.Text, "x");
    EXPECT_EQ(rec.Width, canvas.TextWidth("x"));
    EXPECT_EQ(rec.PosMap, (std::vector<int>{1, 0}));
    EXPECT_EQ(rec.BoldCodes, (std::vector<bool>{false, false}));
    EXPECT_EQ(GetStrippedString("E = mc\\+2\\+ \\s a\\s"), "E = mc2a");
}

TEST(RichCaptionParseTest, NoCanvasIsAnError) {
    TZyCaptionRec rec;
    rec.Caption = "x";
    EXPECT_THROW(RichPaintTo(rec), EInvalidOperation);
}

// ---- widths ------------------------------------------------------------------------------------

// Width of one character in the given font.
int WidthIn(const TFont& font, const std::string& c) {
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
    struct Expected { const TFont* font; std::string c; };
    const std::vector<Expected> chars = {{&base, "W"}, {&bold, "m"}, {&bold, "i"}, {&italicSymbol, "p"},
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
    const TZyCaptionRec rec = Measured("\\+x\\+WWWW", canvas);
    EXPECT_EQ(rec.Width - rec.XPos[0], WidthIn(base, "WWWW"));
}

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
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetOrientation(angle);
    for (const Glyph& g : glyphs) {
        canvas.Font()->SetHeight(g.height);
        canvas.TextOut(g.x, g.y, g.c);
    }
}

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
    const std::vector<Case> cases = {
        {"x\\+2\\+ y", 0, {{"x", 0, 0, -16}, {"2", wx, -2, -11}, {"y", wx + w2, 0, -16}}},
        {"x\\-2\\-y", 0, {{"x", 0, 0, -16}, {"2", wx, 6, -11}, {"y", wx + w2, 0, -16}}},
        {"x\\+\\-2\\+y\\-x", 0, {{"x", 0, 0, -16}, {"2", wx, 4, -11}, {"y", wx + w2, 6, -16}, {"x", wx + w2 + wy, 0, -16}}},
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
        EXPECT_FALSE(InkedPixels(painted).empty());
        EXPECT_TRUE(SamePixels(painted, expected));
    }
}

TEST(RichCaptionPaintTest, TextRunsFromTheStartPointInItsDirection) {
    const std::string caption = "\\b Rich \\b\\ican\\i\\\\ vas";
    TFont base;
    base.SetHeight(-18);
    TCanvas measure;
    measure.SetFont(&base);
    const TZyCaptionRec rec = Measured(caption, measure);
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
        PaintCaption(painted, "Plain \\\\ text", 130, 130, angle, -18);
        DrawGlyphs(plain, {{"Plain \\text", 130, 130, -18}}, angle);
        EXPECT_TRUE(SamePixels(painted, plain)) << angle;
    }
}

TEST(RichCaptionPaintTest, SelectedCharactersTakeTheHighlightedTextColour) {
    // Selection 1..3 of "MMMM" in red on a blue ground: the middle two characters in the
    // highlighted-text colour, when the selection is shown.
    const TColor highlight = ColorToRGB(clHighlightText);
    struct Case { bool show; int selStart; int selEnd; std::vector<bool> highlighted; };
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
        EXPECT_EQ(canvas.Font()->Color(), clRed);
        for (int i = 0; i < 4; ++i) {
            int red = 0, light = 0;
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
