#include "controls/ZySelectBrushStyle.h"

#include "core/ZyDraw.h"
#include "platform/classes/typeinfo.h"
#include "platform/graphics/canvas.h"

namespace {

constexpr int StylesWithClear = bsDiagCross + 1;

int ItemCount(bool showClear) { return showClear ? StylesWithClear : StylesWithClear - 1; }

const TClassInfo* const brushStylesListClass = RegisterClass<TZyBrushStylesList, TCustomListBox>([](auto& c) {
    c.Enum("BrushStyle", &TZyBrushStylesList::GetBrushStyle, &TZyBrushStylesList::SetBrushStyle, BrushStyleNames());
    c.Property("ShowBSClear", &TZyBrushStylesList::ShowBSClear, &TZyBrushStylesList::SetShowBSClear).Default(false);
    c.Property("FillColor", &TZyBrushStylesList::FillColor, &TZyBrushStylesList::SetFillColor).Default(clBlue);
    c.Property("FrameColor", &TZyBrushStylesList::FrameColor, &TZyBrushStylesList::SetFrameColor).Default(clBlack);
});
const TClassInfo* const brushStylesComboClass = RegisterClass<TZyBrushStylesCombo, TCustomComboBox>([](auto& c) {
    c.Enum("BrushStyle", &TZyBrushStylesCombo::GetBrushStyle, &TZyBrushStylesCombo::SetBrushStyle, BrushStyleNames());
    c.Property("ShowBSClear", &TZyBrushStylesCombo::ShowBSClear, &TZyBrushStylesCombo::SetShowBSClear).Default(false);
    c.Property("FillColor", &TZyBrushStylesCombo::FillColor, &TZyBrushStylesCombo::SetFillColor).Default(clBlue);
    c.Property("FrameColor", &TZyBrushStylesCombo::FrameColor, &TZyBrushStylesCombo::SetFrameColor).Default(clBlack);
});

}  // namespace

int BrushStyleToItem(TBrushStyle Style, bool ShowBSClear) {
    const int ordinal = static_cast<int>(Style) & 127;
    if (ShowBSClear) return ordinal;
    return ordinal <= bsClear ? 0 : ordinal - 1;
}

TBrushStyle ItemToBrushStyle(int Index, bool ShowBSClear) {
    const int ordinal = ShowBSClear || Index <= 0 ? Index : Index + 1;
    if (ordinal < bsSolid || ordinal > bsDiagCross) return bsSolid;
    return static_cast<TBrushStyle>(ordinal);
}

void DrawBrushStyleItem(TCanvas* Canvas, int Index, const TRect& Rect, int Inset, bool ShowBSClear, TColor FillColor,
                        TColor FrameColor) {
    Canvas->FillRect(Rect);
    Canvas->Pen()->SetColor(FrameColor);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetMode(pmCopy);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Brush()->SetColor(FillColor);
    Canvas->Brush()->SetStyle(ItemToBrushStyle(Index, ShowBSClear));
    Canvas->Rectangle(Rect.Left + Inset, Rect.Top + Inset, Rect.Right - Inset, Rect.Bottom - Inset);
}

TZyBrushStylesList::TZyBrushStylesList(TComponent* AOwner) : TItemPicker(AOwner, ItemCount(false)) {
    SetStyle(lbOwnerDrawFixed);
    SetColumns(3);
    SetItemHeight(35);
    SetHeight(110);
}

void TZyBrushStylesList::SetShowBSClear(bool Value) {
    const TBrushStyle style = ItemIndex() < 0 ? bsSolid : GetBrushStyle();
    const bool hadSelection = ItemIndex() >= 0;
    FShowBSClear = Value;
    SetChoiceCount(ItemCount(Value));
    ReloadItems();
    SetItemIndex(hadSelection ? BrushStyleToItem(style, Value) : -1);
    Invalidate();
}

void TZyBrushStylesList::SetFillColor(TColor Value) {
    FFillColor = Value;
    Invalidate();
}

void TZyBrushStylesList::SetFrameColor(TColor Value) {
    FFrameColor = Value;
    Invalidate();
}

void TZyBrushStylesList::DrawItem(int Index, TRect Rect, TOwnerDrawState) {
    DrawBrushStyleItem(Canvas(), Index, Rect, ItemHeight() / 5, FShowBSClear, FFillColor, FFrameColor);
}

TZyBrushStylesCombo::TZyBrushStylesCombo(TComponent* AOwner) : TItemPicker(AOwner, ItemCount(false)) {
    SetStyle(csOwnerDrawFixed);
    SetDropDownCount(ChoiceCount());
}

void TZyBrushStylesCombo::SetShowBSClear(bool Value) {
    const TBrushStyle style = ItemIndex() < 0 ? bsSolid : GetBrushStyle();
    const bool hadSelection = ItemIndex() >= 0;
    FShowBSClear = Value;
    SetChoiceCount(ItemCount(Value));
    SetDropDownCount(ChoiceCount());
    ReloadItems();
    SetItemIndex(hadSelection ? BrushStyleToItem(style, Value) : -1);
    Invalidate();
}

void TZyBrushStylesCombo::SetFillColor(TColor Value) {
    FFillColor = Value;
    Invalidate();
}

void TZyBrushStylesCombo::SetFrameColor(TColor Value) {
    FFrameColor = Value;
    Invalidate();
}

void TZyBrushStylesCombo::DrawItem(int Index, TRect Rect, TOwnerDrawState) {
    DrawBrushStyleItem(Canvas(), Index, Rect, ItemHeight() / 8, FShowBSClear, FFillColor, FFrameColor);
}
