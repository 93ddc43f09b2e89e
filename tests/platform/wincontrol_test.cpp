/*
 * Tests the window layer of the widget toolkit against a headless fixture: when a control's native
 * window is created and created again, what freeing a parent does to its children, how aligned
 * children divide the client area, and how keyboard focus moves. CreatingControl counts its
 * CreateWnd calls and adds a windowed child on the first one, so the tests can see that a child
 * made during creation also gets a window. FocusTest puts three tab-stop controls on the form in a
 * fixed order and logs their enter and exit events as strings.
 */
#include "platform/widgets/wincontrol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "tests/support/widget_fixture.h"

namespace {

// Counts window creations; its first creation adds a windowed child, as a graph adds its axes.
class CreatingControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Incremented on every CreateWnd, so a test can tell a first creation from a recreation.
    int creations = 0;
    TCustomControl* made = nullptr;

protected:
    // Runs before the inherited CreateWnd, so the handle is still absent on entry, and the child
    // it adds gets its parent while this control's own window does not exist yet.
    void CreateWnd() override {
        ++creations;
        EXPECT_FALSE(HandleAllocated());
        // Only the first creation adds the child; a recreation reuses it instead of adding
        // another.
        if (made == nullptr) {
            // The child is owned by the control's owner, not by the control, so the form frees it.
            made = new TCustomControl(Owner());
            made->SetParent(this);
        }
        TCustomControl::CreateWnd();
        EXPECT_TRUE(HandleAllocated());
    }
};

class WinControlTest : public WidgetTest {};

TEST_F(WinControlTest, WindowsAreCreatedLazilyAndAgainOnRecreation) {
    auto* control = new CreatingControl(Form.get());
    control->SetParent(Form.get());
    // Giving a control a parent does not create its window: the form is not shown yet, so the
    // count stays 0.
    EXPECT_EQ(control->creations, 0);
    EXPECT_FALSE(control->HandleAllocated());

    Form->Show();
    EXPECT_EQ(control->creations, 1);
    ASSERT_NE(control->made, nullptr);
    EXPECT_TRUE(control->made->HandleAllocated());  // created inside CreateWnd, then given a window

    // Recreation runs CreateWnd a second time; made is already set, so no second child appears,
    // and the existing child gets a window again.
    control->RecreateWnd();
    EXPECT_EQ(control->creations, 2);
    EXPECT_TRUE(control->made->HandleAllocated());

    // A hidden child waits until it is shown; a child joining a live window gets one at once.
    auto* hidden = new CreatingControl(Form.get());
    // Hidden before it gets a parent, so joining the shown form does not create its window.
    hidden->Hide();
    hidden->SetParent(Form.get());
    EXPECT_EQ(hidden->creations, 0);
    hidden->Show();
    EXPECT_EQ(hidden->creations, 1);

    // Out of its parent, a window goes.
    control->SetParent(nullptr);
    // Removing the parent destroys the window; setting the parent again creates a third one, hence
    // a count of 3.
    EXPECT_FALSE(control->HandleAllocated());
    control->SetParent(Form.get());
    EXPECT_EQ(control->creations, 3);
}

TEST_F(WinControlTest, RenderingAHiddenFormCreatesItsWindows) {
    auto* control = new CreatingControl(Form.get());
    control->SetParent(Form.get());
    // Reading a pixel of a form that was never shown needs its windows, so the read runs one
    // creation while Visible stays false.
    EXPECT_EQ(Form->PixelAt(0, 0), clWhite);
    EXPECT_EQ(control->creations, 1);
    EXPECT_FALSE(Form->Visible());
}

TEST_F(WinControlTest, AWindowIsWhiteUntilItsFirstPaint) {
    Form->SetColor(clNavy);
    Form->HandleNeeded();
    // The lambda reads the cairo image surface straight from memory: it flushes pending drawing
    // first, steps rows by the stride in bytes, and treats each pixel as one 32-bit word.
    cairo_surface_t* surface = BackingSurface(Form.get());
    const auto pixel = [&](int x, int y) {
        cairo_surface_flush(surface);
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return PixelToColor(reinterpret_cast<const std::uint32_t*>(row)[x]);
    };
    // HandleNeeded only creates the window and nothing has painted it, so both corners are white
    // even though the color is navy.
    EXPECT_EQ(pixel(0, 0), clWhite);
    EXPECT_EQ(pixel(199, 99), clWhite);
    // Update paints the form, and the far corner (199, 99) turns navy.
    Form->Update();
    EXPECT_EQ(pixel(199, 99), clNavy);
}

TEST_F(WinControlTest, ADestroyedParentLetsGoOfChildrenItDoesNotOwn) {
    auto* panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    auto* foreign = new TLabel(Form.get());  // owned by the form
    foreign->SetParent(panel);
    auto* owned = new TLabel(panel);  // owned by the panel
    owned->SetParent(panel);
    ShowAndPaint();

    // Freeing the panel frees owned along with it; foreign is owned by the form, so it only loses
    // its parent and survives.
    panel->Free();
    EXPECT_EQ(foreign->Parent(), nullptr);
    // The form owned panel and foreign; panel is gone, which leaves 1.
    EXPECT_EQ(Form->ComponentCount(), 1);
    foreign->SetParent(Form.get());  // still a live control
    // foreign is now the form's only child control, so the count is 1.
    EXPECT_EQ(Form->ControlCount(), 1);
}

TEST_F(WinControlTest, TheParentStaysSetWhileRemovalNoticesGoOut) {
    struct Listener : TComponent {
        using TComponent::TComponent;
        // Records the label's parent at the moment the remove notice arrives, which shows whether
        // the parent link is still set at that point.
        void Notification(TComponent* c, TOperation op) override {
            TComponent::Notification(c, op);
            if (op == opRemove && c == watched) parentDuringNotice = static_cast<TControl*>(c)->Parent();
        }
        TComponent* watched = nullptr;
        TWinControl* parentDuringNotice = nullptr;
    };
    auto* listener = new Listener(Form.get());
    auto* label = new TLabel(Form.get());
    label->SetParent(Form.get());
    listener->watched = label;
    label->Free();
    // While the label was being freed, the notice still saw the form as its parent; afterwards the
    // form has no child controls.
    EXPECT_EQ(listener->parentDuringNotice, Form.get());
    EXPECT_EQ(Form->ControlCount(), 0);
}

TEST_F(WinControlTest, AlignedChildrenShareTheClientAreaAndAlignmentCanWait) {
    Form->SetBounds(0, 0, 200, 100);
    auto* top = new TPanel(Form.get());
    auto* left = new TPanel(Form.get());
    auto* rest = new TPanel(Form.get());
    for (TPanel* p : {top, left, rest}) p->SetParent(Form.get());
    top->SetHeight(20);
    left->SetWidth(30);

    // DisableAlign is counted: two disables need two enables before the layout runs.
    Form->DisableAlign();
    rest->SetAlign(alClient);
    left->SetAlign(alLeft);
    top->SetAlign(alTop);
    EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 185, 20}));  // unchanged while disabled
    Form->DisableAlign();
    Form->EnableAlign();
    EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 185, 20}));  // the count is not down yet
    Form->EnableAlign();
    // In the 200x100 form, top takes the full width and 20 rows, left takes 30 columns of rows 20
    // to 100 below it, and rest fills the remaining x 30 to 200.
    EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 200, 20}));
    EXPECT_EQ(left->BoundsRect(), (TRect{0, 20, 30, 100}));
    EXPECT_EQ(rest->BoundsRect(), (TRect{30, 20, 200, 100}));

    // Resizing the form realigns at once: rest grows to the new right edge 300 and bottom edge
    // 150.
    Form->SetBounds(0, 0, 300, 150);
    EXPECT_EQ(rest->BoundsRect(), (TRect{30, 20, 300, 150}));
    // Hiding top frees its 20 rows, so left now reaches from y 0 to 150.
    top->Hide();
    EXPECT_EQ(left->BoundsRect(), (TRect{0, 0, 30, 150}));
}

class FocusTest : public WidgetTest {
protected:
    // Runs after the members First, Second and Third are initialized in declaration order, which
    // is also their order among the form's children and so the tab order.
    FocusTest() {
        for (TWinControl* c : {First, Second, Third}) {
            c->SetParent(Form.get());
            c->SetTabStop(true);
            c->OnEnter = TNotifyEvent(this, &FocusTest::Entered);
            c->OnExit = TNotifyEvent(this, &FocusTest::Exited);
        }
    }
    // Each handler appends enter or exit plus the sender's name, giving an ordered trace of focus
    // moves.
    void Entered(TObject* sender) { log.push_back("enter " + static_cast<TComponent*>(sender)->Name()); }
    void Exited(TObject* sender) { log.push_back("exit " + static_cast<TComponent*>(sender)->Name()); }

    TCustomControl* Named(const char* name) {
        auto* c = new TCustomControl(Form.get());
        c->SetName(name);
        return c;
    }
    TCustomControl* First = Named("First");
    TCustomControl* Second = Named("Second");
    TCustomControl* Third = Named("Third");
    std::vector<std::string> log;
};

TEST_F(FocusTest, FocusNeedsAShownEnabledVisibleControl) {
    // Before the form is shown no control can take focus, and SetFocus throws instead of doing
    // nothing.
    EXPECT_FALSE(First->CanFocus());
    EXPECT_THROW(First->SetFocus(), EInvalidOperation);
    Form->Show();
    Second->SetEnabled(false);
    Third->Hide();
    EXPECT_TRUE(First->CanFocus());
    // The disabled Second and the hidden Third both throw, while First can take focus on the shown
    // form.
    EXPECT_THROW(Second->SetFocus(), EInvalidOperation);
    EXPECT_THROW(Third->SetFocus(), EInvalidOperation);
}

TEST_F(FocusTest, FocusMovesWithEnterAndExitAndTabFollowsTheChildOrder) {
    Form->Show();
    // Showing the form focuses the form itself; it has no handlers, so the log begins with First.
    EXPECT_TRUE(Form->Focused());
    First->SetFocus();
    EXPECT_TRUE(First->Focused());
    EXPECT_EQ(Form->ActiveControl(), First);
    Second->SetFocus();
    // Moving focus from First to Second exits First before entering Second.
    EXPECT_EQ(log, (std::vector<std::string>{"enter First", "exit First", "enter Second"}));

    SimulateKeyStroke(VK_TAB);
    EXPECT_TRUE(Third->Focused());
    SimulateKeyStroke(VK_TAB);
    EXPECT_TRUE(First->Focused());  // wraps around
    SimulateKeyStroke(VK_TAB, {ssShift});
    EXPECT_TRUE(Third->Focused());
    // Without a tab stop Second is skipped, so shift-Tab from Third goes straight to First.
    Second->SetTabStop(false);
    SimulateKeyStroke(VK_TAB, {ssShift});
    EXPECT_TRUE(First->Focused());
}

TEST_F(FocusTest, HidingOrDisablingTheFocusedControlTakesTheFocusAway) {
    Form->Show();
    First->SetFocus();
    // Hiding the focused control clears ActiveControl and gives the focus back to the form.
    First->Hide();
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_TRUE(Form->Focused());
    Second->SetFocus();
    // Disabling does the same and fires Second's exit event as the last log entry.
    Second->SetEnabled(false);
    EXPECT_EQ(FocusedControl(), Form.get());
    EXPECT_EQ(log.back(), "exit Second");
}

}  // namespace
