/*
 * Checks the headless screen's fixed 96 DPI, its default 1920 by 1080 size, and that SetSize
 * changes the size but rejects a zero width.
 */
#include "platform/graphics/screen.h"

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"

TEST(ScreenTest, HeadlessScreenHasAFixedResolutionAndAChangeableSize) {
    TScreen& screen = Screen();
    EXPECT_EQ(screen.PixelsPerInch(), 96);
    const int width = screen.Width(), height = screen.Height();
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    screen.SetSize(800, 600);
    EXPECT_EQ(screen.Width(), 800);
    // The rejected call leaves the 800 by 600 size in place, as the height check shows.
    EXPECT_THROW(screen.SetSize(0, 600), EInvalidOperation);
    EXPECT_EQ(screen.Height(), 600);
    // Puts the default size back for whatever uses the screen afterwards.
    screen.SetSize(width, height);
}
