// The X11 host: windows that follow their forms, the picture on the screen against the headless
// one, mouse and keys through XTest, modal loops and message boxes, the shared clipboard.

#include <thread>

#include "core/ZyVector.h"
#include "platform/widgets/clipboard.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/timer.h"
#include "plot/ZyAxis.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"
#include "tests/platform/x11/x11_fixture.h"

namespace {

// Its PopupWindow override returns true; the test below checks that its X window is created
// override-redirect.
class PopupProbe : public TForm {
public:
    using TForm::TForm;
    bool PopupWindow() const override { return true; }
};

// Zero-initialized, so a failed query reads as zeros rather than indeterminate values.
XWindowAttributes AttributesOf(Display* dpy, Window id) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(dpy, id, &attributes);
    return attributes;
}

std::string TitleOf(Display* dpy, Window id) {
    char* name = nullptr;
    XFetchName(dpy, id, &name);
    // XFetchName leaves name null when the window has no title, which becomes an empty string;
    // only a returned name is freed with XFree.
    std::string title = name != nullptr ? name : "";
    if (name != nullptr) XFree(name);
    return title;
}

}  // namespace

TEST_F(X11Test, WindowFollowsTheFormsBoundsCaptionAndVisibility) {
    Form->SetCaption("Measurements");
    Form->SetBounds(40, 30, 300, 180);
    ShowAndSettle();
    const Window id = WindowOf(Form.get());
    ASSERT_NE(id, 0u);
    XWindowAttributes a = AttributesOf(Dpy(), id);
    // After ShowAndSettle the window is mapped and viewable at exactly the form's bounds, is not
    // override-redirect, and carries the caption as its title.
    EXPECT_EQ(a.map_state, IsViewable);
    EXPECT_EQ(a.x, 40);
    EXPECT_EQ(a.y, 30);
    EXPECT_EQ(a.width, 300);
    EXPECT_EQ(a.height, 180);
    EXPECT_FALSE(a.override_redirect);
    EXPECT_EQ(TitleOf(Dpy(), id), "Measurements");

    // Bounds and caption changed while the form is shown reach the same X window after the next
    // Settle.
    Form->SetBounds(60, 50, 200, 100);
    Form->SetCaption("Results");
    Settle();
    a = AttributesOf(Dpy(), id);
    EXPECT_EQ(a.x, 60);
    EXPECT_EQ(a.width, 200);
    EXPECT_EQ(a.height, 100);
    EXPECT_EQ(TitleOf(Dpy(), id), "Results");

    // Hiding unmaps the window without destroying it, so the same id still answers the query.
    Form->Hide();
    Settle();
    EXPECT_EQ(AttributesOf(Dpy(), id).map_state, IsUnmapped);
    Form.reset();
    Settle();
    EXPECT_EQ(Host.XWindowOf(nullptr), 0u);
}

TEST_F(X11Test, PopupIsOverrideRedirectAndAWindowResizedOutsideResizesTheForm) {
    ComponentPtr<PopupProbe> popup{new PopupProbe(nullptr)};
    popup->SetBounds(100, 100, 80, 60);
    popup->Show();
    ShowAndSettle();
    EXPECT_TRUE(AttributesOf(Dpy(), WindowOf(popup.get())).override_redirect);

    // The window is moved and resized from outside the program and the form's bounds follow: left
    // 10, top 20, right 10 + 250 = 260, bottom 20 + 150 = 170.
    XMoveResizeWindow(Dpy(), WindowOf(Form.get()), 10, 20, 250, 150);
    Settle();
    EXPECT_EQ(Form->BoundsRect(), (TRect{10, 20, 260, 170}));
}

// ---- the picture ---------------------------------------------------------------------------------

class X11GraphTest : public X11Test {
protected:
    // Builds a 640x480 form holding a 600x400 graph at (10, 10) with ranges x 0..100 and y 0..50
    // and a red line series, then settles, so each test starts from a painted window.
    X11GraphTest() {
        Form->SetBounds(0, 0, 640, 480);
        Graph = new TZy2DGraph(Form.get());
        Graph->SetParent(Form.get());
        Graph->SetBounds(10, 10, 600, 400);
        ShowAndSettle();
        // Both ends of each axis are set to AxFixed before the ranges below are assigned.
        for (TZyAxis* axis : {X(), Y()}) {
            axis->SetStartEnd(AxFixed);
            axis->SetStopEnd(AxFixed);
        }
        X()->SetStart(0);
        X()->SetStop(100);
        Y()->SetStart(0);
        Y()->SetStop(50);
        auto* xs = new TZyLiveVector(Form.get());
        auto* ys = new TZyLiveVector(Form.get());
        // 21 points with x from 0 to 100 in steps of 5; y cycles with i % 4 through 25 + 20 * (-1,
        // -1/3, 1/3, 1), that is 5, about 18.3, about 31.7 and 45, a zigzag inside 0..50.
        for (int i = 0; i <= 20; ++i) {
            xs->Add(i * 5.0);
            ys->Add(25 + 20 * ((i % 4) - 1.5) / 1.5);
        }
        auto* series = new TZyLineSeries(Form.get());
        series->SetXData(xs);
        series->SetYData(ys);
        series->LineStyle()->SetColor(clRed);
        Settle();
    }

    TZyAxis* X() const { return Graph->PrimaryXAxis(); }
    TZyAxis* Y() const { return Graph->PrimaryYAxis(); }
    TRect Data() const { return Graph->DrawingWorld()->DataRect(); }

    // Pixels of the window that differ from the headless picture of the form.
    int PixelsDifferingFromHeadless() {
        // The expected picture is composed headless from the form; the actual one is read back
        // from the X window.
        const SurfacePtr expected = ComposeWindowImage(Form.get());
        const std::vector<std::uint32_t> shown = Screenshot(Form.get());
        EXPECT_EQ(shown.size(), 640u * 480u);
        // A stride of exactly 640 * 4 bytes means the surface has no row padding, so index i names
        // the same pixel in both buffers.
        EXPECT_EQ(cairo_image_surface_get_stride(expected.get()), 640 * 4);
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(expected.get()));
        int differing = 0;
        // The headless pixel is masked to its low 24 bits, dropping the top byte, before the
        // comparison; each mismatch adds one.
        for (std::size_t i = 0; i < shown.size(); ++i) differing += (pixels[i] & 0xFFFFFF) != shown[i];
        return differing;
    }

    TZy2DGraph* Graph = nullptr;
};

TEST_F(X11GraphTest, WindowShowsTheHeadlessPicturePixelForPixel) {
    EXPECT_EQ(PixelsDifferingFromHeadless(), 0);
    // A part painted again (a new range) reaches the window too.
    X()->SetStop(60);
    // Settle lets the repaint reach the window before the second comparison.
    Settle();
    EXPECT_EQ(PixelsDifferingFromHeadless(), 0);
}

TEST_F(X11GraphTest, MouseDragThroughTheDisplayZoomsTheGraphAsTheHeadlessDragDoes) {
    // With AutoZoom set, both drags below change the axis ranges.
    Graph->SetAutoZoom(true);
    Settle();
    const TRect data = Data();
    // Client points of the form; its window lies at the screen origin.
    const TPoint from{Graph->Left() + data.Left + 100, Graph->Top() + data.Top + 50};
    // The drag spans 200 pixels right and 150 pixels down from the start point.
    const TPoint to{from.X + 200, from.Y + 150};
    // The same drag delivered headless; the ranges are read after the paint that follows, as below.
    SimulateMouseDown(Form.get(), mbLeft, {}, from.X, from.Y);
    SimulateMouseMove(Form.get(), {ssLeft}, to.X, to.Y);
    SimulateMouseUp(Form.get(), mbLeft, {}, to.X, to.Y);
    Settle();
    // The ranges left by the headless drag become the reference for the drag through the display.
    const std::vector<double> headless{X()->GetStart(), X()->GetStop(), Y()->GetStart(), Y()->GetStop()};
    // ZoomBack undoes the headless zoom, and the assertion confirms that x stops at 100 again
    // before the real drag.
    X()->ZoomBack();
    Y()->ZoomBack();
    Settle();
    ASSERT_EQ(X()->GetStop(), 100);

    // Real pointer motion and button 1 go through the display, with a stop halfway at which the
    // zoom must already be in progress.
    MoveMouse(from.X, from.Y);
    Button(1, true);
    MoveMouse((from.X + to.X) / 2, (from.Y + to.Y) / 2);
    EXPECT_TRUE(Graph->DrawingWorld()->Zooming());
    MoveMouse(to.X, to.Y);
    Button(1, false);

    EXPECT_FALSE(Graph->DrawingWorld()->Zooming());
    // Both drags must yield the same four range values, and the x range must have shrunk below
    // 100.
    EXPECT_EQ((std::vector<double>{X()->GetStart(), X()->GetStop(), Y()->GetStart(), Y()->GetStop()}), headless);
    EXPECT_LT(X()->GetStop(), 100);
    // The zoomed graph is what the window shows.
    Settle();
    EXPECT_EQ(PixelsDifferingFromHeadless(), 0);
}

// ---- keys ----------------------------------------------------------------------------------------

namespace {

// Records the keys and characters that reach it.
class KeyLog : public TCustomControl {
public:
    // TabStop is set in the constructor so the control can be the form's active control and
    // receive keys.
    explicit KeyLog(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }
    // One entry per KeyDown; the shift state of the same key sits at the same index in Shifts.
    std::vector<Word> Downs;
    std::u32string Typed;
    std::vector<TShiftState> Shifts;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override {
        Downs.push_back(Key);
        Shifts.push_back(Shift);
    }
    // Only characters arrive here; keys that produce none, such as Delete and Left, leave no
    // entry.
    void KeyPress(char32_t& Key) override { Typed.push_back(Key); }
};

}  // namespace

// Puts Control on the form, shows it, and gives it the keyboard focus of the form and the display.
class X11TypingTest : public X11Test {
protected:
    template <class C>
    C* Focused(C* Control) {
        Control->SetParent(Form.get());
        Control->SetBounds(10, 10, 160, 24);
        Form->SetActiveControl(Control);
        ShowAndSettle();
        // The display's input focus goes to the form's X window, because XTest key events are
        // delivered to the window holding the X focus.
        XSetInputFocus(Dpy(), WindowOf(Form.get()), RevertToParent, CurrentTime);
        Settle();
        return Control;
    }
};

TEST_F(X11TypingTest, KeysThroughTheDisplayReachTheFocusedControlAsKeysAndCharacters) {
    auto* log = Focused(new KeyLog(Form.get()));

    // Passing true strokes a with shift held, typing A; the shift key's own down comes first in
    // Downs.
    Stroke(XK_a, true);
    Stroke(XK_b);
    Stroke(XK_1);
    Stroke(XK_KP_Add);
    Stroke(XK_BackSpace);
    Stroke(XK_Delete);
    Stroke(XK_Left);
    Stroke(XK_Return);

    // Backspace and Return yield the control characters \b and \r while Delete and Left yield
    // none, so eight strokes give six characters.
    EXPECT_EQ(log->Typed, U"Ab1+\b\r");
    // Nine key downs: the shift key, then one for each of the eight strokes.
    const std::vector<Word> downs{VK_SHIFT, 'A', 'B', '1', 107, VK_BACK, VK_DELETE, VK_LEFT, VK_RETURN};
    EXPECT_EQ(log->Downs, downs);
    ASSERT_GE(log->Shifts.size(), 2u);
    // Shift is down for A and released before B.
    EXPECT_TRUE(log->Shifts[1].Contains(ssShift));
    EXPECT_FALSE(log->Shifts[2].Contains(ssShift));
}

TEST_F(X11TypingTest, TypingThroughTheDisplayEditsTheFocusedEdit) {
    auto* edit = Focused(new TEdit(Form.get()));

    Stroke(XK_a, true);
    Stroke(XK_b);
    Stroke(XK_1);
    EXPECT_EQ(edit->Text(), "Ab1");
    // Left puts the caret before 1, so x is inserted ahead of it.
    Stroke(XK_Left);
    Stroke(XK_x);
    EXPECT_EQ(edit->Text(), "Abx1");
    // Backspace removes the x before the caret and Delete removes the 1 after it, leaving Ab.
    Stroke(XK_BackSpace);
    Stroke(XK_Delete);
    EXPECT_EQ(edit->Text(), "Ab");
}

// ---- modal loops ---------------------------------------------------------------------------------

namespace {

// Counts clicks; ends its form's modal loop with Result when it has one.
class ClickProbe : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int Clicks = 0;
    TModalResult Result = mrNone;

protected:
    // Every click counts; a Result other than mrNone sets the modal result of the control's form,
    // which ends that form's ShowModal.
    void Click() override {
        ++Clicks;
        if (Result != mrNone) GetParentForm(this)->SetModalResult(Result);
    }
};

// Runs Action from the modal loop: once the dialog is on the screen.
struct Later : TObject {
    std::function<void()> Action;
    // The timer is switched off first so the action runs only once, on the first tick inside the
    // modal loop.
    void Fire(TObject* Sender) {
        static_cast<TTimer*>(Sender)->SetEnabled(false);
        Action();
    }
};

}  // namespace

TEST_F(X11Test, ShowModalRunsANestedLoopThatIgnoresTheFormsBelow) {
    auto* below = new ClickProbe(Form.get());
    below->SetParent(Form.get());
    // below covers the form from (0, 0) to (320, 200), which contains the first fake click at (50,
    // 50).
    below->SetBounds(0, 0, 320, 200);
    ShowAndSettle();

    ComponentPtr<TForm> dialog{new TForm(nullptr)};
    // The dialog spans x 400..520 and y 300..380 on the screen, so the second click at (450, 330)
    // lands on ok.
    dialog->SetBounds(400, 300, 120, 80);
    auto* ok = new ClickProbe(dialog.get());
    ok->SetParent(dialog.get());
    ok->SetBounds(0, 0, 120, 80);
    ok->Result = mrOk;

    Later later;
    // Clicks on the form beneath first, then in the dialog; only the dialog's click may register
    // while it is modal.
    later.Action = [&] {
        for (TPoint p : {TPoint{50, 50}, TPoint{450, 330}}) {
            XTestFakeMotionEvent(Dpy(), DefaultScreen(Dpy()), p.X, p.Y, CurrentTime);
            XTestFakeButtonEvent(Dpy(), 1, True, CurrentTime);
            XTestFakeButtonEvent(Dpy(), 1, False, CurrentTime);
        }
        XFlush(Dpy());
    };
    // An ownerless timer on the stack; its 50 ms tick runs the action from inside the modal loop.
    TTimer timer(nullptr);
    timer.SetInterval(50);
    timer.OnTimer = TNotifyEvent(&later, &Later::Fire);

    // ShowModal returns the result set by ok; zero clicks on below show that input to the form
    // beneath was ignored, and the dialog is hidden afterwards.
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(ok->Clicks, 1);
    EXPECT_EQ(below->Clicks, 0);
    EXPECT_FALSE(dialog->Visible());
}

TEST_F(X11Test, MessageBoxAnswersTheKeyPressedInIt) {
    struct Case {
        KeySym Key;
        TMsgDlgButtons Buttons;
        int Expected;
    };
    // Return picks the default OK; Escape picks Cancel, or No where there is no Cancel button.
    const Case cases[] = {
        {XK_Return, {mbOK, mbCancel}, mrOk},
        {XK_Escape, {mbOK, mbCancel}, mrCancel},
        {XK_Escape, {mbYes, mbNo}, mrNo},
        {XK_Tab, {mbYes, mbNo}, mrNo},  // Tab moves to No, then Return below picks it
    };
    ShowAndSettle();
    for (const Case& c : cases) {
        Later later;
        later.Action = [&] {
            // Keys go to the window under the pointer: the box in the middle of the screen.
            XTestFakeMotionEvent(Dpy(), DefaultScreen(Dpy()), DisplayWidth(Dpy(), 0) / 2, DisplayHeight(Dpy(), 0) / 2,
                                 CurrentTime);
            // Return follows only in the Tab case; NoSymbol marks the missing second key and is
            // skipped.
            for (KeySym key : {c.Key, c.Key == XK_Tab ? static_cast<KeySym>(XK_Return) : NoSymbol}) {
                if (key == NoSymbol) continue;
                XTestFakeKeyEvent(Dpy(), XKeysymToKeycode(Dpy(), key), True, CurrentTime);
                XTestFakeKeyEvent(Dpy(), XKeysymToKeycode(Dpy(), key), False, CurrentTime);
            }
            XFlush(Dpy());
        };
        TTimer timer(nullptr);
        timer.SetInterval(50);
        timer.OnTimer = TNotifyEvent(&later, &Later::Fire);
        // MessageDlg runs its own loop, in which the timer sends the keys; on failure the key
        // symbol is printed.
        EXPECT_EQ(MessageDlg("Save the changes?", mtConfirmation, c.Buttons), c.Expected) << "key " << c.Key;
    }
}

// ---- clipboard -----------------------------------------------------------------------------------

namespace {

// Another program on the same display, with a connection and a window of its own.
class OtherClient {
public:
    // Opens its own connection to the display named by the environment, with a 1x1 window that
    // owns the clipboard and receives replies.
    OtherClient() : FDpy(XOpenDisplay(nullptr)) {
        FWindow = XCreateSimpleWindow(FDpy, DefaultRootWindow(FDpy), 0, 0, 1, 1, 0, 0, 0);
        FClipboard = XInternAtom(FDpy, "CLIPBOARD", False);
        FUtf8 = XInternAtom(FDpy, "UTF8_STRING", False);
    }
    ~OtherClient() {
        XDestroyWindow(FDpy, FWindow);
        XCloseDisplay(FDpy);
    }

    // Takes the clipboard and answers one request for Text in UTF-8.
    void Offer(const std::string& Text) {
        // XSync makes sure the ownership is in place before the thread starts waiting, so the next
        // request comes to this window.
        XSetSelectionOwner(FDpy, FClipboard, FWindow, CurrentTime);
        XSync(FDpy, False);
        // The thread answers exactly one SelectionRequest and then ends; each later request needs
        // a new Offer, after Join.
        FServer = std::thread([this, Text] {
            XEvent e;
            do XNextEvent(FDpy, &e);
            while (e.type != SelectionRequest);
            const XSelectionRequestEvent& r = e.xselectionrequest;
            // Writes the text as UTF8_STRING with 8-bit format into the property the requester
            // named, whatever target it asked for.
            XChangeProperty(FDpy, r.requestor, r.property, FUtf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(Text.data()), static_cast<int>(Text.size()));
            // A SelectionNotify that carries the request's property tells the requester the
            // conversion succeeded; the fields follow XSelectionEvent's order: type, serial,
            // send_event, display, requestor, selection, target, property, time.
            XSelectionEvent reply{SelectionNotify, 0,        True,       FDpy,  r.requestor,
                                  r.selection,     r.target, r.property, r.time};
            XSendEvent(FDpy, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
            XFlush(FDpy);
        });
    }
    // Must run before the next Offer, because assigning to a std::thread that is still joinable
    // calls std::terminate.
    void Join() {
        if (FServer.joinable()) FServer.join();
    }

    // Asks for the clipboard's text as Target and waits for it while Pump runs the other side.
    std::string Read(const char* Target, const std::function<void()>& Pump) {
        const Atom property = XInternAtom(FDpy, "PROBE", False);
        // Asks the clipboard owner to convert the clipboard into the PROBE property on this
        // client's window.
        XConvertSelection(FDpy, FClipboard, XInternAtom(FDpy, Target, False), property, FWindow, CurrentTime);
        XFlush(FDpy);
        XEvent e{};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Polls for the reply for up to 10 s; Pump lets the program under test answer, since its
        // owner side runs on this same thread.
        while (!XCheckTypedWindowEvent(FDpy, FWindow, SelectionNotify, &e)) {
            if (std::chrono::steady_clock::now() > deadline) return "(no answer)";
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A property of None in the reply means the owner refused the target.
        if (e.xselection.property == None) return "(refused)";
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        // Reads up to 1 << 20 32-bit units and deletes the property in the same call, so the next
        // Read starts clean.
        XGetWindowProperty(FDpy, FWindow, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after,
                           &data);
        std::string text(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return text;
    }

private:
    Display* FDpy;
    Window FWindow = 0;
    Atom FClipboard = 0;
    Atom FUtf8 = 0;
    std::thread FServer;
};

}  // namespace

TEST_F(X11Test, ClipboardTextGoesToAndComesFromOtherPrograms) {
    OtherClient other;
    // Non-ASCII text survives the round trip through this program's own clipboard unchanged.
    Clipboard()->SetAsText("Grüße, 1.5 ± 0.2");
    EXPECT_EQ(Clipboard()->AsText(), "Grüße, 1.5 ± 0.2");
    const auto pump = [] { Application()->ProcessMessages(); };
    EXPECT_EQ(other.Read("UTF8_STRING", pump), "Grüße, 1.5 ± 0.2");
    // STRING is Latin-1: what it cannot hold becomes '?'.
    EXPECT_EQ(other.Read("STRING", pump),
              "Gr\xFC\xDF"
              "e, 1.5 \xB1 0.2");

    other.Offer("from elsewhere ✓");
    // The Join that follows relies on HasFormat having sent the one request the thread answers, so
    // AsText needs a second Offer.
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    other.Join();
    other.Offer("from elsewhere ✓");
    EXPECT_EQ(Clipboard()->AsText(), "from elsewhere ✓");
    other.Join();

    // Taking the clipboard back serves this program's text again.
    Clipboard()->SetAsText("mine");
    // Once this program owns the clipboard again, it serves its own text.
    EXPECT_EQ(other.Read("UTF8_STRING", pump), "mine");
    Clipboard()->Clear();
    // After Clear, a request is refused rather than answered with empty text.
    EXPECT_EQ(other.Read("UTF8_STRING", pump), "(refused)");
}
