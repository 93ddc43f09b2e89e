/*
 * Lists brush styles as owner-drawn items of a list box or a combo box, each a framed rectangle
 * hatched in its style. The two mapping functions translate between a style and an item index,
 * shifting every style after bsClear down by one when bsClear is left out. The pickers use them
 * both to read and to write the selection, and DrawItem uses them to know which style an item
 * shows.
 */
#include "controls/ZySelectBrushStyle.h"

#include "core/ZyDraw.h"
#include "platform/classes/typeinfo.h"
#include "platform/graphics/canvas.h"

namespace {

// The number of styles from bsSolid through bsDiagCross, bsClear included.
constexpr int StylesWithClear = bsDiagCross + 1;

int ItemCount(bool showClear) { return showClear ? StylesWithClear : StylesWithClear - 1; }

template <class T>
void PublishBrushPicker(auto& c) {
    c.Enum("BrushStyle", &T::GetBrushStyle, &T::SetBrushStyle, BrushStyleNames());
    c.Property("ShowBSClear", &T::ShowBSClear, &T::SetShowBSClear).Default(false);
    c.Property("FillColor", &T::FillColor, &T::SetFillColor).Default(clBlue);
    c.Property("FrameColor", &T::FrameColor, &T::SetFrameColor).Default(clBlack);
}

const TClassInfo* const brushStylesListClass =
    RegisterClass<TZyBrushStylesList, TCustomListBox>([](auto& c) { PublishBrushPicker<TZyBrushStylesList>(c); });
const TClassInfo* const brushStylesComboClass =
    RegisterClass<TZyBrushStylesCombo, TCustomComboBox>([](auto& c) { PublishBrushPicker<TZyBrushStylesCombo>(c); });

}  // namespace

int BrushStyleToItem(TBrushStyle Style, bool ShowBSClear) {
    const int ordinal = static_cast<int>(Style) & 127;
    if (ShowBSClear) return ordinal;
    // bsSolid and bsClear both map to item 0; bsDiagCross goes to item 6, the last of seven.
    return ordinal <= bsClear ? 0 : ordinal - 1;
}

TBrushStyle ItemToBrushStyle(int Index, bool ShowBSClear) {
    // Index 0 and -1 (no selection) are not shifted; -1 then falls outside the range and reads as
    // bsSolid.
    const int ordinal = ShowBSClear || Index <= 0 ? Index : Index + 1;
    if (ordinal < bsSolid || ordinal > bsDiagCross) return bsSolid;
    return static_cast<TBrushStyle>(ordinal);
}

template <class Base>
TZyBrushStylesPicker<Base>::TZyBrushStylesPicker(TComponent* AOwner) : TItemPicker<Base>(AOwner, ItemCount(false)) {
    if constexpr (IsComboPicker<Base>) {
        this->SetStyle(csOwnerDrawFixed);
        // The drop-down shows every item without scrolling.
        this->SetDropDownCount(this->ChoiceCount());
    } else {
        this->SetStyle(lbOwnerDrawFixed);
        this->SetColumns(3);
        this->SetItemHeight(35);
        // Three rows of 35-pixel items fit in 110 pixels.
        this->SetHeight(110);
    }
}

template <class Base>
void TZyBrushStylesPicker<Base>::SetShowBSClear(bool Value) {
    const bool hadSelection = this->ItemIndex() >= 0;
    // Read before FShowBSClear changes, since the mapping depends on it; a selected bsClear maps
    // back to item 0, bsSolid, when it is left out.
    const TBrushStyle style = hadSelection ? GetBrushStyle() : bsSolid;
    FShowBSClear = Value;
    this->SetChoiceCount(ItemCount(Value));
    if constexpr (IsComboPicker<Base>) this->SetDropDownCount(this->ChoiceCount());
    this->ReloadItems();
    this->SetItemIndex(hadSelection ? BrushStyleToItem(style, Value) : -1);
    this->Invalidate();
}

template <class Base>
void TZyBrushStylesPicker<Base>::SetFillColor(TColor Value) {
    FFillColor = Value;
    this->Invalidate();
}

template <class Base>
void TZyBrushStylesPicker<Base>::SetFrameColor(TColor Value) {
    FFrameColor = Value;
    this->Invalidate();
}

// The list insets the rectangle by a fifth of the item height, the combo by an eighth.
template <class Base>
void TZyBrushStylesPicker<Base>::DrawItem(int Index, TRect Rect, TOwnerDrawState) {
    // A list item height of 35 gives an inset of 7 pixels.
    const int d = this->ItemHeight() / (IsComboPicker<Base> ? 8 : 5);
    TCanvas* canvas = this->Canvas();
    // Clears with the brush as it stands on entry; the pen and brush are then set in full for
    // every item.
    canvas->FillRect(Rect);
    canvas->Pen()->SetColor(FFrameColor);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetMode(pmCopy);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetColor(FFillColor);
    canvas->Brush()->SetStyle(ItemToBrushStyle(Index, FShowBSClear));
    canvas->Rectangle(Rect.Left + d, Rect.Top + d, Rect.Right - d, Rect.Bottom - d);
}

// The members are defined in this file, so only these two bases can be used.
template class TZyBrushStylesPicker<TCustomListBox>;
template class TZyBrushStylesPicker<TCustomComboBox>;
