/*
 * Checks what Register puts on the component palette: two pages, Zy-General and Zy-Graph2D, each
 * with its classes in a fixed order, and no abstract bases. It also checks that each palette
 * class, and TZyColorBtn as well, has a 24 by 24 bitmap resource that uses only the sixteen basic
 * colours. Register runs once for the suite in SetUpTestSuite, and one test calls it again to show
 * that a second call adds nothing.
 */
#include "package/RegisterTessaplot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "package/PaletteImages.h"
#include "platform/classes/typeinfo.h"
#include "platform/designer/palette.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"
#include "platform/rtl/asciitext.h"

namespace {

// Class names of one page in palette order.
std::vector<std::string> PageClassNames(const std::string& Page) {
    std::vector<std::string> names;
    for (const TClassInfo* cls : PaletteClasses(Page)) names.push_back(cls->Name());
    return names;
}

class Registration : public ::testing::Test {
protected:
    // Registering once for the whole suite means every test reads the same palette.
    static void SetUpTestSuite() { Register(); }
};

}  // namespace

TEST_F(Registration, GeneralPageHoldsTheTwelveInputClassesInOrder) {
    EXPECT_EQ(PageClassNames("Zy-General"),
              (std::vector<std::string>{"TZyCaptionEdit", "TZyIntegerEdit", "TZySpinIntegerEdit", "TZyFloatEdit",
                                        "TZyLabel", "TZyLineStylesList", "TZyLineStylesCombo", "TZyPointSymbolsList",
                                        "TZyPointSymbolsCombo", "TZyBrushStylesList", "TZyBrushStylesCombo",
                                        "TZyColorPickCombo"}));
}

TEST_F(Registration, GraphPageHoldsTheGraphClassesInOrder) {
    EXPECT_EQ(PageClassNames("Zy-Graph2D"), (std::vector<std::string>{"TZy2DGraph",
                                                                      "TZyAxis",
                                                                      "TZyRealVector",
                                                                      "TZyLiveVector",
                                                                      "TZyDBVector",
                                                                      "TZyLineSeries",
                                                                      "TZyDataSeries",
                                                                      "TZyDataWithErrorSeries",
                                                                      "TZyArrowSeries",
                                                                      "TZyBarSeries",
                                                                      "TZyLinearRegressionLine",
                                                                      "TZyPolynomLine",
                                                                      "TZyFittedLine",
                                                                      "TZyInterpolatedLine",
                                                                      "TZyDifferential",
                                                                      "TZyIntegral",
                                                                      "TZyApproxSplineLine",
                                                                      "TZyASplineDifferential",
                                                                      "TZyASplineIntegral",
                                                                      "TZyResultLabel",
                                                                      "TZyLegend"}));
}

TEST_F(Registration, AbstractBasesAndThePlotAreaStayOffThePalette) {
    for (const char* name : {"TZySeries", "TZyCalculatedSeries", "TZyNotCalculatedSeries", "TZyCustomRealVector",
                             "TZyInterpolatedFunction", "TZyDrawingWorld", "TZyColorBtn"}) {
        // A class unknown to GetClass passes as well as a known class that is kept off the
        // palette.
        const TClassInfo* cls = GetClass(name);
        EXPECT_TRUE(cls == nullptr || !IsOnPalette(cls)) << name;
    }
}

TEST_F(Registration, RegisteringTwiceKeepsThePages) {
    // A second Register keeps the pages at 12 and 21 classes instead of doubling them.
    Register();
    EXPECT_EQ(PaletteClasses("Zy-General").size(), 12u);
    EXPECT_EQ(PaletteClasses("Zy-Graph2D").size(), 21u);
}

TEST_F(Registration, EveryPaletteClassAndTheColourButtonHasASixteenColourPicture) {
    std::set<std::string> expected;
    for (const char* page : {"Zy-General", "Zy-Graph2D"})
        for (const TClassInfo* cls : PaletteClasses(page)) expected.insert(UpperCaseAscii(cls->Name()));
    expected.insert("TZYCOLORBTN");
    for (const std::string& name : expected) {
        ASSERT_TRUE(HasBitmapResource(name)) << name;
        const auto bitmap = LoadBitmapResource(name);
        EXPECT_EQ(bitmap->Width(), 24);
        EXPECT_EQ(bitmap->Height(), 24);
        const std::set<TColor> basic{clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
                                     clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
        std::set<TColor> used;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) used.insert(bitmap->Canvas()->Pixels(x, y));
        // At least two colours are needed, so a picture of a single colour fails.
        EXPECT_GE(used.size(), 2u) << name << " is empty";
        // Every pixel must be one of the sixteen basic colours.
        for (TColor colour : used) EXPECT_TRUE(basic.count(colour)) << name << " uses " << std::hex << colour;
    }
    // The two missing series have their pictures ready: 34 in all.
    EXPECT_EQ(PaletteImageNames().size(), 34u);
}
