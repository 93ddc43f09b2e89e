#pragma once
// Pickers of a pen style: a list box and a combo box whose five owner-drawn items show a line of
// each style (solid to dash-dot-dot) in LineColor. The item index is the style.

#include "platform/graphics/pen.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/itempicker.h"

// What the list and the combo share; Base is TCustomListBox or TCustomComboBox.
template <class Base>
class TZyLineStylesPicker : public TItemPicker<Base> {
public:
    explicit TZyLineStylesPicker(TComponent* AOwner);

    // Reading with no selection selects psSolid first.
    TPenStyle GetPenStyle() const { return static_cast<TPenStyle>(this->SelectedIndex()); }
    void SetPenStyle(TPenStyle Value) { this->SetItemIndex(static_cast<int>(Value) & 127); }
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor Value);

protected:
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;

private:
    TColor FLineColor = clRed;
};

class TZyLineStylesList : public TZyLineStylesPicker<TCustomListBox> {
public:
    using TZyLineStylesPicker::TZyLineStylesPicker;
};

class TZyLineStylesCombo : public TZyLineStylesPicker<TCustomComboBox> {
public:
    using TZyLineStylesPicker::TZyLineStylesPicker;
};
