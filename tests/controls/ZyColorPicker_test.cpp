/*
 * Drives the colour picker combo and its drop-down palette through simulated clicks, key presses
 * and dialog hooks, reaching the palette through the global ZyColorPickerForm that combos share.
 * The fixture puts one combo on a shown form and counts its OnChanged events. It also points the
 * user folders at a temporary folder, so the palette reads and writes its saved custom colours
 * there. Members are built in declaration order: the temporary folder, then the fake folders, then
 * the call that frees any earlier palette, then the combo. The destructor body runs before those
 * members are destroyed, so the palette saves its colours while the fake folders are still in
 * force.
 */
#include "controls/ZyColorPicker.h"

#include <gtest/gtest.h>

#include <fstream>

#include "controls/RegIniFile.h"
#include "platform/graphics/screen.h"
#include "tests/support/fake_user_folders.h"
#include "tests/support/temp_folder.h"
#include "tests/support/widget_fixture.h"

namespace {

constexpr TColor FrameGreyForTest = 0x808080;

class ColorPickerTest : public WidgetTest {
protected:
    ColorPickerTest() {
        Combo->SetParent(Form.get());
        // The width of 0 is not kept: the first test expects 51 for this height of 30.
        Combo->SetBounds(10, 10, 0, 30);
        Combo->OnChanged = TNotifyEvent(&Events, &Counter::Changed);
        ShowAndPaint();
    }
    ~ColorPickerTest() override {
        Combo->Free();
        FreeColorPickerForm();  // saves into the temporary folder while it is still set
    }
    // Drops the combo down with a click, as the user would.
    TZyColorPickerForm* Drop() {
        // (15, 15) in form coordinates is 5 pixels inside the combo placed at (10, 10).
        SimulateClick(Form.get(), 15, 15);
        return ZyColorPickerForm;
    }
    void ClickSwatch(int index) {
        // Each click lands 10 pixels inside the swatch's top-left corner, in the palette's own
        // coordinates.
        TZyColorBtn* b = ZyColorPickerForm->Buttons(index);
        SimulateClick(ZyColorPickerForm, b->Left() + 10, b->Top() + 10);
    }
    class Counter : public TObject {
    public:
        void Changed(TObject*) { ++changes; }
        int changes = 0;
    } Events;

    TempFolder Home;
    FakeUserFolders Folders{"/usr/bin/probe",
                            {{"HOME", Home.Path() + "home"}, {"XDG_CONFIG_HOME", Home.Path() + "config"}}};
    // A palette left by earlier code read another folder: the first combo here makes a new one.
    bool FreshPalette = (FreeColorPickerForm(), true);
    TZyColorPickCombo* Combo = new TZyColorPickCombo(Form.get());
};

TEST_F(ColorPickerTest, TheWidthFollowsTheHeightAndTheSquareIsInset) {
    EXPECT_EQ(Combo->Width(), 51);
    Combo->SetActiveColor(clRed);
    Application()->ProcessMessages();
    // At 6 pixels in lies the frame, at 10 pixels in the chosen colour, and at 24 pixels across
    // the combo's background outside the square.
    EXPECT_EQ(Form->PixelAt(10 + 6, 10 + 6), ColorToRGB(FrameGreyForTest));
    EXPECT_EQ(Form->PixelAt(10 + 10, 10 + 10), ColorToRGB(clRed));
    EXPECT_EQ(Form->PixelAt(10 + 24, 10 + 10), ColorToRGB(clWindow));
}

TEST_F(ColorPickerTest, ASwatchClickPicksItsColourOnceAndClosesThePalette) {
    TZyColorPickerForm* palette = Drop();
    ASSERT_TRUE(palette->Visible());
    EXPECT_EQ(palette->Combo(), Combo);
    // The palette opens directly below the combo, with its top at the combo's bottom edge in
    // screen coordinates.
    EXPECT_EQ(palette->BoundsRect().Top, Combo->ClientToScreen({0, 30}).Y);
    ClickSwatch(27);  // row 4, column 3: $0000FF
    EXPECT_FALSE(palette->Visible());
    EXPECT_EQ(Combo->ActiveColor(), 0x0000FF);
    EXPECT_EQ(Events.changes, 1);
    Drop();
    // Reopening shows the active colour's swatch pressed.
    EXPECT_TRUE(palette->Buttons(27)->Down());
    ClickSwatch(27);  // the same colour: no change event
    EXPECT_EQ(Events.changes, 1);
    EXPECT_FALSE(palette->Visible());
}

TEST_F(ColorPickerTest, SystemColoursAndColoursInNoTableAreShown) {
    Combo->SetActiveColor(clBtnFace);
    TZyColorPickerForm* palette = Drop();
    // Slot 56 + 5 is the swatch for clBtnFace; slot 0 stays up because the colour has a swatch of
    // its own.
    EXPECT_TRUE(palette->Buttons(56 + 5)->Down());
    EXPECT_EQ(palette->Buttons(56 + 5)->Hint(), "Button Face");
    EXPECT_FALSE(palette->Buttons(0)->Down());
    SimulateKeyPress(27);  // Esc closes
    EXPECT_FALSE(palette->Visible());
    Combo->SetActiveColor(0x123456);
    Drop();
    // Slot 0 takes a colour found in no swatch, so it is pressed and painted in that colour.
    EXPECT_TRUE(palette->Buttons(0)->Down());
    EXPECT_EQ(palette->Buttons(0)->SqareColor(), 0x123456);
    EXPECT_FALSE(palette->Buttons(56 + 5)->Down());
}

TEST_F(ColorPickerTest, NearTheScreenEdgesThePaletteMovesLeftAndOpensAbove) {
    // The form is 40 pixels from the right edge and 60 from the bottom, too close for the palette
    // to fit right of or below the combo.
    Form->SetBounds(Screen().Width() - 40, Screen().Height() - 60, 200, 100);
    TZyColorPickerForm* palette = Drop();
    EXPECT_EQ(palette->BoundsRect().Right, Screen().Width());
    EXPECT_EQ(palette->BoundsRect().Bottom, Combo->ClientToScreen({0, 0}).Y);
}

TEST_F(ColorPickerTest, TheDialogPicksACustomColourAndCancelKeepsThePaletteOpen) {
    TZyColorPickerForm* palette = Drop();
    {
        // The guard answers every dialog with mrCancel only until the end of this block.
        DialogHookGuard cancel([](const DialogRequest&) { return mrCancel; });
        SimulateClick(palette, palette->OtherBtn()->Left() + 5, palette->OtherBtn()->Top() + 5);
    }
    EXPECT_TRUE(palette->Visible());
    // Cancelling leaves the combo's colour at its default of clBlack.
    EXPECT_EQ(Combo->ActiveColor(), clBlack);
    bool inDialog = false;
    DialogHookGuard ok([&](const DialogRequest& r) {
        // InDialog is read while the dialog runs; it is false again afterwards.
        inDialog = ZyColorPickerForm->InDialog();
        auto* dialog = static_cast<TColorDialogForm*>(r.Form);
        dialog->SetChosenColor(0x204060);
        dialog->CustomColors()->SetValues("ColorB", "204060");
        return mrOk;
    });
    SimulateClick(palette, palette->OtherBtn()->Left() + 5, palette->OtherBtn()->Top() + 5);
    EXPECT_TRUE(inDialog);
    EXPECT_FALSE(palette->InDialog());
    EXPECT_FALSE(palette->Visible());
    EXPECT_EQ(Combo->ActiveColor(), 0x204060);
    EXPECT_EQ(palette->Buttons(0)->SqareColor(), 0x204060);
}

TEST_F(ColorPickerTest, CustomColoursSurviveARestartAndBadTextIsDropped) {
    Drop();
    // Freeing the palette writes its custom colours to the "CustomColors" section of the
    // "ZyColorPicker" settings file.
    ZyColorPickerForm->ColorDialog()->CustomColors()->SetValues("ColorC", "FF8000");
    FreeColorPickerForm();
    EXPECT_EQ(TRegIniFile("ZyColorPicker").ReadString("CustomColors", "ColorC", ""), "FF8000");
    {
        TRegIniFile reg("ZyColorPicker");
        // Eight hex digits are read back; the nine-digit value and "xyz" are not.
        reg.WriteString("CustomColors", "ColorA", "12345678");
        reg.WriteString("CustomColors", "ColorD", "123456789");  // nine digits
        reg.WriteString("CustomColors", "ColorE", "xyz");
        reg.UpdateFile();
    }
    // The earlier palette was freed, so this combo makes a new one, which loads the edited file.
    auto* second = new TZyColorPickCombo(Form.get());
    TColorDialog* dialog = ZyColorPickerForm->ColorDialog();
    // The dialog always holds 16 entries; ColorA is index 0, ColorC index 2 and ColorE index 4.
    EXPECT_EQ(dialog->CustomColors()->Count(), 16);
    EXPECT_EQ(dialog->CustomColor(0), std::optional<TColor>(0x12345678));
    EXPECT_EQ(dialog->CustomColor(2), std::optional<TColor>(0xFF8000));
    EXPECT_EQ(dialog->CustomColors()->Values("ColorD"), "");
    EXPECT_EQ(dialog->CustomColor(4), std::nullopt);
    second->Free();
}

TEST_F(ColorPickerTest, AFreedComboIsNeverCalledByThePalette) {
    TZyColorPickerForm* palette = Drop();
    Combo->Free();
    // The new combo does not take over the palette opened by the freed one.
    Combo = new TZyColorPickCombo(Form.get());
    EXPECT_FALSE(palette->Visible());
    EXPECT_EQ(palette->Combo(), nullptr);
    palette->Show();
    // With no combo attached, a swatch click must not reach the freed combo.
    EXPECT_NO_THROW(palette->BtnClick(palette->Buttons(3)));  // ASan would catch a freed combo
}

TEST_F(ColorPickerTest, ASquareOfTheFaceColourStillShows) {
    auto* b = new TZyColorBtn(Form.get());
    b->SetParent(Form.get());
    b->SetBounds(100, 10, 20, 20);
    b->SetColor(clBtnFace);
    b->SetSqareColor(clBtnFace);
    Application()->ProcessMessages();
    // Even when the square's colour matches the button's face, 3 pixels in still shows the frame.
    EXPECT_EQ(Form->PixelAt(100 + 3, 10 + 3), ColorToRGB(FrameGreyForTest));  // the glyph's frame
}

}  // namespace
