/*
 * Builds the caption dialog entirely in code and runs it for EditCaptionInDialog. The constructor
 * draws the tool images, then builds the tool bar, the seven actions, the grid, the caption edit
 * and the three buttons, and finally fills the grid. CreateToolBar must run before CreateActions,
 * because the actions use ImageList1 and are attached to ToolButton1..9. CreateControls must run
 * before FormCreate, which fills CharGrid. An action toggles an attribute in SciStringEdit, and
 * the edit's caret event feeds the attributes at the caret back into the actions' checked states
 * and the grid font. The grid and the insert button insert characters at the caret.
 */
#include "design/ZyCaptionEditor.h"

#include "platform/classes/application.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/utf8.h"

namespace {

const TClassInfo* const captionEditFormClass = RegisterClass<TZyCaptionEditForm, TForm>();

// The character codes of the grid: row by row from 33 to 254.
constexpr int FirstGridCode = 33;
constexpr int LastGridCode = 254;

// One tool image: Text drawn in the middle of a 16 x 16 picture on a clSilver mask.
void AddToolImage(TImageList* Images, const std::string& Text, TFontStyles Style, const std::string& FontName) {
    // Text is centred by halving the spare width and height. For example, a glyph 8 pixels wide is
    // drawn at x = (16 - 8) / 2 = 4. Adding the image with clSilver as its mask colour makes the
    // silver background transparent.
    TBitmap image(16, 16);
    TCanvas* canvas = image.Canvas();
    canvas->Brush()->SetColor(clSilver);
    canvas->FillRect({0, 0, 16, 16});
    canvas->Font()->SetName(FontName);
    canvas->Font()->SetHeight(-12);
    canvas->Font()->SetStyle(Style);
    canvas->Font()->SetColor(clBlack);
    // Clear brush, so TextOut does not paint a box over the silver background behind the glyph.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut((16 - canvas->TextWidth(Text)) / 2, (16 - canvas->TextHeight(Text)) / 2, Text);
    Images->Add(&image, clSilver);
}

// The small raised or lowered "x" with its script, drawn as a tool image.
void AddScriptImage(TImageList* Images, bool Superscript) {
    TBitmap image(16, 16);
    TCanvas* canvas = image.Canvas();
    canvas->Brush()->SetColor(clSilver);
    canvas->FillRect({0, 0, 16, 16});
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetName("Arial");
    canvas->Font()->SetColor(clBlack);
    canvas->Font()->SetHeight(-11);
    // The base "x" sits at (1, 2). The smaller "2" goes at x = 9, at y = 0 for a superscript and y
    // = 7 for a subscript.
    canvas->TextOut(1, 2, "x");
    canvas->Font()->SetHeight(-8);
    canvas->Font()->SetColor(clNavy);
    canvas->TextOut(9, Superscript ? 0 : 7, "2");
    Images->Add(&image, clSilver);
}

}  // namespace

TZyCaptionEditForm::TZyCaptionEditForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Edit scientiffic string");
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    SetColor(clBtnFace);
    // The client area of the designed window (its frame and title bar left out).
    SetBounds(Left(), Top(), 344, 264);
    // Order matters: the actions need the image list and buttons from CreateToolBar, and
    // FormCreate needs the grid from CreateControls.
    CreateToolBar();
    CreateActions();
    CreateControls();
    FormCreate(this);
}

void TZyCaptionEditForm::CreateToolBar() {
    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    // Image indices follow this order of adding: 0 to 3 for B, I, U and S, 4 for superscript, 5
    // for subscript, 6 for the Symbol "W". CreateActions refers to them by these numbers.
    AddToolImage(ImageList1, "B", {fsBold}, "Arial");
    AddToolImage(ImageList1, "I", {fsItalic}, "Arial");
    AddToolImage(ImageList1, "U", {fsUnderline}, "Arial");
    AddToolImage(ImageList1, "S", {fsStrikeOut}, "Arial");
    AddScriptImage(ImageList1, true);
    AddScriptImage(ImageList1, false);
    AddToolImage(ImageList1, "W", {}, "Symbol");

    ToolBar1 = new TToolBar(this);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetParent(this);
    ToolBar1->SetBounds(0, 0, 344, 30);
    ToolBar1->SetFlat(true);
    ToolBar1->SetBorderWidth(1);
    ToolBar1->SetEdgeBorders({ebLeft, ebTop, ebRight, ebBottom});
    ToolBar1->SetShowHint(true);
    ToolBar1->SetImages(ImageList1);
    // Pointers to the member fields, so the loop can create, name ("ToolButton1" to "ToolButton9"
    // from i + 1) and store each button.
    TToolButton** buttons[] = {&ToolButton1, &ToolButton2, &ToolButton3, &ToolButton4, &ToolButton5,
                               &ToolButton6, &ToolButton7, &ToolButton8, &ToolButton9};
    for (int i = 0; i < 9; ++i) {
        TToolButton* button = new TToolButton(this);
        button->SetName("ToolButton" + std::to_string(i + 1));
        *buttons[i] = button;
    }
    // The two separators divide the four style buttons, the two script buttons and the Symbol
    // button. They get no action in CreateActions.
    ToolButton5->SetStyle(tbsSeparator);
    ToolButton8->SetStyle(tbsSeparator);
    for (TToolButton* button : {ToolButton1, ToolButton2, ToolButton3, ToolButton4, ToolButton5, ToolButton6,
                                ToolButton7, ToolButton8, ToolButton9})
        button->SetParent(ToolBar1);
}

void TZyCaptionEditForm::CreateActions() {
    ActionList1 = new TActionList(this);
    ActionList1->SetName("ActionList1");
    ActionList1->SetImages(ImageList1);
    // One row per action: the member to store it in, its name, hint, image index and execute
    // handler.
    struct Row {
        TAction** Field;
        const char* Name;
        const char* Hint;
        int Image;
        void (TZyCaptionEditForm::*Handler)(TObject*);
    };
    // The subscript row uses image 5 and the superscript row image 4, matching the order the
    // images were added in CreateToolBar.
    const Row rows[] = {
        {&DoBold, "DoBold", "Bold", 0, &TZyCaptionEditForm::DoBoldExecute},
        {&DoItalic, "DoItalic", "Italic", 1, &TZyCaptionEditForm::DoItalicExecute},
        {&DoUnderline, "DoUnderline", "Underline", 2, &TZyCaptionEditForm::DoUnderlineExecute},
        {&DoStrikeOut, "DoStrikeOut", "Strikeout", 3, &TZyCaptionEditForm::DoStrikeOutExecute},
        {&DoSubscript, "DoSubscript", "Subscript", 5, &TZyCaptionEditForm::DoSubscriptExecute},
        {&DoSuperscript, "DoSuperscript", "Superscript", 4, &TZyCaptionEditForm::DoSuperscriptExecute},
        {&DoSymbolFont, "DoSymbolFont", "Symbol", 6, &TZyCaptionEditForm::DoSymbolFontExecute},
    };
    for (const Row& row : rows) {
        auto* action = new TAction(this);
        action->SetName(row.Name);
        action->SetActionList(ActionList1);
        action->SetHint(row.Hint);
        action->SetImageIndex(row.Image);
        action->OnExecute = TNotifyEvent(this, row.Handler);
        *row.Field = action;
    }
    ToolButton1->SetAction(DoBold);
    ToolButton2->SetAction(DoItalic);
    ToolButton3->SetAction(DoUnderline);
    ToolButton4->SetAction(DoStrikeOut);
    ToolButton6->SetAction(DoSubscript);
    ToolButton7->SetAction(DoSuperscript);
    ToolButton9->SetAction(DoSymbolFont);
}

void TZyCaptionEditForm::CreateControls() {
    CharGrid = new TStringGrid(this);
    CharGrid->SetName("CharGrid");
    CharGrid->SetParent(this);
    CharGrid->SetBounds(8, 104, 329, 120);
    // 12 columns of 25 pixels fit across the grid, but 19 rows of 25 pixels do not fit its height
    // of 120, hence only a vertical scroll bar.
    CharGrid->SetColCount(12);
    CharGrid->SetRowCount(19);
    CharGrid->SetFixedCols(0);
    CharGrid->SetFixedRows(0);
    CharGrid->SetDefaultColWidth(25);
    CharGrid->SetDefaultRowHeight(25);
    CharGrid->SetScrollBars(ssVertical);
    CharGrid->Font()->SetName("MS Sans Serif");
    CharGrid->Font()->SetHeight(-16);
    // Kept out of the tab order, so keyboard focus stays in the caption edit. The click handlers
    // also send focus back there.
    CharGrid->SetTabStop(false);
    CharGrid->OnClick = TNotifyEvent(this, &TZyCaptionEditForm::CharGridClick);
    CharGrid->OnDblClick = TNotifyEvent(this, &TZyCaptionEditForm::CharGridDblClick);

    OKButton = new TButton(this);
    OKButton->SetName("OKButton");
    OKButton->SetParent(this);
    OKButton->SetBounds(208, 232, 75, 25);
    OKButton->SetCaption("OK");
    // Ends ShowModal with mrOk, which is the only result for which EditCaptionInDialog copies the
    // caption back.
    OKButton->SetModalResult(mrOk);

    CancelButton = new TButton(this);
    CancelButton->SetName("CancelButton");
    CancelButton->SetParent(this);
    CancelButton->SetBounds(64, 232, 75, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);

    TransferCharButton = new TButton(this);
    TransferCharButton->SetName("TransferCharButton");
    TransferCharButton->SetParent(this);
    TransferCharButton->SetBounds(8, 72, 329, 25);
    TransferCharButton->SetCaption("^  Insert selected character ^");
    // Shares the double-click handler, so the button inserts the character at the grid cursor.
    TransferCharButton->OnClick = TNotifyEvent(this, &TZyCaptionEditForm::CharGridDblClick);

    SciStringEdit = new TZyCaptionEdit(this);
    SciStringEdit->SetName("SciStringEdit");
    SciStringEdit->SetParent(this);
    SciStringEdit->SetBounds(8, 40, 329, 26);
    SciStringEdit->Font()->SetName("Arial");
    SciStringEdit->Font()->SetHeight(-16);
    SciStringEdit->OnCaretChanged = TZyOnCaretChangedEvent(this, &TZyCaptionEditForm::SciStringEditCaretChanged);
    SetActiveControl(SciStringEdit);
}

void TZyCaptionEditForm::FormCreate(TObject*) {
    const int columns = CharGrid->ColCount();
    for (int r = 0; r < CharGrid->RowCount(); ++r)
        for (int c = 0; c < columns; ++c) {
            // A cell's code is columns * row + column + 33. For example, row 1, column 2 gives 12
            // + 2 + 33 = 47. Cells whose code passes 254 get no text.
            const int code = columns * r + c + FirstGridCode;
            if (code <= LastGridCode)
                CharGrid->SetCells(c, r, EncodeUtf8(std::u32string(1, static_cast<char32_t>(code))));
        }
}

void TZyCaptionEditForm::CharGridDblClick(TObject*) {
    // Same formula as FormCreate, so the cell under the cursor maps back to the code it shows. An
    // empty cell inserts nothing but still returns focus.
    const int code = CharGrid->ColCount() * CharGrid->Row() + CharGrid->Col() + FirstGridCode;
    if (code <= LastGridCode) {
        // A backslash is a literal one, not the start of a code.
        SciStringEdit->Insert(code == '\\' ? "\\\\" : EncodeUtf8(std::u32string(1, static_cast<char32_t>(code))));
    }
    // Focus goes back to the caption edit with no selection, so typing continues at the caret.
    SciStringEdit->SetFocus();
    SciStringEdit->NoSelection();
}

// A single click only returns focus to the edit. Inserting needs a double click or the insert
// button.
void TZyCaptionEditForm::CharGridClick(TObject*) {
    SciStringEdit->SetFocus();
    SciStringEdit->NoSelection();
}

void TZyCaptionEditForm::SciStringEditCaretChanged(bool Bold, bool Italic, bool Underline, bool StrikeOut,
                                                   bool Subscript, bool Superscript, bool SymbolFont) {
    // The caption edit reports the attributes at the caret, and the checked actions make their
    // tool buttons show them.
    DoBold->SetChecked(Bold);
    DoItalic->SetChecked(Italic);
    DoUnderline->SetChecked(Underline);
    DoStrikeOut->SetChecked(StrikeOut);
    DoSubscript->SetChecked(Subscript);
    DoSuperscript->SetChecked(Superscript);
    DoSymbolFont->SetChecked(SymbolFont);
    // The grid shows its glyphs in Symbol while the caret is in Symbol text, and otherwise in the
    // edit's own font.
    CharGrid->Font()->SetName(DoSymbolFont->Checked() ? "Symbol" : SciStringEdit->Font()->Name());
}

// Each action handler only calls the matching attribute method of the caption edit. The edit then
// reports the new state through its caret event.
void TZyCaptionEditForm::DoBoldExecute(TObject*) { SciStringEdit->BoldAtrribute(); }
void TZyCaptionEditForm::DoItalicExecute(TObject*) { SciStringEdit->ItalicAtrribute(); }
void TZyCaptionEditForm::DoUnderlineExecute(TObject*) { SciStringEdit->UnderlineAtrribute(); }
void TZyCaptionEditForm::DoStrikeOutExecute(TObject*) { SciStringEdit->StrikeoutAtrribute(); }
void TZyCaptionEditForm::DoSubscriptExecute(TObject*) { SciStringEdit->SubscriptAtrribute(); }
void TZyCaptionEditForm::DoSuperscriptExecute(TObject*) { SciStringEdit->SuperscriptAtrribute(); }
void TZyCaptionEditForm::DoSymbolFontExecute(TObject*) { SciStringEdit->SymbolAtrribute(); }

bool EditCaptionInDialog(TZyCaption& Caption) {
    // The Application owns the form, and ComponentPtr frees it when the function returns on either
    // path.
    ComponentPtr<TZyCaptionEditForm> form(new TZyCaptionEditForm(Application()));
    form->SciStringEdit->SetText(Caption);
    // On Cancel or Esc, Caption is left untouched and false is returned.
    if (form->ShowModal() != mrOk) return false;
    Caption = form->SciStringEdit->Caption();
    return true;
}
