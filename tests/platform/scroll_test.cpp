// Scrolling a window's picture moves its pixels and leaves the uncovered strip to the next paint.

#include "platform/widgets/scroll.h"

#include <gtest/gtest.h>

#include "tests/support/widget_fixture.h"

namespace {

TEST_F(WidgetTest, ScrollingMovesThePictureAndRepaintsTheUncoveredStrip) {
    auto* probe = new ProbeCustom(Form.get());
    probe->SetParent(Form.get());
    probe->SetBounds(0, 0, 100, 50);
    probe->Draw = [](TCanvas* c) {
        c->Brush()->SetColor(clWhite);
        c->FillRect({0, 0, 100, 50});
        c->Brush()->SetColor(clRed);
        c->FillRect({40, 0, 50, 50});
    };
    ShowAndPaint();
    const int paints = probe->Paints;
    ScrollWindow(probe, -30, 0);
    EXPECT_TRUE(PaintPending(probe));
    probe->Draw = nullptr;  // the next paint leaves the strip as erased
    Application()->ProcessMessages();
    EXPECT_EQ(probe->Paints, paints + 1);
    EXPECT_EQ(Form->PixelAt(15, 10), clRed);
    EXPECT_EQ(Form->PixelAt(25, 10), clWhite);
    EXPECT_EQ(Form->PixelAt(45, 10), clWhite);
    ScrollWindow(nullptr, 5, 5);
}

}  // namespace
