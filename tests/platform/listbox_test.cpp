// Owner-drawn list and combo boxes: selection by mouse and keys, item geometry, drawing state, and
// the drop-down list as a popup window.

#include "platform/widgets/listbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/screen.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/popupform.h"
#include "tests/support/widget_fixture.h"

namespace {

// Records every item drawn, with its rectangle and whether it was selected and the brush was
// prepared for that.
class DrawLog : public TObject {
public:
    // The brush colour read at call time shows whether the control set up the highlight before
    // calling the handler; entries look like "5sh@0,48" for item 5, selected, highlighted, drawn
    // at (0, 48).
    void Draw(TWinControl* c, int index, TRect r, TOwnerDrawState state) {
        TCanvas* canvas = static_cast<TCustomControl*>(c)->Canvas();
        const bool highlighted = canvas->Brush()->Color() == clHighlight;
        entries.push_back(std::to_string(index) + (state.Contains(odSelected) ? "s" : "") + (highlighted ? "h" : "") +
                          "@" + std::to_string(r.Left) + "," + std::to_string(r.Top));
    }
    std::vector<std::string> entries;
};

class ListBoxTest : public WidgetTest {
protected:
    ListBoxTest() {
        List->SetParent(Form.get());
        // The tests assume 16-pixel rows, so 64 pixels hold exactly four rows.
        List->SetBounds(0, 0, 120, 64);
        for (const char* s : {"a", "b", "c", "d", "e", "f"}) List->Items()->Add(s);
        List->SetStyle(lbOwnerDrawFixed);
        List->OnDrawItem = TDrawItemEvent(&Log, &DrawLog::Draw);
        ShowAndPaint();
    }
    DrawLog Log;
    TListBox* List = new TListBox(Form.get());
};

TEST_F(ListBoxTest, ItemIndexOutOfRangeClearsTheSelection) {
    for (int index : {2, 6, 3, -5, 5, 100}) {
        List->SetItemIndex(index);
        // Only 0 through 5 are valid for six items; 6, -5 and 100 all leave no selection.
        EXPECT_EQ(List->ItemIndex(), index >= 0 && index < 6 ? index : -1) << index;
    }
    List->SetItemIndex(5);
    // Deleting the selected item clears the selection.
    List->Items()->Delete(5);
    EXPECT_EQ(List->ItemIndex(), -1);
}

TEST_F(ListBoxTest, ClicksAndKeysSelectAndTheSelectedItemIsDrawnHighlighted) {
    // y = 21 lies in the second 16-pixel row (16 to 31), so item 1 is picked.
    SimulateClick(Form.get(), 10, 16 + 5);
    EXPECT_EQ(List->ItemIndex(), 1);
    SimulateKeyStroke(VK_DOWN);
    SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(List->ItemIndex(), 3);
    EXPECT_EQ(List->TopIndex(), 0);  // four rows fit
    SimulateKeyStroke(VK_END);
    // End selects item 5, and with four visible rows the first shown row must be 6 - 4 = 2.
    EXPECT_EQ(List->TopIndex(), 2);
    Log.entries.clear();
    Application()->ProcessMessages();
    // Rows 2 to 5 are drawn at tops 0, 16, 32 and 48; only the selected row is marked and
    // highlighted.
    EXPECT_EQ(Log.entries, (std::vector<std::string>{"2@0,0", "3@0,16", "4@0,32", "5sh@0,48"}));
}

TEST_F(ListBoxTest, ColumnsFlowTopToBottom) {
    List->SetColumns(3);
    // Three columns over 120 pixels are 40 wide; with four rows per column items 0 to 3 fill
    // column 0 and item 4 starts column 1 at the top.
    EXPECT_EQ(List->ItemRect(4), (TRect{40, 0, 80, 16}));
    EXPECT_EQ(List->ItemAtPos({85, 20}), -1);  // column 3 row 2 would be item 9
    // Column 1, row 1 is 4 + 1 = 5.
    EXPECT_EQ(List->ItemAtPos({45, 20}), 5);
    List->SetItemIndex(0);
    List->SetFocus();
    // Right moves one column, that is four rows on: 0 becomes 4.
    SimulateKeyStroke(VK_RIGHT);
    EXPECT_EQ(List->ItemIndex(), 4);
}

class ComboBoxTest : public WidgetTest {
protected:
    ComboBoxTest() {
        Combo->SetParent(Form.get());
        Combo->SetBounds(10, 10, 100, 22);
        for (const char* s : {"red", "green", "blue"}) Combo->Items()->Add(s);
        Combo->SetStyle(csOwnerDrawFixed);
        Combo->OnDrawItem = TDrawItemEvent(&Log, &DrawLog::Draw);
        Combo->OnDropDown = TNotifyEvent(&Events, &Counter::DroppedDown);
        Combo->OnChange = TNotifyEvent(&Events, &Counter::Changed);
        ShowAndPaint();
    }
    class Counter : public TObject {
    public:
        void DroppedDown(TObject*) { ++drops; }
        void Changed(TObject*) { ++changes; }
        int drops = 0;
        int changes = 0;
    } Events;
    DrawLog Log;
    TComboBox* Combo = new TComboBox(Form.get());
};

TEST_F(ComboBoxTest, AClickDropsTheListBelowAndAPickClosesIt) {
    Form->SetLeft(50);
    Form->SetTop(40);
    SimulateClick(Form.get(), 20, 15);
    ASSERT_TRUE(Combo->DroppedDown());
    EXPECT_EQ(Events.drops, 1);
    TPopupForm* list = Combo->DropList();
    // The list's left is 50 + 10 = 60 and its top is the combo's bottom, 40 + 10 + 22 = 72; it is
    // as wide as the combo and three 16-pixel rows tall.
    EXPECT_EQ(list->BoundsRect(), (TRect{60, 72, 160, 72 + 3 * 16}));
    Application()->ProcessMessages();
    EXPECT_EQ(Log.entries.size(), 3u);  // the items are drawn by the combo, on the list's window
    // y = 35 falls in row 2, "blue".
    SimulateClick(list, 5, 16 * 2 + 3);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Events.changes, 1);
    Combo->SetDroppedDown(true);
    SimulateKeyStroke(VK_ESCAPE);
    EXPECT_FALSE(Combo->DroppedDown());
    // Escape closes the list without changing the selection.
    EXPECT_EQ(Combo->ItemIndex(), 2);
}

TEST_F(ComboBoxTest, TheListOpensAboveNearTheScreenBottomAndKeepsOnTheScreen) {
    // The form is placed so the combo runs past the screen's right edge and sits close to its
    // bottom.
    Form->SetBounds(Screen().Width() - 60, Screen().Height() - 40, 200, 100);
    Combo->SetDroppedDown(true);
    const TRect r = Combo->DropList()->BoundsRect();
    EXPECT_EQ(r.Right, Screen().Width());
    // No room below, so the list's bottom meets the combo's top in screen coordinates, and it is
    // pushed left to end at the screen's right edge.
    EXPECT_EQ(r.Bottom, Combo->ClientToScreen({0, 0}).Y);
}

TEST_F(ComboBoxTest, TheClosedBoxDrawsTheSelectedItemAndArrowsChangeIt) {
    Combo->SetItemIndex(0);
    Combo->SetFocus();
    Log.entries.clear();
    Application()->ProcessMessages();
    // The closed, focused box draws only its selected item, selected and highlighted, one pixel
    // inside its frame.
    EXPECT_EQ(Log.entries, (std::vector<std::string>{"0sh@1,1"}));
    SimulateKeyStroke(VK_DOWN);
    EXPECT_EQ(Combo->ItemIndex(), 1);
    SimulateKeyStroke(VK_UP);
    SimulateKeyStroke(VK_UP);
    EXPECT_EQ(Combo->ItemIndex(), 0);
    // The second Up at item 0 changes nothing, so only the Down and the first Up raised OnChange.
    EXPECT_EQ(Events.changes, 2);
    Combo->SetItemIndex(7);
    // An out-of-range index clears the selection rather than clamping.
    EXPECT_EQ(Combo->ItemIndex(), -1);
}

}  // namespace
