/*
 * Registers the list box classes and implements a list that lays out its items in one scrolling
 * column or in fixed columns. ItemRect and ItemAtPos are inverse mappings between item indexes and
 * client pixels, and both depend on RowsPerColumn. Paint walks the items, prepares the colours and
 * hands each one to DrawItem. Mouse and key input both end in Pick, which sets ItemIndex
 * (scrolling it into view) and then fires Click.
 */
#include "platform/widgets/listbox.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"

namespace {

const TClassInfo* const customListBoxClass = RegisterClass<TCustomListBox, TCustomControl>([](auto& c) {
    c.Property("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight).Default(16);
    c.Property("Columns", &TCustomListBox::Columns, &TCustomListBox::SetColumns).Default(0);
    c.Event("OnDrawItem", &TCustomListBox::OnDrawItem);
});
const TClassInfo* const listBoxClass = RegisterClass<TListBox, TCustomListBox>();

}  // namespace

// Only odSelected changes the colours; odFocused is left to DrawItem or the handler.
void PrepareItemColors(TCanvas* Canvas, const TControl* Control, TOwnerDrawState State) {
    const bool selected = State.Contains(odSelected);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(selected ? clHighlight : Control->Color());
    Canvas->Font()->Assign(Control->Font());
    if (selected) Canvas->Font()->SetColor(clHighlightText);
}

TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomControl(AOwner) {
    // csClickEvents is removed. The list fires Click itself from Pick, once the selection is set.
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque} - TControlStyle{csClickEvents});
    SetParentColor(false);
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
    // Every change to Items reaches ItemsChanged, which keeps ItemIndex inside the list.
    FItems->OnChange = TNotifyEvent(this, &TCustomListBox::ItemsChanged);
}

TCustomListBox::~TCustomListBox() { Destroying(); }

void TCustomListBox::ItemsChanged(TObject*) {
    // Shrinking the list below the selected item clears the selection; FTopIndex is left as it is.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    Invalidate();
}

void TCustomListBox::SetItemIndex(int Value) {
    // Any index outside the items, -1 included, becomes -1 and clears the selection without
    // raising.
    if (Value < 0 || Value >= FItems->Count()) Value = -1;
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    // The scroll comes before the repaint, so the repaint starts at the new top row.
    ScrollToSelection();
    Invalidate();
}

void TCustomListBox::SetItemHeight(int Value) {
    if (Value <= 0 || Value == FItemHeight) return;
    FItemHeight = Value;
    Invalidate();
}

void TCustomListBox::SetColumns(int Value) {
    Value = std::max(Value, 0);
    if (Value == FColumns) return;
    FColumns = Value;
    // In column layout ItemRect ignores FTopIndex and lays out from item 0, so the scroll position
    // is reset.
    FTopIndex = 0;
    Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Invalidate();
}

// At least one row, even when the client area is shorter than one item. For example, 96 pixels
// with ItemHeight 16 gives 6 rows.
int TCustomListBox::RowsPerColumn() const { return std::max(ClientHeight() / FItemHeight, 1); }

TRect TCustomListBox::ItemRect(int Index) const {
    const int rows = RowsPerColumn();
    if (FColumns > 0) {
        const int width = ClientWidth() / FColumns;
        const int column = Index / rows;
        const int row = Index % rows;
        // With rows 6, ClientWidth 120 and 2 columns (60 wide each), item 8 is in column 1, row 2,
        // giving {60, 32, 120, 48}.
        return {column * width, row * FItemHeight, (column + 1) * width, (row + 1) * FItemHeight};
    }
    // A single column is relative to the top row, so items above FTopIndex get negative rows.
    const int row = Index - FTopIndex;
    return {0, row * FItemHeight, ClientWidth(), (row + 1) * FItemHeight};
}

int TCustomListBox::ItemAtPos(TPoint Pos) const {
    if (!PtInRect(ClientRect(), Pos)) return -1;
    const int row = Pos.Y / FItemHeight;
    int index = FTopIndex + row;
    if (FColumns > 0) {
        // Pixels below the last full row belong to no item.
        if (row >= RowsPerColumn()) return -1;
        // X picks the column and Y the row. With columns 60 wide and 6 rows, the point (70, 40)
        // gives column 1, row 2, which is index 8.
        index = Pos.X / (ClientWidth() / FColumns) * RowsPerColumn() + row;
    }
    return index < FItems->Count() ? index : -1;
}

void TCustomListBox::ScrollToSelection() {
    // Only single-column lists scroll, and the top moves the least needed to show the selection:
    // with 6 rows, top 0 and selection 9, the top becomes 4.
    if (FColumns > 0 || FItemIndex < 0) return;
    const int rows = RowsPerColumn();
    if (FItemIndex < FTopIndex) FTopIndex = FItemIndex;
    if (FItemIndex >= FTopIndex + rows) FTopIndex = FItemIndex - rows + 1;
}

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    // Without a handler, an owner-draw list falls back to standard drawing, so its text still
    // shows.
    if (FStyle == lbOwnerDrawFixed && OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    // The brush and font come from PrepareItemColors, called just before in Paint.
    Canvas()->FillRect(Rect);
    Canvas()->TextOut(Rect.Left + 2, Rect.Top, FItems->Strings(Index));
}

void TCustomListBox::Paint() {
    // Column layout always starts at item 0, and a single column starts at the top row.
    for (int i = FColumns > 0 ? 0 : FTopIndex; i < FItems->Count(); ++i) {
        const TRect r = ItemRect(i);
        // Items lying wholly below or right of the client area are skipped.
        if (r.Top >= ClientHeight() || r.Left >= ClientWidth()) continue;
        TOwnerDrawState state;
        if (i == FItemIndex) state.Include(odSelected);
        // odFocused marks the selected item only while the list has the focus.
        if (i == FItemIndex && Focused()) state.Include(odFocused);
        PrepareItemColors(Canvas(), this, state);
        DrawItem(i, r, state);
    }
}

void TCustomListBox::Pick(int Index) {
    SetItemIndex(Index);
    Click();
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // The list takes the focus before picking, so it receives the arrow keys after the click.
        if (!Focused() && CanFocus()) SetFocus();
        const int index = ItemAtPos({X, Y});
        if (index >= 0) Pick(index);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::KeyDown(Word& Key, TShiftState Shift) {
    // The base handler runs first. If it leaves Key at 0 (swallowed), the switch's default case
    // returns without moving.
    TCustomControl::KeyDown(Key, Shift);
    const int last = FItems->Count() - 1;
    if (last < 0) return;
    // A horizontal step skips a whole column in column layout; in a single column, Left and Right
    // leave the selection alone.
    const int column = FColumns > 0 ? RowsPerColumn() : 0;
    int next = FItemIndex;
    switch (Key) {
        // With no selection (-1), both Up and Down select item 0.
        case VK_UP: next = std::max(FItemIndex - 1, 0); break;
        case VK_DOWN: next = std::min(FItemIndex + 1, last); break;
        case VK_LEFT: next = column > 0 ? std::max(FItemIndex - column, 0) : next; break;
        case VK_RIGHT: next = column > 0 ? std::min(FItemIndex + column, last) : next; break;
        case VK_HOME: next = 0; break;
        case VK_END: next = last; break;
        default: return;
    }
    // Pick and OnClick happen only when the selection moves, so End on the last item does nothing.
    if (next != FItemIndex) Pick(next);
}
