/*
 * Exercises the shared clipboard: a plain set of text or a picture replaces whatever was there, an
 * Open and Close bracket lets several formats pile up, and a metafile comes back through
 * TMetafile::Assign. The fixture clears the clipboard after each test so no format carries over
 * into the next.
 */
#include "platform/widgets/clipboard.h"

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile.h"
#include "platform/rtl/exceptions.h"

namespace {

// Records a 10 by 10 red fill; the inner scope ends the recording canvas before the enhanced flag,
// which picks the clipboard format, is set.
void DrawRedSquare(TMetafile& metafile, bool enhanced) {
    metafile.SetWidth(10);
    metafile.SetHeight(10);
    {
        TMetafileCanvas canvas(&metafile);
        canvas.Brush()->SetColor(clRed);
        canvas.FillRect({0, 0, 10, 10});
    }
    metafile.SetEnhanced(enhanced);
}

class ClipboardTest : public ::testing::Test {
protected:
    ~ClipboardTest() override { Clipboard()->Clear(); }
};

TEST_F(ClipboardTest, TextAndPicturesReplaceEachOther) {
    Clipboard()->SetAsText("12.5\t3");
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_EQ(Clipboard()->AsText(), "12.5\t3");

    TMetafile picture;
    DrawRedSquare(picture, true);
    Clipboard()->Assign(&picture);
    EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
    // With no text format left, AsText gives an empty string rather than the earlier text.
    EXPECT_EQ(Clipboard()->AsText(), "");
    EXPECT_TRUE(Clipboard()->HasFormat(CF_ENHMETAFILE));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_METAFILEPICT));
    EXPECT_EQ(Clipboard()->FormatCount(), 1);
}

TEST_F(ClipboardTest, TheOldMetafileFormatFollowsTheEnhancedFlagAndThePictureComesBack) {
    TMetafile picture;
    DrawRedSquare(picture, false);
    Clipboard()->Assign(&picture);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_METAFILEPICT));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_ENHMETAFILE));

    TMetafile pasted;
    pasted.Assign(Clipboard());
    EXPECT_EQ(pasted.Width(), 10);
    TBitmap bitmap(10, 10);
    bitmap.Canvas()->Draw(0, 0, &pasted);
    EXPECT_EQ(bitmap.Canvas()->Pixels(5, 5), clRed);

    TMetafile nothing;
    Clipboard()->SetAsText("x");
    // A clipboard holding only text has no picture to read, so Assign throws EConvertError.
    EXPECT_THROW(nothing.Assign(Clipboard()), EConvertError);
}

TEST_F(ClipboardTest, FormatsAccumulateWhileOpen) {
    Clipboard()->SetAsText("old");
    Clipboard()->Open();
    Clipboard()->SetAsText("value");
    TBitmap bitmap(4, 4);
    Clipboard()->Assign(&bitmap);
    Clipboard()->Close();
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    // The text set before Open is replaced by the one set inside the bracket, not kept beside it,
    // so the count is two, not three.
    EXPECT_EQ(Clipboard()->AsText(), "value");
    EXPECT_EQ(Clipboard()->FormatCount(), 2);
}

}  // namespace
