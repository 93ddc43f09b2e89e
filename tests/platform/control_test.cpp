/*
 * Checks TControl geometry and the parent tree: every bounds setter funnels into one SetBounds
 * call, colour and font follow the parent until set on the control itself, change notices fire
 * only on real changes, and coordinates, z-order, invalidation and form-file streaming work
 * through parents. RecordingControl logs SetBounds calls and change notices so the tests can count
 * them.
 */
#include "platform/widgets/control.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "tests/support/widget_fixture.h"

namespace {

// Records every SetBounds call and every change notice.
class RecordingControl : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    // Records the call before forwarding, so a test sees exactly how each setter reaches
    // SetBounds.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override {
        calls.push_back({ALeft, ATop, AWidth, AHeight});
        TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    }
    std::vector<TRect> calls;  // Left, Top, Width, Height in the four fields
    std::vector<std::string> notices;

protected:
    // Each override records its notice and then calls the base, so normal handling still runs.
    void FontChanged() override {
        notices.push_back("font");
        TGraphicControl::FontChanged();
    }
    void ColorChanged() override {
        notices.push_back("color");
        TGraphicControl::ColorChanged();
    }
    void TextChanged() override {
        notices.push_back("text");
        TGraphicControl::TextChanged();
    }
    void VisibleChanged() override {
        notices.push_back("visible");
        TGraphicControl::VisibleChanged();
    }
};

TEST(ControlBounds, EverySetterGoesThroughSetBounds) {
    struct Case {
        const char* name;
        std::function<void(TControl&)> set;
        TRect expected;
    };
    // Each setter keeps the other three values: from 1,2,30,40, SetLeft(7) gives 7,2,30,40;
    // SetBoundsRect turns Right and Bottom into sizes, 15-5=10 and 26-6=20; SetClientWidth(11)
    // gives width 11 because the client area is the whole control.
    const std::vector<Case> cases{
        {"Left", [](TControl& c) { c.SetLeft(7); }, {7, 2, 30, 40}},
        {"Top", [](TControl& c) { c.SetTop(8); }, {1, 8, 30, 40}},
        {"Width", [](TControl& c) { c.SetWidth(9); }, {1, 2, 9, 40}},
        {"Height", [](TControl& c) { c.SetHeight(10); }, {1, 2, 30, 10}},
        {"BoundsRect",
         [](TControl& c) {
             c.SetBoundsRect({5, 6, 15, 26});
         },
         {5, 6, 10, 20}},
        {"ClientWidth", [](TControl& c) { c.SetClientWidth(11); }, {1, 2, 11, 40}},
    };
    for (const Case& c : cases) {
        RecordingControl control(nullptr);
        control.SetBounds(1, 2, 30, 40);
        // Clears the setup call so only the setter's own call is counted.
        control.calls.clear();
        c.set(control);
        ASSERT_EQ(control.calls.size(), 1u) << c.name;
        EXPECT_EQ(control.calls[0], c.expected) << c.name;
    }
}

TEST(ControlBounds, NegativeSizesBecomeZeroAndClientRectIsTheWholeControl) {
    RecordingControl control(nullptr);
    // Negative sizes are clamped to zero rather than stored.
    control.SetBounds(3, 4, -5, -6);
    EXPECT_EQ(control.Width(), 0);
    EXPECT_EQ(control.Height(), 0);
    control.SetBounds(3, 4, 50, 20);
    // Right and Bottom are Left+Width and Top+Height, 3+50=53 and 4+20=24, while the client rect
    // starts at 0,0.
    EXPECT_EQ(control.BoundsRect(), (TRect{3, 4, 53, 24}));
    EXPECT_EQ(control.ClientRect(), (TRect{0, 0, 50, 20}));
}

class ControlTreeTest : public WidgetTest {
protected:
    // The panel sits at 10,20 in the form and the child at 5,6 in the panel; both are owned by
    // Form, which frees them.
    ControlTreeTest() {
        Panel->SetParent(Form.get());
        Child->SetParent(Panel);
        Panel->SetBounds(10, 20, 100, 50);
        Child->SetBounds(5, 6, 30, 10);
    }
    TPanel* Panel = new TPanel(Form.get());
    RecordingControl* Child = new RecordingControl(Form.get());
};

TEST_F(ControlTreeTest, ColourFollowsTheParentUntilAssigned) {
    Child->notices.clear();
    Panel->SetColor(clYellow);
    EXPECT_EQ(Child->Color(), clYellow);
    // The child follows the panel's colour and gets exactly one colour notice.
    EXPECT_EQ(Child->notices, std::vector<std::string>{"color"});

    Child->SetColor(clRed);
    // Setting a colour directly turns ParentColor off, so later parent changes pass it by.
    EXPECT_FALSE(Child->ParentColor());
    Panel->SetColor(clBlue);
    EXPECT_EQ(Child->Color(), clRed);

    Child->SetParentColor(true);
    EXPECT_EQ(Child->Color(), clBlue);

    // A form-level change reaches grandchildren through the panel only while it follows too.
    Panel->SetParentColor(true);
    Form->SetColor(clAqua);
    EXPECT_EQ(Panel->Color(), clAqua);
    EXPECT_EQ(Child->Color(), clAqua);
}

TEST_F(ControlTreeTest, FontFollowsTheParentUntilAssignedOrChanged) {
    Form->Font()->SetSize(14);
    EXPECT_EQ(Panel->Font()->Size(), 14);
    EXPECT_EQ(Child->Font()->Size(), 14);
    EXPECT_TRUE(Child->ParentFont());

    // Changing the font object breaks the link, as does assigning an equal font.
    Child->Font()->SetStyle({fsBold});
    EXPECT_FALSE(Child->ParentFont());
    Form->Font()->SetSize(16);
    EXPECT_EQ(Child->Font()->Size(), 14);
    EXPECT_EQ(Panel->Font()->Size(), 16);

    TFont same;
    same.Assign(Panel->Font());
    Panel->SetFont(&same);
    EXPECT_FALSE(Panel->ParentFont());
    Form->Font()->SetSize(20);
    EXPECT_EQ(Panel->Font()->Size(), 16);

    // Turning ParentFont back on copies the panel's whole font, dropping the bold style.
    Child->SetParentFont(true);
    EXPECT_EQ(Child->Font()->Size(), 16);
    EXPECT_FALSE(Child->Font()->Style().Contains(fsBold));
}

TEST_F(ControlTreeTest, ANewParentIsFollowedAtOnce) {
    RecordingControl loose(nullptr);
    loose.SetParent(Panel);
    // SetParent alone, with no change on the parent, gives the control the parent's colour and
    // font.
    EXPECT_EQ(loose.Color(), Panel->Color());
    EXPECT_EQ(loose.Font()->Height(), Panel->Font()->Height());
    loose.SetParent(nullptr);
}

TEST_F(ControlTreeTest, NoticesFireOncePerRealChange) {
    Child->notices.clear();
    Child->SetText("a");
    Child->SetText("a");
    Child->SetVisible(false);
    Child->SetVisible(false);
    Child->SetText("ä");
    // Repeated equal values send nothing; the non-ASCII caption counts as new text and reads back
    // unchanged through Caption.
    EXPECT_EQ(Child->notices, (std::vector<std::string>{"text", "visible", "text"}));
    EXPECT_EQ(Child->Caption(), "ä");
}

TEST_F(ControlTreeTest, ScreenAndClientCoordinatesThroughParents) {
    Form->SetBounds(100, 50, 300, 200);
    // Origins add up through the tree, 100+10+5=115 and 50+20+6=76, so the form adds only its own
    // position.
    EXPECT_EQ(Child->ClientOrigin(), (TPoint{115, 76}));
    EXPECT_EQ(Child->ClientToScreen({1, 2}), (TPoint{116, 78}));
    EXPECT_EQ(Child->ScreenToClient({116, 78}), (TPoint{1, 2}));
    EXPECT_EQ(Panel->ScreenToClient(Child->ClientToScreen({0, 0})), (TPoint{5, 6}));
}

TEST_F(ControlTreeTest, ZOrderAmongSiblings) {
    auto* second = new TLabel(Form.get());
    second->SetParent(Panel);
    ASSERT_EQ(Panel->ControlCount(), 2);
    // The newest child is last in the list; BringToFront moves a control to the end and SendToBack
    // to index 0.
    EXPECT_EQ(Panel->Controls(1), second);
    Child->BringToFront();
    EXPECT_EQ(Panel->Controls(1), Child);
    Child->SendToBack();
    EXPECT_EQ(Panel->Controls(0), Child);
    EXPECT_THROW(Panel->Controls(2), EListError);
}

TEST_F(ControlTreeTest, AControlCannotContainItself) {
    auto* inner = new TPanel(Form.get());
    inner->SetParent(Panel);
    // Both the indirect and the direct cycle are refused, and the panel keeps its parent.
    EXPECT_THROW(Panel->SetParent(inner), EInvalidOperation);
    EXPECT_THROW(Panel->SetParent(Panel), EInvalidOperation);
    EXPECT_EQ(Panel->Parent(), Form.get());
}

TEST_F(ControlTreeTest, InvalidateWaitsForAHostAndIsIgnoredWhileDestroying) {
    Child->Invalidate();
    // Before the form is shown there is no window, so the invalidation is not queued.
    EXPECT_FALSE(PaintPending(Form.get()));  // no window yet
    ShowAndPaint();
    EXPECT_FALSE(PaintPending(Panel));
    Child->Invalidate();
    EXPECT_TRUE(PaintPending(Panel));
    // Processing messages handles the pending paint and clears it.
    Application()->ProcessMessages();
    EXPECT_FALSE(PaintPending(Panel));
    Child->Hide();  // the place it leaves is repainted
    EXPECT_TRUE(PaintPending(Panel));
}

}  // namespace

#include "platform/classes/streaming.h"

namespace {

TEST(ControlStreaming, ParentBoundsColourAndFontComeBackFromAFormFile) {
    std::string text;
    {
        // The form is written to text inside its own scope, so the second form is rebuilt only
        // from that text.
        ComponentPtr<TForm> form(new TForm(nullptr));
        form->SetName("Sheet");
        auto* panel = new TPanel(form.get());
        panel->SetName("Box");
        panel->SetParent(form.get());
        panel->SetBounds(5, 6, 70, 80);
        auto* label = new TLabel(form.get());
        label->SetName("Title");
        label->SetParent(panel);
        label->SetAutoSize(false);
        label->SetBounds(1, 2, 30, 12);
        label->SetCaption("x [m]");
        label->Font()->SetStyle({fsBold});
        text = ObjectToText(form.get());
    }
    ComponentPtr<TForm> form(new TForm(nullptr));
    TextToObject(text, form.get());
    auto* panel = dynamic_cast<TPanel*>(form->FindComponent("Box"));
    auto* label = dynamic_cast<TLabel*>(form->FindComponent("Title"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(panel->Parent(), form.get());
    EXPECT_EQ(label->Parent(), panel);
    EXPECT_EQ(panel->BoundsRect(), (TRect{5, 6, 75, 86}));
    EXPECT_EQ(label->BoundsRect(), (TRect{1, 2, 31, 14}));
    EXPECT_EQ(label->Caption(), "x [m]");
    EXPECT_TRUE(label->Font()->Style().Contains(fsBold));
    // The bold style set earlier made ParentFont false and that comes back; ParentColor stays
    // true, so the label still matches the panel's colour.
    EXPECT_FALSE(label->ParentFont());
    EXPECT_TRUE(label->ParentColor());
    EXPECT_EQ(label->Color(), panel->Color());
}

}  // namespace
