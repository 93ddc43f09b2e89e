#pragma once
// List boxes and combo boxes whose items a subclass or a handler may draw itself.
//
// TCustomListBox shows Items in rows of ItemHeight pixels, in Columns columns when Columns > 0
// (filled top to bottom, each Width / Columns wide), and keeps one selected item, ItemIndex (-1 for
// none; an index outside the items clears the selection and raises nothing). A user selects with
// the left button or the arrow keys, which fires OnClick.
//
// Items are drawn one at a time by DrawItem. Before it, the canvas brush is prepared: solid, in
// clHighlight for the selected item and in Color otherwise, with the font colour to match. With
// the style lbOwnerDrawFixed DrawItem fires OnDrawItem (when set); with lbStandard, and without a
// handler, it fills the rectangle and writes the item's text.

#include <memory>

#include "platform/rtl/stringlist.h"
#include "platform/widgets/customcontrol.h"

enum TOwnerDrawStateItem { odSelected, odFocused, odComboBoxEdit };
using TOwnerDrawState = EnumSet<TOwnerDrawStateItem>;

class TWinControl;
using TDrawItemEvent = TDelegate<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed };

class TCustomListBox : public TCustomControl {
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(const TStrings* Value) { FItems->Assign(Value); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    int Columns() const { return FColumns; }
    void SetColumns(int Value);
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle Value);
    // The first visible row (single column).
    int TopIndex() const { return FTopIndex; }

    // The rectangle of item Index in client coordinates, and the item at a client point (-1: none).
    TRect ItemRect(int Index) const;
    int ItemAtPos(TPoint Pos) const;

    TDrawItemEvent OnDrawItem;

protected:
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    // The user picked item Index: select it and fire OnClick.
    virtual void Pick(int Index);

private:
    void ItemsChanged(TObject* Sender);
    int RowsPerColumn() const;
    void ScrollToSelection();

    std::unique_ptr<TStringList> FItems = std::make_unique<TStringList>();
    int FItemIndex = -1;
    int FItemHeight = 16;
    int FColumns = 0;
    int FTopIndex = 0;
    TListBoxStyle FStyle = lbStandard;
};

class TListBox : public TCustomListBox {
public:
    using TCustomListBox::TCustomListBox;
};

// Prepares the canvas brush and font for an item as the list controls do before DrawItem.
void PrepareItemColors(TCanvas* Canvas, const TControl* Control, TOwnerDrawState State);
