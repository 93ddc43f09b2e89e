#include "platform/widgets/bevel.h"

#include "platform/graphics/canvas.h"

// Each ring is light on the top and left and dark on the bottom and right (the other way round
// when lowered).
void DrawBevel(TCanvas* canvas, TRect& r, TBevelCut cut, int width) {
    if (cut == bvNone) return;
    const TColor light = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    const TColor dark = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    for (int i = 0; i < width && r.Width() > 1 && r.Height() > 1; ++i) {
        if (cut != bvSpace) {
            canvas->Brush()->SetColor(light);
            canvas->FillRect({r.Left, r.Top, r.Right, r.Top + 1});
            canvas->FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
            canvas->Brush()->SetColor(dark);
            canvas->FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
            canvas->FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
        }
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
}
