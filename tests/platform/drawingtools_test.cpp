// Pen, brush and font: change notices, copying, and the font's size arithmetic.

#include <gtest/gtest.h>

#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pen.h"
#include "platform/rtl/exceptions.h"

namespace {

// Counts OnChange notices. The first test shares one counter between a pen and a font, so its
// counts add up across both.
struct ChangeCounter {
    int Count = 0;
    void Changed(TObject*) { ++Count; }
};

}  // namespace

TEST(DrawingToolTest, OnChangeFiresOnlyForRealChanges) {
    ChangeCounter counter;
    TPen pen;
    pen.OnChange = TNotifyEvent(&counter, &ChangeCounter::Changed);
    // Each setter is given the value already held, so none of them may notify.
    pen.SetColor(clBlack);  // the default
    pen.SetWidth(1);
    pen.SetStyle(psSolid);
    pen.SetMode(pmCopy);
    EXPECT_EQ(counter.Count, 0);
    pen.SetColor(clRed);
    pen.SetWidth(3);
    pen.SetStyle(psDot);
    pen.SetMode(pmXor);
    // One notice per property that really changed, four in all.
    EXPECT_EQ(counter.Count, 4);

    TFont font;
    font.OnChange = TNotifyEvent(&counter, &ChangeCounter::Changed);
    font.SetName("Arial");
    font.SetSize(font.Size());
    font.SetStyle(TFontStyles{});
    // The count is still 4 after SetName("Arial"), so Arial is the font's default name, and
    // re-setting the size or an empty style set is silent.
    EXPECT_EQ(counter.Count, 4);
    font.SetStyle({fsBold, fsItalic});
    font.SetOrientation(900);
    EXPECT_EQ(counter.Count, 6);
}

TEST(DrawingToolTest, AssignCopiesEverythingWithOneNotice) {
    ChangeCounter counter;
    TFont source;
    source.SetName("Courier New");
    source.SetSize(12);
    source.SetStyle({fsUnderline});
    source.SetColor(clRed);
    source.SetCharset(0);
    source.SetPitch(fpFixed);
    source.SetOrientation(450);
    TFont font;
    font.OnChange = TNotifyEvent(&counter, &ChangeCounter::Changed);
    font.Assign(&source);
    // Assign copies all seven properties but sends one notice. The height of -16 is size 12 at 96
    // dpi: 12 × 96 / 72 = 16, negative for a character height.
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(font.Name(), "Courier New");
    EXPECT_EQ(font.Height(), -16);
    EXPECT_EQ(font.Style(), TFontStyles{fsUnderline});
    EXPECT_EQ(font.Color(), clRed);
    EXPECT_EQ(font.Charset(), 0);
    EXPECT_EQ(font.Pitch(), fpFixed);
    EXPECT_EQ(font.Orientation(), 450);
    font.Assign(&source);
    // Assigning identical values again sends no notice.
    EXPECT_EQ(counter.Count, 1);

    TPen pen;
    pen.SetColor(clBlue);
    pen.SetWidth(4);
    TPen copy;
    copy.Assign(&pen);
    EXPECT_EQ(copy.Color(), clBlue);
    EXPECT_EQ(copy.Width(), 4);
    TBrush brush;
    // A brush cannot take a pen's values, and Assign raises EConvertError instead.
    EXPECT_THROW(brush.Assign(&pen), EConvertError);
}

TEST(DrawingToolTest, ColouringAClearBrushMakesItSolid) {
    TBrush brush;
    brush.SetStyle(bsClear);
    // Any SetColor on a bsClear brush switches it to bsSolid, even with an unchanged colour. Other
    // styles keep their value.
    brush.SetColor(brush.Color());  // even the same colour
    EXPECT_EQ(brush.Style(), bsSolid);
    brush.SetStyle(bsCross);
    brush.SetColor(clRed);
    EXPECT_EQ(brush.Style(), bsCross);
}

TEST(DrawingToolTest, FontSizeAndHeightAt96Dpi) {
    struct Case {
        int size;
        int height;
    };
    // Heights fit -round(size × 96 / 72): 8 gives 10.67, so -11; 10 gives 13.33, so -13; 16 gives
    // 21.33, so -21; 1 gives -1; and 0 stays 0. Size reads back exactly in each case.
    const Case cases[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {16, -21}, {1, -1}, {0, 0}};
    TFont font;
    for (const auto& c : cases) {
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << c.size;
        EXPECT_EQ(font.Size(), c.size) << c.size;
    }
    // 20 × 72 / 96 = 15, and a positive height gives the negative size -15.
    font.SetHeight(20);  // a cell height reads back as a negative size
    EXPECT_EQ(font.Size(), -15);
}

TEST(DrawingToolTest, NegativePenWidthIsIgnored) {
    TPen pen;
    // A negative width leaves the default of 1, while 0 is accepted.
    pen.SetWidth(-2);
    EXPECT_EQ(pen.Width(), 1);
    pen.SetWidth(0);
    EXPECT_EQ(pen.Width(), 0);
}
