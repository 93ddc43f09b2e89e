/*
 * Implements the combo box. The closed box paints the selected item. The drop list is a popup form
 * holding a list box; it is built on first opening and refilled from Items, ItemIndex and the font
 * each time. The list box draws through ListDrawItem and reports clicks and keys to ListClick and
 * ListKey, which close the list and route a choice through Pick. Pick is the one path that sets
 * the index and fires OnClick and OnChange, whether the choice comes from the list or from Up and
 * Down in the closed box.
 */
#include "platform/widgets/combobox.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/widgets/arrowbutton.h"
#include "platform/widgets/hostimpl.h"
#include "platform/widgets/popupform.h"

namespace {

const TClassInfo* const customComboBoxClass = RegisterClass<TCustomComboBox, TCustomControl>([](auto& c) {
    c.Property("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight).Default(16);
    c.Property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount).Default(8);
    c.Event("OnDrawItem", &TCustomComboBox::OnDrawItem);
    c.Event("OnDropDown", &TCustomComboBox::OnDropDown);
    c.Event("OnChange", &TCustomComboBox::OnChange);
});
const TClassInfo* const comboBoxClass = RegisterClass<TComboBox, TCustomComboBox>();

}  // namespace

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TCustomControl(AOwner) {
    // Click events are removed from the style; Pick calls Click itself after a choice.
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque} - TControlStyle{csClickEvents});
    SetParentColor(false);
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 145, 22);
    FItems->OnChange = TNotifyEvent(this, &TCustomComboBox::ItemsChanged);
}

TCustomComboBox::~TCustomComboBox() { Destroying(); }

void TCustomComboBox::ItemsChanged(TObject*) {
    // Example: with five items and index 4, shrinking the list to three items clears the selection
    // to -1.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    Invalidate();
}

void TCustomComboBox::SetItemIndex(int Value) {
    if (Value < 0 || Value >= FItems->Count()) Value = -1;
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    Invalidate();
}

void TCustomComboBox::SetItemHeight(int Value) {
    // Zero or negative heights are ignored.
    if (Value <= 0 || Value == FItemHeight) return;
    FItemHeight = Value;
    Invalidate();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Invalidate();
}

void TCustomComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    if (FStyle == csOwnerDrawFixed && OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    Canvas()->FillRect(Rect);
    // The text is centred on the height of "W", clamped so it never starts above the rectangle's
    // top.
    Canvas()->TextOut(Rect.Left + 2, Rect.Top + std::max((Rect.Height() - Canvas()->TextHeight("W")) / 2, 0),
                      FItems->Strings(Index));
}

void TCustomComboBox::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(ClientRect());
    // Example: a 145 by 22 box has the edit area {1,1,127,21} and the drop button {127,1,144,21},
    // inside the one-pixel frame.
    const TRect edit{1, 1, Width() - 1 - ButtonWidth, Height() - 1};
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(edit);
    DrawArrowButton(canvas, {Width() - 1 - ButtonWidth, 1, Width() - 1, Height() - 1}, false);
    // With nothing selected, the edit area stays empty.
    if (FItemIndex < 0) return;
    TOwnerDrawState state{odComboBoxEdit};
    if (Focused()) state = state + TOwnerDrawState{odSelected, odFocused};
    PrepareItemColors(canvas, this, state);
    DrawItem(FItemIndex, edit, state);
}

bool TCustomComboBox::DroppedDown() const { return FDropList != nullptr && FDropList->Visible(); }

void TCustomComboBox::SetDroppedDown(bool Value) {
    if (Value == DroppedDown()) return;
    if (Value) {
        // OnDropDown fires before OpenList copies Items, so a handler can still fill them.
        DropDown();
        OpenList();
    } else {
        CloseList();
    }
}

void TCustomComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CreateDropList() {
    // The popup is owned by the combo and the list box by the popup; both are kept for later
    // openings.
    FDropList = new TPopupForm(this);
    FDropList->SetHideOnDeactivate(true);
    FListBox = new TListBox(FDropList);
    FListBox->SetParent(FDropList);
    FListBox->SetAlign(alClient);
    FListBox->SetStyle(lbOwnerDrawFixed);
    FListBox->OnDrawItem = TDrawItemEvent(this, &TCustomComboBox::ListDrawItem);
    FListBox->OnClick = TNotifyEvent(this, &TCustomComboBox::ListClick);
    FListBox->OnKeyDown = TKeyEvent(this, &TCustomComboBox::ListKey);
}

void TCustomComboBox::OpenList() {
    if (FDropList == nullptr) CreateDropList();
    FListBox->SetItemHeight(FItemHeight);
    FListBox->Items()->Assign(FItems.get());
    FListBox->SetItemIndex(FItemIndex);
    FListBox->SetFont(Font());
    // Example: twenty items with DropDownCount 8 give 8 rows, 8 * 16 = 128 pixels high. Three
    // items give 3 rows, and no items still give one row.
    const int rows = std::clamp(std::min(FDropDownCount, FItems->Count()), 1, std::max(FItems->Count(), 1));
    FDropList->SetBounds(0, 0, Width(), rows * FItemHeight);
    FDropList->SetActiveControl(FListBox);
    // The list goes below the box at its bottom-left corner in screen coordinates. The box's
    // screen top is passed as the edge to open above.
    FDropList->Popup(ClientToScreen({0, Height()}), ClientToScreen({0, 0}).Y);
}

void TCustomComboBox::CloseList() {
    if (FDropList != nullptr) FDropList->Hide();
}

// The list's items are drawn by the combo, with its canvas on the list's window meanwhile.
void TCustomComboBox::ListDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
    TCanvas* own = Canvas();
    TCanvas* list = FListBox->Canvas();
    // Surface, clip state, brush and font come from the list, so DrawItem and OnDrawItem paint on
    // the list's window with its colours. OnDrawItem still gets the combo as Sender.
    own->SetSurface(list->Surface());
    own->RestoreClipState(list->SaveClipState());
    own->Brush()->Assign(list->Brush());
    own->Font()->Assign(list->Font());
    try {
        DrawItem(Index, Rect, State);
    } catch (...) {
        // The canvas is bound back to the combo on both the normal and the exception path.
        WidgetHost::BindOutsidePaint(this);
        throw;
    }
    WidgetHost::BindOutsidePaint(this);
}

void TCustomComboBox::Pick(int Index) {
    // Taken before SetItemIndex changes the index. Example: picking the item already selected
    // fires OnClick only, not OnChange.
    const bool changed = Index != FItemIndex;
    SetItemIndex(Index);
    Click();
    if (changed) Change();
}

void TCustomComboBox::ListClick(TObject*) {
    // Read before closing; when the list has no selection, it closes without a pick.
    const int index = FListBox->ItemIndex();
    CloseList();
    if (index >= 0) Pick(index);
}

void TCustomComboBox::ListKey(TObject*, Word& Key, TShiftState) {
    if (Key == VK_ESCAPE) CloseList();
    // Enter acts as a click on the list's current item.
    if (Key == VK_RETURN) ListClick(FListBox);
}

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // A left press takes the focus when possible, then opens or closes the list.
        if (!Focused() && CanFocus()) SetFocus();
        SetDroppedDown(!DroppedDown());
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomComboBox::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // These keys open or close the list instead of stepping through the items.
    const bool drop = Key == VK_F1 + 3 || (Key == VK_DOWN && Shift.Contains(ssAlt));
    if (drop) {
        SetDroppedDown(!DroppedDown());
        return;
    }
    // On an empty list last is -1, so Down does nothing. With no selection, Down picks item 0, and
    // Up stops at item 0.
    const int last = FItems->Count() - 1;
    if (Key == VK_DOWN && FItemIndex < last) Pick(FItemIndex + 1);
    if (Key == VK_UP && FItemIndex > 0) Pick(FItemIndex - 1);
}
