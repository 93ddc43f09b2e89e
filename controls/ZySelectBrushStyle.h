#pragma once
// Pickers of a brush style: a list box (three columns) and a combo box whose owner-drawn items show
// a framed rectangle filled in each style. Without ShowBSClear there are seven items and bsClear is
// left out: item 0 is bsSolid and item k the style of ordinal k + 1.

#include "platform/graphics/brush.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/itempicker.h"

// The item of Style, and the style of item Index (bsSolid for an index that names none).
int BrushStyleToItem(TBrushStyle Style, bool ShowBSClear);
TBrushStyle ItemToBrushStyle(int Index, bool ShowBSClear);

// What the list and the combo share; Base is TCustomListBox or TCustomComboBox.
template <class Base>
class TZyBrushStylesPicker : public TItemPicker<Base> {
public:
    explicit TZyBrushStylesPicker(TComponent* AOwner);

    TBrushStyle GetBrushStyle() const { return ItemToBrushStyle(this->SelectedIndex(), FShowBSClear); }
    void SetBrushStyle(TBrushStyle Value) { this->SetItemIndex(BrushStyleToItem(Value, FShowBSClear)); }
    bool ShowBSClear() const { return FShowBSClear; }
    // Reloads the items at once and keeps the chosen style (bsClear becomes bsSolid when left out).
    void SetShowBSClear(bool Value);
    TColor FillColor() const { return FFillColor; }
    void SetFillColor(TColor Value);
    TColor FrameColor() const { return FFrameColor; }
    void SetFrameColor(TColor Value);

protected:
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;

private:
    bool FShowBSClear = false;
    TColor FFillColor = clBlue;
    TColor FFrameColor = clBlack;
};

class TZyBrushStylesList : public TZyBrushStylesPicker<TCustomListBox> {
public:
    using TZyBrushStylesPicker::TZyBrushStylesPicker;
};

class TZyBrushStylesCombo : public TZyBrushStylesPicker<TCustomComboBox> {
public:
    using TZyBrushStylesPicker::TZyBrushStylesPicker;
};
