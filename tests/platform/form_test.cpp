/*
 * Checks how top-level forms behave as seen from the screen and the application: activation handed
 * between forms, showing a form that was loaded as visible, modal showing through a dialog hook,
 * the close protocol, window state and placement, rendering to PNG and metafile, and cleanup after
 * destruction. The fixture supplies Form. FormTest adds a second form, Other, so that activation
 * can move between two forms. Several tests register handlers through small local TComponent
 * structs whose methods are bound to the form's events. Other tests install a DialogHookGuard that
 * decides modal results, since ShowModal never blocks.
 */
#include "platform/widgets/form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/classes/streaming.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/widgets/caret.h"
#include "platform/widgets/panel.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/widget_fixture.h"

namespace {

class FormTest : public WidgetTest {
protected:
    // Held by ComponentPtr so that reset() frees it in the middle of a test, which is how
    // destruction's effect on the screen's form list and on activation is checked.
    ComponentPtr<TForm> Other{new TForm(nullptr)};
};

TEST_F(FormTest, ShowingActivatesAndHidingGivesTheActivationBack) {
    EXPECT_FALSE(Form->Visible());
    EXPECT_FALSE(Form->HandleAllocated());
    Form->Show();
    EXPECT_TRUE(Form->HandleAllocated());
    // The first Show creates the window handle and makes the form the screen's active form.
    EXPECT_EQ(Screen().ActiveForm(), Form.get());
    Other->Show();
    // The newly shown form takes the activation, and the application reports the same active form
    // as the screen.
    EXPECT_EQ(Application()->ActiveForm(), Other.get());
    Other->Hide();
    // Hiding the active form hands the activation back to the form that had it before.
    EXPECT_EQ(Screen().ActiveForm(), Form.get());

    bool listed = false;
    // Hiding does not unregister a form: Other is still in the screen's list while hidden.
    for (int i = 0; i < Screen().FormCount(); ++i) listed = listed || Screen().Forms(i) == Other.get();
    EXPECT_TRUE(listed);
    Other.reset();
    // After Other is freed, no null entry is left in the list, so a freed form is removed and not
    // just blanked.
    for (int i = 0; i < Screen().FormCount(); ++i) EXPECT_NE(Screen().Forms(i), nullptr);
}

TEST_F(FormTest, AFormReadAsVisibleShowsOnceLoaded) {
    struct ShowLog : TComponent {
        ShowLog() : TComponent(nullptr) {}
        void Shown(TObject* sender) {
            // Records whether csLoading was still set when OnShow fired, so the test can tell
            // whether the form was shown during loading or after it.
            loadingWhenShown = static_cast<TForm*>(sender)->ComponentState().Contains(csLoading);
        }
        // Starts true so that the test also fails if OnShow never fires.
        bool loadingWhenShown = true;
    } log;
    Form->OnShow = TNotifyEvent(&log, &ShowLog::Shown);
    // Visible is read before Width in the stream, so showing has to wait until the whole object
    // has been read.
    TextToObject("object Sheet: TForm\n  Visible = True\n  Width = 150\nend\n", Form.get());
    EXPECT_TRUE(Form->Visible());
    EXPECT_FALSE(log.loadingWhenShown);
    EXPECT_TRUE(Form->HandleAllocated());
    EXPECT_EQ(Screen().ActiveForm(), Form.get());
}

TEST_F(FormTest, ShowModalAsksTheDialogHookAndNeverBlocks) {
    // With no hook installed, ShowModal returns mrCancel at once and leaves the form hidden.
    EXPECT_EQ(Form->ShowModal(), mrCancel);  // no hook
    EXPECT_FALSE(Form->Visible());

    std::vector<bool> visibleInHook;
    DialogHookGuard hook([&](const DialogRequest& r) {
        // Records whether the form handed to the hook was both visible and modal during the call.
        visibleInHook.push_back(r.Form != nullptr && r.Form->Visible() && r.Form->Modal());
        return mrOk;
    });
    EXPECT_EQ(Form->ShowModal(), mrOk);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    // Exactly one entry, so the hook was asked once per ShowModal.
    EXPECT_EQ(visibleInHook, std::vector<bool>{true});
    Form->Show();
    // An already visible form cannot also be shown modally.
    EXPECT_THROW(Form->ShowModal(), EInvalidOperation);
}

TEST_F(FormTest, AModalHookMayDriveTheFormThroughItsControls) {
    struct Buttons : TComponent {
        explicit Buttons(TForm* f) : TComponent(nullptr), form(f) {}
        void OkClick(TObject*) { form->SetModalResult(mrOk); }
        TForm* form;
    } buttons(Form.get());
    auto* ok = new TPanel(Form.get());
    ok->SetParent(Form.get());
    // The panel covers x 10..59 and y 10..29 of the form, so the click at 20,20 below lands on it.
    ok->SetBounds(10, 10, 50, 20);
    ok->OnClick = TNotifyEvent(&buttons, &Buttons::OkClick);
    DialogHookGuard hook([](const DialogRequest& r) {
        SimulateClick(r.Form, 20, 20);
        // mrNone leaves the result to the form, which the click set to mrOk through OkClick.
        return mrNone;
    });
    EXPECT_EQ(Form->ShowModal(), mrOk);

    DialogHookGuard closing([](const DialogRequest& r) {
        r.Form->Close();
        return mrNone;
    });
    // While the later guard is alive, it is the one asked: closing the form from inside it gives
    // mrCancel rather than the earlier hook's mrOk.
    EXPECT_EQ(Form->ShowModal(), mrCancel);
}

TEST_F(FormTest, CloseAsksFirstAndThenHidesOrFrees) {
    struct Handlers : TComponent {
        Handlers() : TComponent(nullptr) {}
        // allow starts false, so the first Close below is refused.
        void Query(TObject*, bool& can) { can = allow; }
        void Closing(TObject*, TCloseAction& action) { action = chosen; }
        bool allow = false;
        TCloseAction chosen = caHide;
    } h;
    Form->OnCloseQuery = TCloseQueryEvent(&h, &Handlers::Query);
    Form->OnClose = TCloseEvent(&h, &Handlers::Closing);
    Form->Show();
    Form->Close();
    // A refused close query leaves the form showing.
    EXPECT_TRUE(Form->Visible());
    h.allow = true;
    Form->Close();
    // Once allowed, the default chosen action caHide only hides the form.
    EXPECT_FALSE(Form->Visible());

    // Not held by a smart pointer: caFree is what frees it.
    auto* doomed = new TForm(nullptr);
    doomed->OnClose = TCloseEvent(&h, &Handlers::Closing);
    h.chosen = caFree;
    doomed->Show();
    const int before = Screen().FormCount();
    doomed->Close();
    EXPECT_EQ(Screen().FormCount(), before);  // freed later, from the message queue
    Application()->ProcessMessages();
    // Only processing the queued messages removes the freed form from the screen's list.
    EXPECT_EQ(Screen().FormCount(), before - 1);
}

TEST_F(FormTest, WindowStateAndPositionPlaceTheForm) {
    Form->SetBounds(10, 20, 400, 300);
    Form->SetWindowState(wsMaximized);
    EXPECT_EQ(Form->BoundsRect(), (TRect{0, 0, Screen().Width(), Screen().Height()}));
    Form->SetWindowState(wsNormal);
    // wsNormal restores the bounds set before maximizing: 10+400 = 410 and 20+300 = 320.
    EXPECT_EQ(Form->BoundsRect(), (TRect{10, 20, 410, 320}));

    Other->SetBounds(0, 0, 400, 300);
    Other->SetPosition(poScreenCenter);
    Other->Show();
    // The expectations take the screen as 1920 by 1080, so centering gives left (1920-400)/2 = 760
    // and top (1080-300)/2 = 390.
    EXPECT_EQ(Other->Left(), (1920 - 400) / 2);
    EXPECT_EQ(Other->Top(), (1080 - 300) / 2);
}

TEST_F(FormTest, RendersToAPngFileAndToAMetafile) {
    TempFolder folder;
    auto* panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(50, 30, 40, 20);
    // With no outer bevel, the panel is plain navy out to its edges, which the edge pixels below
    // rely on.
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clNavy);
    const std::string png = folder / "form.png";
    Form->SaveToPng(png);
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 200);
    const auto pixel = [&](int x, int y) {
        // Rows are addressed through the stride rather than width*4, because Cairo may pad each
        // row.
        const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        return PixelToColor(reinterpret_cast<const std::uint32_t*>(row)[x]);
    };
    EXPECT_EQ(pixel(0, 0), clWhite);
    EXPECT_EQ(pixel(50, 30), clNavy);
    // The panel spans x 50..89 and y 30..49 (50+40 and 30+20 are exclusive), so 89,49 is its last
    // navy pixel and 90,50 the first pixel outside it.
    EXPECT_EQ(pixel(89, 49), clNavy);
    EXPECT_EQ(pixel(90, 50), clWhite);
    cairo_surface_destroy(image);
    // A folder that does not exist makes the save raise EInOutError.
    EXPECT_THROW(Form->SaveToPng(folder / "missing/form.png"), EInOutError);

    TMetafile metafile;
    Form->RenderToMetafile(&metafile);
    EXPECT_EQ(metafile.Width(), 200);
    EXPECT_TRUE(metafile.HasRecording());
    TBitmap replay(200, 100);
    replay.Canvas()->Draw(0, 0, &metafile);
    // 60,40 lies inside the panel's 50..89 by 30..49, so replaying the recording redraws it in the
    // same place.
    EXPECT_EQ(replay.Canvas()->Pixels(60, 40), clNavy);
    EXPECT_EQ(replay.Canvas()->Pixels(10, 10), clWhite);
}

// A picture that cannot be written (the disk full) raises with the system's reason and leaves the
// file that was there.
TEST_F(FormTest, AFailedSaveSaysWhyAndLeavesThePictureThatWasThere) {
    TempFolder folder;
    const std::string png = folder / "form.png";
    Form->SaveToPng(png);
    // Keeps the bytes of a good save so that the file can later be shown untouched.
    const std::string good = ReadFileContents(png);
    // A different colour would make the second picture differ, so unchanged bytes prove the file
    // was not overwritten.
    Form->SetColor(clNavy);
    std::string message;
    {
        // 16 bytes is far smaller than any PNG of the form, so the save inside this scope fails
        // with the system's "File too large" reason.
        const FileSizeLimit full(16);
        try {
            Form->SaveToPng(png);
        } catch (const EInOutError& e) {
            message = e.Message();
        }
    }
    EXPECT_EQ(message, "Cannot write the picture file " + png + ". File too large");
    EXPECT_EQ(ReadFileContents(png), good);
    // Only form.png remains, so the failed save leaves no partial or temporary file behind.
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"form.png"});
}

// A window that grows beyond any bitmap in its own paint (as a self-sizing control may) cannot
// show: every picture of its form says so instead of showing a stale or black block.
class GrowingControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // A width far larger than any bitmap that can be created, so the form cannot be pictured while
    // this control is visible.
    int GrowTo = 100000;

protected:
    void Paint() override {
        // It resizes only when the width differs, so once it has reached GrowTo, further paints
        // leave it alone instead of resizing forever.
        if (Width() != GrowTo) SetBounds(Left(), Top(), GrowTo, Height());
    }
};

TEST_F(FormTest, AWindowWithoutABitmapOfItsSizeMakesEveryPictureRaise) {
    TempFolder folder;
    auto* growing = new GrowingControl(Form.get());
    growing->SetParent(Form.get());
    growing->SetBounds(20, 20, 50, 30);
    EXPECT_THROW(Form->SaveToPng(folder / "form.png"), EInvalidOperation);
    // The error comes before any file is created.
    EXPECT_FALSE(std::filesystem::exists(folder / "form.png"));
    // Probing a single pixel fails the same way, since it too needs the whole picture.
    EXPECT_THROW(Form->PixelAt(1, 1), EInvalidOperation);
    try {
        Form->SaveToPng(folder / "form.png");
    } catch (const EInvalidOperation& e) {
        // The message gives the grown width 100000 and the unchanged height 30 from SetBounds.
        EXPECT_NE(e.Message().find("Cannot create a bitmap of 100000x30 pixels"), std::string::npos) << e.Message();
    }
    // Hidden, or back to a size a bitmap can have, it no longer spoils the picture.
    growing->SetVisible(false);
    // A hidden control is not painted, so it does not grow and the picture can be made.
    EXPECT_NO_THROW(Form->SaveToPng(folder / "hidden.png"));
    growing->GrowTo = 60;
    growing->SetVisible(true);
    EXPECT_NO_THROW(Form->SaveToPng(folder / "small.png"));
    // Shown again, it painted and resized itself to 60, a width that a bitmap can hold.
    EXPECT_EQ(growing->Width(), 60);
}

// A child window over the whole form hides the form; windows on top of it or inside it still show.
// The saved picture, the pixel probe and the composed image agree in every arrangement.
TEST_F(FormTest, ChildWindowsCoveringTheFormShowInEveryPicture) {
    // None has only the covering panel; OnTop adds a small panel as the form's child above the
    // cover; Inside makes the small panel a child of the cover.
    enum Extra { None, OnTop, Inside };
    for (const Extra extra : {None, OnTop, Inside}) {
        // A fresh form for each arrangement, so one arrangement's panels cannot affect the next.
        ComponentPtr<TForm> form(new TForm(nullptr));
        form->SetBounds(0, 0, 120, 80);
        // Yellow should never show, since the cover fills the whole client area.
        form->SetColor(clYellow);
        auto* cover = new TPanel(form.get());
        cover->SetParent(form.get());
        cover->SetBevelOuter(bvNone);
        cover->SetColor(clNavy);
        cover->SetBounds(0, 0, form->ClientWidth(), form->ClientHeight());
        if (extra != None) {
            auto* small = new TPanel(form.get());
            // The cast gives both branches of the conditional the common type TWinControl*.
            small->SetParent(extra == OnTop ? static_cast<TWinControl*>(form.get()) : cover);
            small->SetBevelOuter(bvNone);
            small->SetColor(clRed);
            // The cover sits at 0,0, so in either parent the small panel spans 10..29 and contains
            // 15,15.
            small->SetBounds(10, 10, 20, 20);
        }
        form->Show();
        TempFolder folder;
        form->SaveToPng(folder / "form.png");
        cairo_surface_t* saved = cairo_image_surface_create_from_png((folder / "form.png").c_str());
        ASSERT_EQ(cairo_surface_status(saved), CAIRO_STATUS_SUCCESS);
        const SurfacePtr composed = ComposeWindowImage(form.get());
        const auto pixel = [](cairo_surface_t* image, int x, int y) {
            const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
            return PixelToColor(reinterpret_cast<const std::uint32_t*>(row)[x]);
        };
        for (const TPoint p : {TPoint{0, 0}, TPoint{15, 15}, TPoint{119, 79}}) {
            // Red is expected only at 15,15 and only when a small panel exists; the corners show
            // the cover.
            const TColor expected = extra != None && p.X == 15 ? clRed : clNavy;
            EXPECT_EQ(pixel(saved, p.X, p.Y), expected) << extra;
            EXPECT_EQ(pixel(composed.get(), p.X, p.Y), expected) << extra;
            EXPECT_EQ(form->PixelAt(p.X, p.Y), expected) << extra;
        }
        cairo_surface_destroy(saved);
    }
}

TEST_F(FormTest, ControlsDestroyedWhileFocusedOrActiveLeaveNoDanglingReference) {
    auto* panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    auto* inner = new TPanel(Form.get());
    inner->SetParent(panel);
    Form->Show();
    inner->SetFocus();
    // The caret belongs to inner, so freeing inner below must also clear the caret's owner.
    CreateCaret(inner, 1, 12);
    ASSERT_EQ(FocusedControl(), inner);
    panel->Free();  // the focused control's parent goes first: the inner panel loses its parent
    // Losing the focused control's parent clears the form's active control, and focus falls back
    // to the form itself.
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_EQ(FocusedControl(), Form.get());
    // inner survives because Form owns it, but it is left without a parent.
    EXPECT_EQ(inner->Parent(), nullptr);
    inner->Free();
    EXPECT_EQ(Caret().Owner, nullptr);

    Other->Show();
    Other.reset();  // the active form itself
    // Freeing the active form hands the activation back to Form.
    EXPECT_EQ(Screen().ActiveForm(), Form.get());
    Form.reset();
    // With both forms freed, no form is active.
    EXPECT_EQ(Screen().ActiveForm(), nullptr);
}

}  // namespace
