// Text: font resolution, metrics, and where TextOut puts the character cell at any angle.

#include <gtest/gtest.h>

#include "pixelprobe.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/symbolfont.h"

TEST(FontResolutionTest, ClassicNamesResolveToMetricCompatibleFamilies) {
    struct Case {
        const char* name;
        const char* family;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases) EXPECT_EQ(ResolveFontFamily(c.name), c.family) << c.name;
    // An unknown name still gives a usable font.
    TFont unknown;
    unknown.SetName("No Such Font Anywhere");
    const auto instance = FontInstanceFor(unknown);
    EXPECT_FALSE(instance->Family.empty());
    EXPECT_GT(instance->Ascent, 0);
}

TEST(CanvasTextTest, MetricsFollowTheFontAndIgnoreRotation) {
    TCanvas canvas;  // unbound: measuring needs no surface
    canvas.Font()->SetSize(12);
    const int width = canvas.TextWidth("Hello, world");
    const int height = canvas.TextHeight("x");
    EXPECT_GT(width, 60);
    EXPECT_EQ(height, canvas.TextHeight(""));
    EXPECT_GE(height, 16);  // the cell is at least the 16-pixel character height
    EXPECT_LE(height, 20);
    for (int angle : {450, 900, 1800, 2700, -300}) {
        canvas.Font()->SetOrientation(angle);
        EXPECT_EQ(canvas.TextWidth("Hello, world"), width) << angle;
        EXPECT_EQ(canvas.TextHeight("x"), height) << angle;
    }
    // Character by character, advances add up (whole pixels, no kerning between calls).
    for (const char* text : {"AV", "Wörld", "To"}) {
        int sum = 0;
        for (const std::string& c : {std::string(text, 1), std::string(text + 1)}) sum += canvas.TextWidth(c);
        EXPECT_EQ(canvas.TextWidth(text), sum) << text;
    }
    canvas.Font()->SetSize(24);
    EXPECT_GT(canvas.TextWidth("Hello, world"), width * 3 / 2);
    EXPECT_EQ(canvas.TextExtent("ab"), (TSize{canvas.TextWidth("ab"), canvas.TextHeight("ab")}));
}

TEST(CanvasTextTest, TinyAndOddTextStillMeasures) {
    TCanvas canvas;
    canvas.Font()->SetSize(0);  // a reduced size of a 1-point font
    EXPECT_GT(canvas.TextHeight("x"), 0);
    canvas.Font()->SetHeight(20);  // a positive height is the cell height
    EXPECT_NEAR(canvas.TextHeight("x"), 20, 1);
    EXPECT_GT(canvas.TextWidth("bad \xFF\xC0 bytes"), 0);
    EXPECT_EQ(canvas.TextWidth(""), 0);
}

TEST(CanvasTextTest, SolidBrushFillsTheRotatedCell) {
    struct Case {
        int angle;
        TRect cell;
    };  // for TextOut(50, 60) of a w x h cell
    TCanvas measure;
    measure.Font()->SetSize(14);
    const int w = measure.TextWidth("Ag"), h = measure.TextHeight("Ag");
    const Case cases[] = {{0, {50, 60, 50 + w, 60 + h}},
                          {900, {50, 60 - w, 50 + h, 60}},
                          {1800, {50 - w, 60 - h, 50, 60}},
                          {2700, {50 - h, 60, 50, 60 + w}}};
    for (const auto& c : cases) {
        TBitmap bitmap(120, 120);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Font()->SetSize(14);
        canvas.Font()->SetOrientation(c.angle);
        canvas.Brush()->SetColor(clYellow);
        canvas.TextOut(50, 60, "Ag");
        EXPECT_EQ(BoundsOf(InkedPixels(bitmap)), c.cell) << c.angle;
        EXPECT_EQ(canvas.PenPos(), Point(50 + w, 60)) << c.angle;
    }
}

TEST(CanvasTextTest, InkStartsBelowAndRightOfTheCellCorner) {
    // Transparent text: the first inked pixels of "H" lie just inside the cell, the cap height
    // above the baseline, i.e. at TextOut's point turned with the text.
    TCanvas measure;
    measure.Font()->SetSize(20);
    const auto font = FontInstanceFor(*measure.Font());
    const int ascent = font->Ascent;
    const int w = measure.TextWidth("H");
    for (int angle : {0, 900}) {
        TBitmap bitmap(100, 100);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Font()->SetSize(20);
        canvas.Font()->SetOrientation(angle);
        canvas.Brush()->SetStyle(bsClear);
        canvas.TextOut(40, 60, "H");
        const TRect ink = BoundsOf(InkedPixels(bitmap));
        if (angle == 0) {
            // Along the text: from the side bearing; across: from the top of the capital to the baseline.
            EXPECT_GE(ink.Left, 40);
            EXPECT_LE(ink.Left, 40 + 4);
            EXPECT_LE(ink.Right, 40 + w);
            EXPECT_GE(ink.Top, 60 + ascent / 5);
            EXPECT_LE(ink.Top, 60 + ascent / 2);
            EXPECT_NEAR(ink.Bottom, 60 + ascent, 1);
        } else {
            // Turned a quarter counter-clockwise: the text runs up from y = 60, the cell lies right of x = 40.
            EXPECT_LE(ink.Bottom, 60);
            EXPECT_GE(ink.Bottom, 60 - 4);
            EXPECT_GE(ink.Top, 60 - w);
            EXPECT_GE(ink.Left, 40 + ascent / 5);
            EXPECT_LE(ink.Left, 40 + ascent / 2);
            EXPECT_NEAR(ink.Right, 40 + ascent, 1);
        }
    }
}

TEST(CanvasTextTest, EveryTargetMeasuresAlike) {
    TBitmap bitmap(10, 10);
    TMetafile metafile;
    TMetafileCanvas recording(&metafile);
    TCanvas unbound;
    for (TCanvas* canvas : {bitmap.Canvas(), static_cast<TCanvas*>(&recording), &unbound}) {
        canvas->Font()->SetName("Arial");
        canvas->Font()->SetSize(11);
        canvas->Font()->SetStyle({fsBold});
    }
    for (const char* text : {"0.25", "Axis title", "µV"}) {
        EXPECT_EQ(recording.TextWidth(text), bitmap.Canvas()->TextWidth(text)) << text;
        EXPECT_EQ(unbound.TextWidth(text), bitmap.Canvas()->TextWidth(text)) << text;
    }
    EXPECT_EQ(recording.TextHeight("x"), bitmap.Canvas()->TextHeight("x"));
}

TEST(CanvasTextTest, UnderlineAndStrikeOutAddLines) {
    TBitmap plain(80, 40), styled(80, 40);
    for (TBitmap* b : {&plain, &styled}) {
        b->Canvas()->Brush()->SetStyle(bsClear);
        b->Canvas()->Font()->SetSize(16);
    }
    styled.Canvas()->Font()->SetStyle({fsUnderline, fsStrikeOut});
    plain.Canvas()->TextOut(5, 5, "__  __");
    styled.Canvas()->TextOut(5, 5, "__  __");
    // The gap between the underscores gets both lines, one above the other.
    int rows = 0;
    for (int y = 0; y < 40; ++y) rows += PixelAt(styled, 5 + plain.Canvas()->TextWidth("__ "), y) != clWhite;
    EXPECT_GE(rows, 2);
    EXPECT_EQ(PixelAt(plain, 5 + plain.Canvas()->TextWidth("__ "), 20), clWhite);
}

TEST(CanvasTextTest, SymbolFontDrawsGreekAndMathematics) {
    struct Case {
        std::string symbol;
        std::string unicode;
    };
    const Case cases[] = {{"a", "α"}, {"W", "Ω"}, {"\xC2\xB1", "±"}, {"\xC3\xA5", "∑"}, {"1", "1"}};
    for (const auto& c : cases) {
        TBitmap symbol(60, 40), unicode(60, 40);
        symbol.Canvas()->Font()->SetName("symbol");
        unicode.Canvas()->Font()->SetName(SymbolSubstituteFamily);
        for (TBitmap* b : {&symbol, &unicode}) b->Canvas()->Font()->SetSize(16);
        EXPECT_EQ(symbol.Canvas()->TextWidth(c.symbol), unicode.Canvas()->TextWidth(c.unicode)) << c.unicode;
        symbol.Canvas()->TextOut(5, 5, c.symbol);
        unicode.Canvas()->TextOut(5, 5, c.unicode);
        EXPECT_TRUE(SamePixels(symbol, unicode)) << c.unicode;
        EXPECT_FALSE(InkedPixels(symbol).empty()) << c.unicode;
    }
}
