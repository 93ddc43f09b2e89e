/*
 * Lists the pen styles as five owner-drawn items of a list box or a combo box, each a horizontal
 * line drawn in that style and in LineColor. The item index is cast straight to the style, so the
 * items follow the style order.
 */
#include "controls/ZySelectLine.h"

#include "core/ZyDraw.h"
#include "platform/classes/typeinfo.h"

namespace {

constexpr int LineStyleCount = 5;

template <class T>
void PublishLinePicker(auto& c) {
    c.Enum("PenStyle", &T::GetPenStyle, &T::SetPenStyle, PenStyleNames());
    c.Property("LineColor", &T::LineColor, &T::SetLineColor).Default(clRed);
}

const TClassInfo* const lineStylesListClass =
    RegisterClass<TZyLineStylesList, TCustomListBox>([](auto& c) { PublishLinePicker<TZyLineStylesList>(c); });
const TClassInfo* const lineStylesComboClass =
    RegisterClass<TZyLineStylesCombo, TCustomComboBox>([](auto& c) { PublishLinePicker<TZyLineStylesCombo>(c); });

}  // namespace

template <class Base>
TZyLineStylesPicker<Base>::TZyLineStylesPicker(TComponent* AOwner) : TItemPicker<Base>(AOwner, LineStyleCount) {
    if constexpr (IsComboPicker<Base>) this->SetStyle(csOwnerDrawFixed);
    else this->SetStyle(lbOwnerDrawFixed);
}

template <class Base>
void TZyLineStylesPicker<Base>::SetLineColor(TColor Value) {
    FLineColor = Value;
    this->Invalidate();
}

template <class Base>
void TZyLineStylesPicker<Base>::DrawItem(int Index, TRect Rect, TOwnerDrawState) {
    TCanvas* canvas = this->Canvas();
    canvas->FillRect(Rect);
    canvas->Pen()->SetColor(FLineColor);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetMode(pmCopy);
    canvas->Pen()->SetStyle(static_cast<TPenStyle>(Index));
    // The line runs across the middle of the item, 2 pixels in from each side.
    const int y = Rect.Top + this->ItemHeight() / 2;
    DrawLine(Rect.Left + 2, y, Rect.Right - 2, y, canvas);
}

// The members are defined in this file, so only these two bases can be used.
template class TZyLineStylesPicker<TCustomListBox>;
template class TZyLineStylesPicker<TCustomComboBox>;
