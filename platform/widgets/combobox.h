#pragma once
// TCustomComboBox: a closed box showing the selected item with a drop button at its right edge, and
// a drop-down list that opens as a popup window below it (above it near the screen bottom), at
// most DropDownCount rows high. Items, ItemIndex, ItemHeight, Style, DrawItem and OnDrawItem work
// as in the list box; the closed box draws the selected item with odComboBoxEdit in its state.
//
// Opening runs DropDown (which fires OnDropDown), then OpenList; a subclass that shows a window of
// its own replaces OpenList. Items drawn for the open list are drawn with the combo's own Canvas,
// bound to the list's window for the time of the call. A pick in the list (a click, or Enter)
// selects the item, closes the list and fires OnClick and OnChange; Esc closes it unchanged.

#include <memory>

#include "platform/widgets/listbox.h"

class TPopupForm;

enum TComboBoxStyle { csDropDownList, csOwnerDrawFixed };

class TCustomComboBox : public TCustomControl {
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(const TStrings* Value) { FItems->Assign(Value); }
    int ItemIndex() const { return FItemIndex; }
    // An index outside the items clears the selection.
    void SetItemIndex(int Value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) { FDropDownCount = Value; }
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);

    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    // The open list's window and list box; nullptr before the list was first opened.
    TPopupForm* DropList() const { return FDropList; }
    TListBox* DropListBox() const { return FListBox; }

    TDrawItemEvent OnDrawItem;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnChange;

protected:
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    virtual void DropDown();
    virtual void OpenList();
    virtual void CloseList();
    virtual void Change();
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    // The width of the drop button at the right edge.
    static constexpr int ButtonWidth = 17;

private:
    void Pick(int Index);
    void ItemsChanged(TObject* Sender);
    void ListDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
    void ListClick(TObject* Sender);
    void ListKey(TObject* Sender, Word& Key, TShiftState Shift);
    void CreateDropList();

    std::unique_ptr<TStringList> FItems = std::make_unique<TStringList>();
    int FItemIndex = -1;
    int FItemHeight = 16;
    int FDropDownCount = 8;
    TComboBoxStyle FStyle = csDropDownList;
    TPopupForm* FDropList = nullptr;
    TListBox* FListBox = nullptr;
};

class TComboBox : public TCustomComboBox {
public:
    using TCustomComboBox::TCustomComboBox;
};
