#pragma once
// Pickers of a point symbol: a list box (four columns) and a combo box whose owner-drawn items show
// each symbol in LineColor. The item index is the symbol.

#include "core/ZyDraw.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/itempicker.h"

// What the list and the combo share; Base is TCustomListBox or TCustomComboBox.
template <class Base>
class TZyPointSymbolsPicker : public TItemPicker<Base> {
public:
    explicit TZyPointSymbolsPicker(TComponent* AOwner);

    TZyPointSymbol GetPointSymbol() const { return static_cast<TZyPointSymbol>(this->SelectedIndex()); }
    void SetPointSymbol(TZyPointSymbol Value) { this->SetItemIndex(static_cast<int>(Value) & 127); }
    TColor LineColor() const { return FLineColor; }
    void SetPtColor(TColor Value);
    int LineWidth() const { return FLineWidth; }
    // Takes effect at the next paint.
    void SetLineWidth(int Value) { FLineWidth = Value; }
    // ItemHeight div 3, taken when the window is made.
    int SymbolSize() const { return FSymbolSize; }

protected:
    void CreateWnd() override;
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;

private:
    TColor FLineColor = clRed;
    int FSymbolSize = 0;
    int FLineWidth = 1;
};

class TZyPointSymbolsList : public TZyPointSymbolsPicker<TCustomListBox> {
public:
    using TZyPointSymbolsPicker::TZyPointSymbolsPicker;
};

class TZyPointSymbolsCombo : public TZyPointSymbolsPicker<TCustomComboBox> {
public:
    using TZyPointSymbolsPicker::TZyPointSymbolsPicker;
};
