// Actions: shortcuts before the focused control, updates on idle and on demand, and tool buttons
// that show an action's state and run it.

#include "platform/widgets/actions.h"

#include <gtest/gtest.h>

#include "platform/widgets/imagelist.h"
#include "platform/widgets/toolbar.h"
#include "tests/support/widget_fixture.h"

namespace {

// Counts each execute, update and key-down it receives; Updated also copies CheckOnUpdate into the
// sender's Checked, so it must only be wired to a TAction's OnUpdate.
class Log : public TObject {
public:
    void Executed(TObject*) { ++Executions; }
    void Updated(TObject* Sender) {
        ++Updates;
        static_cast<TAction*>(Sender)->SetChecked(CheckOnUpdate);
    }
    void KeyDown(TObject*, Word& Key, TShiftState) { Keys.push_back(Key); }
    int Executions = 0;
    int Updates = 0;
    bool CheckOnUpdate = false;
    std::vector<Word> Keys;
};

class ActionsTest : public WidgetTest {
protected:
    // Links the action to the list with the Ctrl+B shortcut and both handlers, and makes Focus the
    // active control so that keys the shortcut does not take reach Focus's OnKeyDown.
    ActionsTest() {
        Action->SetActionList(List);
        Action->SetShortCut(ShortCut('B', {ssCtrl}));
        Action->OnExecute = TNotifyEvent(&log, &Log::Executed);
        Action->OnUpdate = TNotifyEvent(&log, &Log::Updated);
        Focus->SetParent(Form.get());
        Focus->SetBounds(0, 40, 50, 20);
        Focus->OnKeyDown = TKeyEvent(&log, &Log::KeyDown);
        Form->SetActiveControl(Focus);
    }
    Log log;
    TActionList* List = new TActionList(Form.get());
    TAction* Action = new TAction(Form.get());
    ProbeCustom* Focus = new ProbeCustom(Form.get());
};

TEST_F(ActionsTest, AShortcutRunsTheActionBeforeTheFocusedControl) {
    ShowAndPaint();
    // Ctrl+B is taken by the action before Focus sees the key-down, and the action is updated once
    // just before it runs.
    SimulateKeyStroke('B', {ssCtrl});
    EXPECT_EQ(log.Executions, 1);
    EXPECT_EQ(log.Updates, 1);                 // brought up to date first
    EXPECT_EQ(log.Keys, std::vector<Word>{});  // the key-up only
    // Ctrl+Shift+B and plain B do not match Ctrl+B, and a disabled action takes no shortcut, so
    // these three strokes reach Focus and give the three 'B' key-downs checked at the end.
    SimulateKeyStroke('B', {ssCtrl, ssShift});
    SimulateKeyStroke('B');
    EXPECT_EQ(log.Executions, 1);
    Action->SetEnabled(false);
    SimulateKeyStroke('B', {ssCtrl});
    EXPECT_EQ(log.Executions, 1);
    EXPECT_EQ(log.Keys, (std::vector<Word>{'B', 'B', 'B'}));
}

TEST_F(ActionsTest, UpdatesRunOnIdleAndOnDemandForVisibleForms) {
    UpdateActions();
    EXPECT_EQ(log.Updates, 0);  // the form is hidden
    ShowAndPaint();
    UpdateActions();
    EXPECT_EQ(log.Updates, 1);
    Application()->HandleMessage();  // nothing queued: the loop is idle
    EXPECT_EQ(log.Updates, 2);
}

TEST_F(ActionsTest, AToolButtonShowsAndRunsItsAction) {
    auto* bar = new TToolBar(Form.get());
    bar->SetParent(Form.get());
    bar->SetEdgeBorders({});
    auto* images = new TImageList(Form.get());
    TBitmap red(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 16, 16});
    images->Add(&red);
    bar->SetImages(images);
    auto* first = new TToolButton(Form.get());
    auto* separator = new TToolButton(Form.get());
    auto* second = new TToolButton(Form.get());
    separator->SetStyle(tbsSeparator);
    for (TToolButton* b : {first, separator, second}) b->SetParent(bar);
    // With no edge borders the second button starts right after the first button and the
    // separator, at 23 + 8 = 31 pixels.
    EXPECT_EQ(second->Left(), 23 + 8);
    Action->SetHint("Bold");
    Action->SetImageIndex(0);
    second->SetAction(Action);
    EXPECT_EQ(second->Hint(), "Bold");
    ShowAndPaint();
    // Eleven pixels into the button is expected to fall on image 0, the red 16x16 bitmap, which
    // the action's ImageIndex passed on to the button.
    EXPECT_EQ(Form->PixelAt(second->Left() + 11, second->Top() + 11), clRed);
    log.CheckOnUpdate = true;
    // Updated now sets Checked, and the linked button shows that as Down.
    UpdateActions();
    EXPECT_TRUE(second->Down());
    SimulateClick(Form.get(), second->Left() + 5, second->Top() + 5);
    EXPECT_EQ(log.Executions, 1);
    EXPECT_EQ(FocusedControl(), Focus);  // tool buttons never take the focus
    Action->SetEnabled(false);
    EXPECT_FALSE(second->Enabled());
    // Deleting the action unlinks it from the button, so the final click has no action to run.
    delete Action;
    Action = nullptr;
    EXPECT_EQ(second->Action(), nullptr);
    SimulateClick(Form.get(), second->Left() + 5, second->Top() + 5);
}

}  // namespace
