/*
 * Keeps a vertical scroll offset in FPosition and applies it by moving every child by each change.
 * VertRange adds the offset back to get the unscrolled content height, which bounds the position.
 * Paint draws the frame and, when the content overflows, a bar with a thumb whose place and size
 * are in proportion to the view.
 */
#include "platform/widgets/scrollbox.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const scrollBoxClass = RegisterClass<TScrollBox, TCustomControl>();

}  // namespace

TScrollBox::TScrollBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 41);
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

void TScrollBox::SetBorderStyle(TFormBorderStyle Value) {
    FBorderStyle = Value;
    Invalidate();
}

int TScrollBox::VertRange() const {
    int bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* child = Controls(i);
        // Adding FPosition undoes the scroll. A child shown at Top 10 with FPosition 50 has an
        // unscrolled Top of 60. Hidden children do not count.
        if (child->Visible()) bottom = std::max(bottom, child->Top() + FPosition + child->Height());
    }
    return bottom;
}

void TScrollBox::SetVertPosition(int Value) {
    // Example: with a range of 300 and a client 100 high, the position clamps to 0..200. When the
    // content fits the client, the upper bound is 0.
    const int position = std::clamp(Value, 0, std::max(VertRange() - ClientHeight(), 0));
    const int delta = position - FPosition;
    if (delta == 0) return;
    FPosition = position;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        child->SetBounds(child->Left(), child->Top() - delta, child->Width(), child->Height());
    }
    Invalidate();
}

void TScrollBox::ScrollInView(TControl* Control) {
    if (Control == nullptr || Control->Parent() != this) return;
    // A top above 0 scrolls up by that overhang. Otherwise, a bottom past the client scrolls down
    // until the bottom lines up with the client's bottom.
    if (Control->Top() < 0) SetVertPosition(FPosition + Control->Top());
    else if (Control->Top() + Control->Height() > ClientHeight())
        SetVertPosition(FPosition + Control->Top() + Control->Height() - ClientHeight());
}

void TScrollBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && VertScrollBarVisible() && X >= ClientWidth() - ScrollBarWidth) {
        // The bar pages: above its middle up, below it down.
        SetVertPosition(Y < ClientHeight() / 2 ? FPosition - ClientHeight() : FPosition + ClientHeight());
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TScrollBox::Paint() {
    TCanvas* canvas = Canvas();
    if (FBorderStyle == bsSingle) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(ClientRect());
    }
    if (!VertScrollBarVisible()) return;
    const TRect bar{ClientWidth() - ScrollBarWidth, 0, ClientWidth(), ClientHeight()};
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clScrollBar);
    canvas->FillRect(bar);
    const int range = std::max(VertRange(), 1);
    // Example: a bar 100 high, a range of 300 and position 200 put the thumb's top at 66 with a
    // height of 33. The height is never below 8, and the max with 1 keeps the division away from
    // zero.
    const int thumbTop = bar.Height() * FPosition / range;
    const int thumbHeight = std::max(bar.Height() * ClientHeight() / range, 8);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect({bar.Left + 1, thumbTop, bar.Right - 1, std::min(thumbTop + thumbHeight, bar.Bottom)});
}
