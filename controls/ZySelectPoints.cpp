/*
 * Lists point symbols as owner-drawn items of a list box or a combo box, one item for each symbol
 * up to LastPtSymbol. DrawItem draws the symbol of the item's index at the item's centre in
 * LineColor and LineWidth. Its size, FSymbolSize, is taken from the item height at construction
 * and again when the window is made.
 */
#include "controls/ZySelectPoints.h"

#include "platform/classes/typeinfo.h"
#include "platform/graphics/canvas.h"

namespace {

constexpr int SymbolCount = LastPtSymbol + 1;

template <class T>
void PublishPointPicker(auto& c) {
    c.Enum("PointSymbol", &T::GetPointSymbol, &T::SetPointSymbol, PointSymbolNames());
    c.Property("LineColor", &T::LineColor, &T::SetPtColor).Default(clRed);
    c.Property("LineWidth", &T::LineWidth, &T::SetLineWidth).Default(1);
}

const TClassInfo* const pointSymbolsListClass =
    RegisterClass<TZyPointSymbolsList, TCustomListBox>([](auto& c) { PublishPointPicker<TZyPointSymbolsList>(c); });
const TClassInfo* const pointSymbolsComboClass =
    RegisterClass<TZyPointSymbolsCombo, TCustomComboBox>([](auto& c) { PublishPointPicker<TZyPointSymbolsCombo>(c); });

}  // namespace

// Room for five columns and three rows of items; the list shows four columns.
template <class Base>
TZyPointSymbolsPicker<Base>::TZyPointSymbolsPicker(TComponent* AOwner) : TItemPicker<Base>(AOwner, SymbolCount) {
    if constexpr (IsComboPicker<Base>) {
        this->SetStyle(csOwnerDrawFixed);
    } else {
        this->SetStyle(lbOwnerDrawFixed);
        this->SetColumns(4);
    }
    // An ItemHeight of 16 gives cells of 17 and a size of 89 by 55.
    const int cell = this->ItemHeight() + 1;
    this->SetBounds(this->Left(), this->Top(), cell * 5 + 4, cell * 3 + 4);
    FSymbolSize = this->ItemHeight() / 3;
}

template <class Base>
void TZyPointSymbolsPicker<Base>::SetPtColor(TColor Value) {
    FLineColor = Value;
    this->Invalidate();
}

template <class Base>
void TZyPointSymbolsPicker<Base>::CreateWnd() {
    TItemPicker<Base>::CreateWnd();
    // Taken again so that the symbol follows the item height the window ends up with.
    FSymbolSize = this->ItemHeight() / 3;
}

template <class Base>
void TZyPointSymbolsPicker<Base>::DrawItem(int Index, TRect Rect, TOwnerDrawState) {
    TCanvas* canvas = this->Canvas();
    canvas->FillRect(Rect);
    canvas->Pen()->SetColor(FLineColor);
    canvas->Pen()->SetWidth(FLineWidth);
    canvas->Pen()->SetMode(pmCopy);
    canvas->Pen()->SetStyle(psSolid);
    // One pixel left of the horizontal centre, at half the item height below its top.
    DrawPointSymbol(Rect.Left + (Rect.Right - Rect.Left) / 2 - 1, Rect.Top + this->ItemHeight() / 2, FSymbolSize,
                    static_cast<TZyPointSymbol>(Index), canvas);
}

// The members are defined in this file, so only these two bases can be used.
template class TZyPointSymbolsPicker<TCustomListBox>;
template class TZyPointSymbolsPicker<TCustomComboBox>;
