// Simulated input: hit testing, mouse capture, clicks, keys and the shown cursor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/screen.h"
#include "platform/widgets/host.h"
#include "platform/widgets/panel.h"
#include "tests/support/widget_fixture.h"

namespace {

// Logs the mouse and key events it receives with their client coordinates.
class EventLog : public TComponent {
public:
    EventLog() : TComponent(nullptr) {}
    // Replaces whatever handlers c had for these five events, so the log must be attached before a
    // test looks at the entries.
    void Attach(TControl* c) {
        c->OnMouseDown = TMouseEvent(this, &EventLog::Down);
        c->OnMouseMove = TMouseMoveEvent(this, &EventLog::Move);
        c->OnMouseUp = TMouseEvent(this, &EventLog::Up);
        c->OnClick = TNotifyEvent(this, &EventLog::Clicked);
        c->OnDblClick = TNotifyEvent(this, &EventLog::DoubleClicked);
    }
    // The press that carries ssDouble is the second press of a double click, and " double" marks
    // it in DoubleClickSequence.
    void Down(TObject* s, TMouseButton, TShiftState shift, int x, int y) {
        Add(s, "down", x, y, shift.Contains(ssDouble) ? " double" : "");
    }
    // The " left" tag marks moves made with the left button held, which is what a captured drag
    // produces.
    void Move(TObject* s, TShiftState shift, int x, int y) {
        Add(s, "move", x, y, shift.Contains(ssLeft) ? " left" : "");
    }
    void Up(TObject* s, TMouseButton, TShiftState, int x, int y) { Add(s, "up", x, y, ""); }
    void Clicked(TObject* s) { entries.push_back(Name(s) + " click"); }
    void DoubleClicked(TObject* s) { entries.push_back(Name(s) + " dblclick"); }
    std::vector<std::string> entries;

private:
    // Every sender must be a TComponent, and each control passed to Attach is one.
    static std::string Name(TObject* s) { return static_cast<TComponent*>(s)->Name(); }
    void Add(TObject* s, const char* what, int x, int y, const char* extra) {
        // An entry reads as name, event and client x,y plus the tag, for example "Graphic down
        // 10,10" for a press at form point 20,20 on a control whose origin is 10,10.
        entries.push_back(Name(s) + " " + what + " " + std::to_string(x) + "," + std::to_string(y) + extra);
    }
};

// In form coordinates Panel covers x 100..179 and y 10..89, Graphic covers 10..109 and 10..59, and
// Inner covers 110..129 and 20..39. The strip x 100..109, y 10..59 is therefore inside both Panel
// and Graphic.
class DispatchTest : public WidgetTest {
protected:
    DispatchTest() {
        Form->SetName("Form");
        Panel->SetName("Panel");
        Graphic->SetName("Graphic");
        Inner->SetName("Inner");
        Panel->SetParent(Form.get());
        Panel->SetBounds(100, 10, 80, 80);
        Graphic->SetParent(Form.get());
        Graphic->SetBounds(10, 10, 100, 50);  // overlaps the panel, which lies above it
        Inner->SetParent(Panel);
        Inner->SetBounds(10, 10, 20, 20);
        // Every control, the form included, writes into the one log, so a test can check the order
        // of events across controls.
        for (TControl* c : std::vector<TControl*>{Form.get(), Panel, Graphic, Inner}) log.Attach(c);
        Form->Show();
    }
    // Member initialisers run after the base fixture has built Form and before the constructor
    // body, so these controls exist, owned by the form, when the body names and places them.
    TPanel* Panel = new TPanel(Form.get());
    ProbeGraphic* Graphic = new ProbeGraphic(Form.get());
    ProbeGraphic* Inner = new ProbeGraphic(Form.get());
    EventLog log;
};

TEST_F(DispatchTest, TheTopmostVisibleEnabledControlIsHit) {
    struct Case {
        int x, y;
        std::string expected;
    };
    // (115,25) is Inner and (109,59) is Graphic's last pixel inside Panel. (199,99) touches no
    // child. (200,50) and (-1,0) hit nothing, so the form's client area ends at x 199 and starts
    // at 0.
    const std::vector<Case> cases{
        {5, 5, "Form"},     {20, 20, "Graphic"}, {105, 20, "Panel"}, {115, 25, "Inner"},
        {109, 59, "Panel"}, {199, 99, "Form"},   {200, 50, ""},      {-1, 0, ""},
    };
    for (const Case& c : cases) {
        TControl* hit = ControlAtPoint(Form.get(), c.x, c.y);
        EXPECT_EQ(hit != nullptr ? hit->Name() : "", c.expected) << c.x << "," << c.y;
    }
    // A disabled control is skipped, so the point falls to its parent rather than to nothing.
    Inner->SetEnabled(false);
    EXPECT_EQ(ControlAtPoint(Form.get(), 115, 25), Panel);
    // Hiding takes the whole panel out of hit testing and uncovers Graphic beneath it.
    Panel->Hide();
    EXPECT_EQ(ControlAtPoint(Form.get(), 105, 20), Graphic);
}

TEST_F(DispatchTest, ThePressingControlKeepsTheMouseUntilRelease) {
    // Capture goes to the control under the press, not to the form.
    SimulateMouseDown(Form.get(), mbLeft, {}, 20, 20);
    EXPECT_EQ(GetCaptureControl(), Graphic);
    SimulateMouseMove(Form.get(), {}, 150, 80);  // over the panel, outside the graphic control
    SimulateMouseUp(Form.get(), mbLeft, {}, 190, 95);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    // All three events stay with Graphic even outside its bounds, in Graphic's own coordinates:
    // form (150,80) minus origin (10,10) gives 140,70, and (190,95) gives 180,85.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"Graphic down 10,10", "Graphic move 140,70 left", "Graphic up 180,85"}));

    log.entries.clear();
    // After the release, moves are hit-tested again, and Panel gets (150-100, 80-10) = 50,70.
    SimulateMouseMove(Form.get(), {}, 150, 80);
    EXPECT_EQ(log.entries, std::vector<std::string>{"Panel move 50,70"});
}

TEST_F(DispatchTest, ClickComesBeforeTheReleaseAndOnlyInside) {
    SimulateClick(Form.get(), 115, 25);
    // Form (115,25) minus Inner's form origin (110,20) is 5,5. OnClick fires between the press and
    // the release.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Inner down 5,5", "Inner click", "Inner up 5,5"}));
    log.entries.clear();
    SimulateMouseDown(Form.get(), mbLeft, {}, 115, 25);
    // The release at form (150,80) is Inner 40,60, which is outside Inner, so no click follows.
    SimulateMouseUp(Form.get(), mbLeft, {}, 150, 80);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Inner down 5,5", "Inner up 40,60"}));
    log.entries.clear();
    // A right-button press and release at the same spot give no click either.
    SimulateMouseDown(Form.get(), mbRight, {}, 115, 25);
    SimulateMouseUp(Form.get(), mbRight, {}, 115, 25);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Inner down 5,5", "Inner up 5,5"}));
}

TEST_F(DispatchTest, DoubleClickSequence) {
    // The first press and release make an ordinary click. OnDblClick then fires before the second
    // press, which carries ssDouble, and the second release brings no second click.
    SimulateDblClick(Form.get(), 20, 20);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"Graphic down 10,10", "Graphic click", "Graphic up 10,10", "Graphic dblclick",
                                        "Graphic down 10,10 double", "Graphic up 10,10"}));
}

TEST_F(DispatchTest, ACapturedControlDestroyedMidDragLeavesNoTrace) {
    SimulateMouseDown(Form.get(), mbLeft, {}, 115, 25);
    ASSERT_EQ(GetCaptureControl(), Inner);
    // Freeing the captured control must clear the capture at once. The later events are hit-tested
    // afresh, so the release lands on Panel at 115-100, 25-10 = 15,15.
    Inner->Free();
    EXPECT_EQ(GetCaptureControl(), nullptr);
    SimulateMouseMove(Form.get(), {}, 115, 25);
    SimulateMouseUp(Form.get(), mbLeft, {}, 115, 25);
    EXPECT_EQ(log.entries.back(), "Panel up 15,15");

    // The same when the whole panel (the parent) goes.
    SimulateMouseDown(Form.get(), mbLeft, {}, 105, 20);
    // With Inner gone, the press at (105,20) captured Panel itself. Freeing it clears the capture,
    // and the following release must reach no freed control.
    Panel->Free();
    EXPECT_EQ(GetCaptureControl(), nullptr);
    SimulateMouseUp(Form.get(), mbLeft, {}, 105, 20);
}

// The shown cursor is the cursor of the control under the mouse, or of its nearest parent that
// sets one. A non-default screen cursor wins over both.
TEST_F(DispatchTest, TheScreenCursorOverridesTheControlsCursor) {
    Graphic->SetCursor(crCross);
    Panel->SetCursor(crHandPoint);
    SimulateMouseMove(Form.get(), {}, 20, 20);
    EXPECT_EQ(ShownCursor(), crCross);
    SimulateMouseMove(Form.get(), {}, 115, 25);
    EXPECT_EQ(ShownCursor(), crHandPoint);  // Inner sets none: its parent's
    {
        // The guard sets the screen cursor for its scope only, and the check after the block
        // expects crDefault again.
        TCursorGuard busy(crHourGlass);
        EXPECT_EQ(Screen().Cursor(), crHourGlass);
        EXPECT_EQ(ShownCursor(), crHourGlass);
    }
    EXPECT_EQ(Screen().Cursor(), crDefault);
}

// A focusable control that logs its keys; a 'q' press is swallowed.
class KeyControl : public TCustomControl {
public:
    // Holds a reference to the caller's vector, so that vector must outlive the control.
    KeyControl(TComponent* AOwner, std::vector<std::string>& log) : TCustomControl(AOwner), FLog(log) {}

protected:
    // Each override logs before calling the base, so the log shows every key that reached the
    // control.
    void KeyDown(Word& Key, TShiftState Shift) override {
        FLog.push_back("down " + std::to_string(Key));
        TCustomControl::KeyDown(Key, Shift);
    }
    void KeyPress(char32_t& Key) override {
        FLog.push_back("press " + std::to_string(static_cast<unsigned>(Key)));
        TCustomControl::KeyPress(Key);
    }
    void KeyUp(Word& Key, TShiftState Shift) override {
        FLog.push_back("up " + std::to_string(Key));
        TCustomControl::KeyUp(Key, Shift);
    }

private:
    std::vector<std::string>& FLog;
};

TEST_F(DispatchTest, KeysGoToTheFocusedControlAndKeyPreviewLetsTheFormSwallowThem) {
    std::vector<std::string> keys;
    auto* edit = new KeyControl(Form.get(), keys);
    edit->SetParent(Form.get());
    edit->SetFocus();
    // A keystroke gives a down and an up with no press. SimulateTyping gives only presses, and 'é'
    // arrives as one char32_t, 233, not as its UTF-8 bytes.
    SimulateKeyStroke(VK_UP);
    SimulateTyping("aé");
    EXPECT_EQ(keys, (std::vector<std::string>{"down 38", "up 38", "press 97", "press 233"}));

    // Setting Key to 0 in the form's OnKeyDown is how the form swallows a key.
    struct Preview : TComponent {
        Preview() : TComponent(nullptr) {}
        void Down(TObject*, Word& key, TShiftState) {
            if (key == VK_ESCAPE) key = 0;
        }
    } preview;
    Form->OnKeyDown = TKeyEvent(&preview, &Preview::Down);
    keys.clear();
    SimulateKeyDown(VK_ESCAPE);
    EXPECT_EQ(keys, std::vector<std::string>{"down 27"});  // no preview: the control gets it
    // With KeyPreview the form's handler runs first: Escape becomes 0 and never reaches the
    // control, while Return passes on as "down 13".
    Form->SetKeyPreview(true);
    keys.clear();
    SimulateKeyDown(VK_ESCAPE);
    SimulateKeyDown(VK_RETURN);
    EXPECT_EQ(keys, std::vector<std::string>{"down 13"});
}

}  // namespace
