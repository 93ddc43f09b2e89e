/*
 * Paints a panel with a two-pixel bevel on a form and reads form pixels back; the raised outer
 * bevel gives highlight on the top-left edges, shadow on the bottom-right edges and face colour
 * inside.
 */
#include "platform/widgets/panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/widgets/form.h"

namespace {

TEST(PanelPaint, BevelEdgesAroundTheFaceColour) {
    ComponentPtr<TForm> form(new TForm(nullptr));
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    // With left 10, top 10, width 40 and height 30, the bevel bands are x 10–11 and 48–49, and y
    // 10–11 and 38–39.
    panel->SetBounds(10, 10, 40, 30);
    panel->SetBevelWidth(2);
    struct Case {
        int x, y;
        TColor expected;
    };
    for (const Case& c : std::vector<Case>{{10, 10, clBtnHighlight},
                                           {11, 20, clBtnHighlight},
                                           {49, 20, clBtnShadow},
                                           {30, 38, clBtnShadow},
                                           {30, 20, clBtnFace}})
        EXPECT_EQ(form->PixelAt(c.x, c.y), ColorToRGB(c.expected)) << c.x << "," << c.y;
    // Lowering the outer bevel turns the top-left corner pixel to shadow.
    panel->SetBevelOuter(bvLowered);
    EXPECT_EQ(form->PixelAt(10, 10), ColorToRGB(clBtnShadow));
}

}  // namespace
