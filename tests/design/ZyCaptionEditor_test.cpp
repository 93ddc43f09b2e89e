// The caption dialog driven through the modal hook as a user drives it: typing, the attribute
// buttons, the character grid, OK and Cancel.

#include "design/ZyCaptionEditor.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/widgets/host.h"

namespace {

using DialogScript = std::function<void(TZyCaptionEditForm*)>;

// Runs the dialog on Caption with Script as the user; returns whether it ended with OK.
bool RunDialog(TZyCaption& Caption, const DialogScript& Script) {
    DialogHookGuard hook([&](const DialogRequest& request) {
        Script(static_cast<TZyCaptionEditForm*>(request.Form));
        return mrNone;
    });
    return EditCaptionInDialog(Caption);
}

// Client point in the form of the middle of a control.
TPoint MiddleOf(const TControl* c) {
    TPoint p{c->Left() + c->Width() / 2, c->Top() + c->Height() / 2};
    for (const TControl* parent = c->Parent(); parent != nullptr && parent->Parent() != nullptr;
         parent = parent->Parent())
        p = {p.X + parent->Left(), p.Y + parent->Top()};
    return p;
}

void ClickOn(TZyCaptionEditForm* form, const TControl* c) {
    const TPoint p = MiddleOf(c);
    SimulateClick(form, p.X, p.Y);
}

// Double-clicks the grid cell of a character code.
void DoubleClickCode(TZyCaptionEditForm* form, int code) {
    TStringGrid* grid = form->CharGrid;
    const int row = (code - 33) / 12;
    grid->SetTopRow(row);
    const TRect cell = grid->CellRect((code - 33) % 12, row);
    SimulateDblClick(form, grid->Left() + cell.Left + 5, grid->Top() + cell.Top + 5);
}

TEST(CaptionEditorTest, TheGridHoldsTheCodes33To254RowByRow) {
    TZyCaptionEditForm form(nullptr);
    EXPECT_EQ(form.CharGrid->Cells(0, 0), "!");
    EXPECT_EQ(form.CharGrid->Cells(11, 0), ",");
    EXPECT_EQ(form.CharGrid->Cells(5, 18), "\u00FE");
    for (int c = 6; c < 12; ++c) EXPECT_EQ(form.CharGrid->Cells(c, 18), "");
    EXPECT_EQ(form.Caption(), "Edit scientiffic string");
}

TEST(CaptionEditorTest, OkStoresTheEditedCaptionWithItsCodes) {
    TZyCaption caption = "U";
    const bool ok = RunDialog(caption, [](TZyCaptionEditForm* form) {
        SimulateKeyStroke(VK_END);
        ClickOn(form, form->ToolButton6);  // subscript
        SimulateTyping("out");
        ClickOn(form, form->ToolButton6);
        SimulateTyping(" / mV");
        ClickOn(form, form->OKButton);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(caption, "U\\-out\\-  / mV");
}

TEST(CaptionEditorTest, CancelAndEscLeaveTheCaptionAlone) {
    for (bool byEsc : {false, true}) {
        TZyCaption caption = "x\\+2\\+";
        const bool ok = RunDialog(caption, [byEsc](TZyCaptionEditForm* form) {
            SimulateTyping("changed");
            if (byEsc) SimulateKeyStroke(VK_ESCAPE);
            else ClickOn(form, form->CancelButton);
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(caption, "x\\+2\\+");
    }
}

TEST(CaptionEditorTest, TheGridInsertsCharactersAtTheCaret) {
    TZyCaption caption = "ab";
    RunDialog(caption, [](TZyCaptionEditForm* form) {
        SimulateKeyStroke(VK_END);
        DoubleClickCode(form, 33);
        DoubleClickCode(form, 92);  // the backslash cell gives a literal backslash
        DoubleClickCode(form, 254);
        form->CharGrid->SetCol(11);
        form->CharGrid->SetRow(18);  // an empty cell
        ClickOn(form, form->TransferCharButton);
        EXPECT_EQ(FocusedControl(), form->SciStringEdit);
        EXPECT_EQ(form->SciStringEdit->Text(), "ab!\\\u00FE");
        ClickOn(form, form->OKButton);
    });
    EXPECT_EQ(caption, "ab!\\\\\u00FE");
}

TEST(CaptionEditorTest, TheToolButtonsAndTheGridFollowTheCaret) {
    TZyCaption caption = "a\\sb\\s c";
    RunDialog(caption, [](TZyCaptionEditForm* form) {
        SimulateKeyStroke(VK_HOME);
        SimulateKeyStroke(VK_RIGHT);
        SimulateKeyStroke(VK_RIGHT);  // after the Symbol b
        EXPECT_TRUE(form->DoSymbolFont->Checked());
        EXPECT_TRUE(form->ToolButton9->Down());
        EXPECT_EQ(form->CharGrid->Font()->Name(), "Symbol");
        SimulateKeyStroke(VK_END);
        EXPECT_FALSE(form->ToolButton9->Down());
        EXPECT_EQ(form->CharGrid->Font()->Name(), "Arial");
        ClickOn(form, form->ToolButton1);  // bold at the caret
        EXPECT_TRUE(form->ToolButton1->Down());
        SimulateKeyStroke(VK_LEFT, {ssShift});
        ClickOn(form, form->ToolButton3);  // underline on the selection
        ClickOn(form, form->OKButton);
    });
    EXPECT_EQ(caption, "a\\sb\\s\\uc");
}

}  // namespace
