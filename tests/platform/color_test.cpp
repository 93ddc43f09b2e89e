/*
 * Pins down the colour encoding: TColor keeps red in the low byte, system colours are negative
 * values that ColorToRGB turns into fixed light-theme colours, and device pixels swap to red in
 * the high byte.
 */
#include "platform/graphics/color.h"

#include <gtest/gtest.h>

TEST(ColorTest, ValuesAreBgrWithNegativeSystemColours) {
    EXPECT_EQ(clRed, 0x0000FF);
    EXPECT_EQ(clBlue, 0xFF0000);
    EXPECT_EQ(clBtnFace, -16777201);
    EXPECT_EQ(static_cast<std::uint32_t>(clWindowText), 0xFF000008u);
    // Red 0x12 lands in the lowest byte and blue 0x56 in the third, giving 0x563412.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(GetRValue(0x563412), 0x12);
    EXPECT_EQ(GetGValue(0x563412), 0x34);
    EXPECT_EQ(GetBValue(0x563412), 0x56);
}

TEST(ColorTest, SystemColoursMapToTheLightTheme) {
    struct Case {
        TColor color;
        TColor rgb;
    };
    const Case cases[] = {{clBtnFace, RGB(0xF0, 0xF0, 0xF0)},
                          {clWindow, clWhite},
                          {clWindowText, clBlack},
                          {clHighlight, RGB(0x00, 0x78, 0xD7)},
                          {clHighlightText, clWhite},
                          {clInfoBk, RGB(0xFF, 0xFF, 0xE1)},
                          {clRed, clRed},
                          {clNone, clNone}};
    // Plain colours such as clRed, and clNone, pass through ColorToRGB unchanged.
    for (const auto& c : cases) EXPECT_EQ(ColorToRGB(c.color), c.rgb) << c.color;
}

TEST(ColorTest, PixelsCarryRedInTheHighByte) {
    EXPECT_EQ(ColorToPixel(RGB(0x12, 0x34, 0x56)), 0x123456u);
    EXPECT_EQ(ColorToPixel(clBtnFace), 0xF0F0F0u);
    // The top byte of a pixel is dropped, so 0xFF123456 reads back as red 0x12, green 0x34, blue
    // 0x56.
    EXPECT_EQ(PixelToColor(0xFF123456u), RGB(0x12, 0x34, 0x56));
}
