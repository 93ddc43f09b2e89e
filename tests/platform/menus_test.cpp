/*
 * Checks a popup menu attached to a control: a right mouse button released over the control first
 * raises OnContextPopup with the point relative to the control, then, unless the handler set
 * handled, shows the menu window at the mouse in screen coordinates. Clicking an enabled row runs
 * its OnClick and closes the menu, a disabled row does nothing, and Escape closes it. Freeing the
 * menu clears the control's PopupMenu.
 */
#include "platform/widgets/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/popupform.h"
#include "tests/support/widget_fixture.h"

namespace {

class MenuLog : public TObject {
public:
    // Logs the raw caption, so "&Copy" keeps its ampersand.
    void Clicked(TObject* s) { entries.push_back(static_cast<TMenuItem*>(s)->Caption()); }
    void Context(TObject*, TPoint p, bool& handled) {
        entries.push_back("context " + std::to_string(p.X) + "," + std::to_string(p.Y));
        // Setting handled to true keeps the menu from being shown.
        handled = handleIt;
    }
    bool handleIt = false;
    std::vector<std::string> entries;
};

class PopupMenuTest : public WidgetTest {
protected:
    PopupMenuTest() {
        for (const char* caption : {"&Copy", "Paste", "Grid"})
            Menu->Add(caption)->OnClick = TNotifyEvent(&Log, &MenuLog::Clicked);
        Menu->Items(1)->SetEnabled(false);
        Menu->Items(2)->SetChecked(true);
        Target->SetParent(Form.get());
        Target->SetBounds(20, 20, 100, 50);
        Target->SetPopupMenu(Menu);
        Target->OnContextPopup = TContextPopupEvent(&Log, &MenuLog::Context);
        // The form is moved off the screen origin so screen and form coordinates differ.
        Form->SetBounds(100, 100, 200, 100);
        ShowAndPaint();
    }
    // Clicks row Index of the shown menu.
    void ClickRow(int index) { SimulateClick(Menu->Window(), 30, 2 + index * TPopupMenu::ItemHeight + 5); }

    MenuLog Log;
    TPopupMenu* Menu = new TPopupMenu(Form.get());
    ProbeCustom* Target = new ProbeCustom(Form.get());
};

TEST_F(PopupMenuTest, ARightClickShowsTheMenuAtTheMouseAndAClickRunsTheItem) {
    SimulateMouseDown(Form.get(), mbRight, {}, 30, 40);
    SimulateMouseUp(Form.get(), mbRight, {}, 30, 40);
    ASSERT_NE(Menu->Window(), nullptr);
    EXPECT_TRUE(Menu->Window()->Visible());
    EXPECT_EQ(Menu->Window()->Left(), 130);
    // Screen position is the form's (100, 100) plus the click at (30, 40).
    EXPECT_EQ(Menu->Window()->Top(), 140);
    EXPECT_EQ(Menu->PopupComponent(), Target);
    ClickRow(1);  // disabled: nothing, the menu stays
    EXPECT_TRUE(Menu->Window()->Visible());
    ClickRow(0);
    EXPECT_FALSE(Menu->Window()->Visible());
    // The context point (10, 20) is the click (30, 40) less the target's position (20, 20).
    EXPECT_EQ(Log.entries, (std::vector<std::string>{"context 10,20", "&Copy"}));
}

TEST_F(PopupMenuTest, AHandledContextPopupShowsNothingAndEscCloses) {
    Log.handleIt = true;
    SimulateMouseDown(Form.get(), mbRight, {}, 30, 40);
    SimulateMouseUp(Form.get(), mbRight, {}, 30, 40);
    // A handled context popup never creates the menu's window.
    EXPECT_EQ(Menu->Window(), nullptr);
    Menu->Popup(10, 10);
    SimulateKeyStroke(VK_ESCAPE);
    EXPECT_FALSE(Menu->Window()->Visible());
}

TEST_F(PopupMenuTest, AFreedMenuIsForgottenByItsControl) {
    Menu->Free();
    EXPECT_EQ(Target->PopupMenu(), nullptr);
    SimulateMouseDown(Form.get(), mbRight, {}, 30, 40);
    SimulateMouseUp(Form.get(), mbRight, {}, 30, 40);
    // The right click still reaches OnContextPopup, but no menu follows.
    EXPECT_EQ(Log.entries.size(), 1u);
}

}  // namespace
