/*
 * Fills R with the button face, frames it in the shadow colour, then draws a small triangle
 * centred in R, pointing up or down, in the button text colour.
 */
#include "platform/widgets/arrowbutton.h"

#include "platform/graphics/canvas.h"

void DrawArrowButton(TCanvas* Canvas, const TRect& R, bool Up) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FillRect(R);
    Canvas->Brush()->SetColor(clBtnShadow);
    Canvas->FrameRect(R);
    Canvas->Brush()->SetColor(clBtnText);
    const int cx = (R.Left + R.Right) / 2;
    const int cy = (R.Top + R.Bottom) / 2;
    for (int row = 0; row < 3; ++row) {
        // Each row is one pixel wider on each side, from one pixel at the tip to five.
        const int y = Up ? cy - 1 + row : cy + 1 - row;
        Canvas->FillRect({cx - row, y, cx + row + 1, y + 1});
    }
}
