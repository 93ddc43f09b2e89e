// Push buttons ending modal runs and taking Esc and Enter from the focused control, and speed
// buttons working as groups.

#include "platform/widgets/buttons.h"

#include <gtest/gtest.h>

#include "tests/support/widget_fixture.h"

namespace {

// A focusable control that logs the key-downs it receives and says which dialog keys it wants.
class KeyTaker : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int Wants = 0;
    std::vector<Word> Keys;
    int GetDlgCode() const override { return Wants; }

protected:
    void KeyDown(Word& Key, TShiftState Shift) override {
        Keys.push_back(Key);
        TCustomControl::KeyDown(Key, Shift);
    }
};

class ButtonsTest : public WidgetTest {
protected:
    ButtonsTest() {
        Form->SetBounds(0, 0, 300, 100);
        for (TControl* c : std::vector<TControl*>{Taker, Ok, Cancel}) c->SetParent(Form.get());
        Taker->SetBounds(10, 10, 100, 20);
        Ok->SetBounds(10, 50, 75, 25);
        Ok->SetModalResult(mrOk);
        Ok->SetDefault(true);
        Cancel->SetBounds(100, 50, 75, 25);
        Cancel->SetModalResult(mrCancel);
        Cancel->SetCancel(true);
        Form->SetActiveControl(Taker);
    }
    KeyTaker* Taker = new KeyTaker(Form.get());
    TButton* Ok = new TButton(Form.get());
    TButton* Cancel = new TButton(Form.get());
};

TEST_F(ButtonsTest, ModalRunsEndThroughTheButtons) {
    struct Case {
        const char* name;
        std::function<void()> act;
        TModalResult expected;
    };
    const std::vector<Case> cases{
        {"OK clicked", [&] { SimulateClick(Form.get(), 20, 60); }, mrOk},
        {"Cancel clicked", [&] { SimulateClick(Form.get(), 110, 60); }, mrCancel},
        {"Esc", [] { SimulateKeyStroke(VK_ESCAPE); }, mrCancel},
        {"Enter", [] { SimulateKeyStroke(VK_RETURN); }, mrOk},
        {"Shift+Esc is no dialog key", [] { SimulateKeyStroke(VK_ESCAPE, {ssShift}); }, mrCancel},
    };
    for (const Case& c : cases) {
        DialogHookGuard hook([&](const DialogRequest& r) {
            EXPECT_EQ(r.Form, Form.get());
            c.act();
            return mrNone;  // the form's ModalResult decides
        });
        EXPECT_EQ(Form->ShowModal(), c.expected) << c.name;
    }
    // Shift+Esc reached the control instead; the others never did.
    EXPECT_EQ(Taker->Keys, std::vector<Word>{VK_ESCAPE});
}

TEST_F(ButtonsTest, AControlThatWantsAllKeysKeepsEscAndEnter) {
    ShowAndPaint();
    Taker->Wants = DLGC_WANTALLKEYS;
    SimulateKeyStroke(VK_ESCAPE);
    SimulateKeyStroke(VK_RETURN);
    EXPECT_EQ(Taker->Keys, (std::vector<Word>{VK_ESCAPE, VK_RETURN}));
    EXPECT_EQ(Form->ModalResult(), mrNone);
    Taker->Wants = 0;
    Cancel->SetEnabled(false);  // a disabled Cancel button takes nothing
    SimulateKeyStroke(VK_ESCAPE);
    EXPECT_EQ(Taker->Keys.size(), 3u);
}

TEST_F(WidgetTest, SpeedButtonsOfAGroupKeepOneDown) {
    auto* a = new TSpeedButton(Form.get());
    auto* b = new TSpeedButton(Form.get());
    auto* single = new TSpeedButton(Form.get());
    auto* other = new TSpeedButton(Form.get());
    int x = 0;
    for (TSpeedButton* s : {a, b, single, other}) {
        s->SetParent(Form.get());
        s->SetBounds(x, 0, 23, 22);
        x += 30;
    }
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    other->SetGroupIndex(2);
    other->SetDown(true);
    ShowAndPaint();
    int clicks = 0;
    struct Counter : TObject {
        int* n;
        void Clicked(TObject*) { ++*n; }
    } counter;
    counter.n = &clicks;
    b->OnClick = TNotifyEvent(&counter, &Counter::Clicked);
    SimulateClick(Form.get(), 5, 5);
    EXPECT_TRUE(a->Down());
    SimulateClick(Form.get(), 35, 5);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    SimulateClick(Form.get(), 35, 5);
    EXPECT_TRUE(b->Down());  // no AllowAllUp: stays down
    EXPECT_EQ(clicks, 2);
    b->SetAllowAllUp(true);
    SimulateClick(Form.get(), 35, 5);
    EXPECT_FALSE(b->Down());
    single->SetDown(true);  // without a group a button cannot stay down
    EXPECT_FALSE(single->Down());
    EXPECT_TRUE(other->Down());  // other groups are left alone
    a->SetDown(true);
    EXPECT_EQ(FocusedControl(), Form.get());  // speed buttons never take the focus
}

}  // namespace
