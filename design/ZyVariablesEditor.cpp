/*
 * Builds the fit-variables dialog in code and keeps one copy of the coefficients, Vars, in step
 * with its rows. SetVars and the plus and minus buttons change Vars and then call SetupScreen,
 * which throws away all rows and builds one label and float edit per value. Each edit carries its
 * index as its tag, so ZyFloatEditChange writes typed values straight back into Vars.
 * TZyVariablesEditor fills the dialog from a fitted line's Variables and hands Vars to SetCoefs
 * only after an OK.
 */
#include "design/ZyVariablesEditor.h"

#include <algorithm>

#include "analysis/ZyFittedLine.h"
#include "controls/ZyFloatEdit.h"
#include "core/ZyStrings.h"
#include "platform/classes/application.h"
#include "platform/classes/typeinfo.h"
#include "platform/widgets/label.h"

namespace {

// Registers the form class with the platform's class registry when this unit's statics are
// initialised.
const TClassInfo* const editVarsFormClass = RegisterClass<TEditVarsForm, TForm>();

// Each row sits 20 pixels below the previous one; the scroll box stops growing at 200 pixels and
// scrolls beyond that.
constexpr int RowPitch = 20;
constexpr int MaxScrollBoxHeight = 200;

// Only ASCII capitals are changed; every other byte passes through as it is.
std::string LowerCase(std::string Text) {
    for (char& c : Text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return Text;
}

// The plus and minus pictures, black on a clOlive background.
void DrawSign(TBitBtn* Button, bool Plus) {
    TBitmap glyph(16, 16);
    TCanvas* canvas = glyph.Canvas();
    canvas->Brush()->SetColor(clOlive);
    canvas->FillRect({0, 0, 16, 16});
    canvas->Brush()->SetColor(clBlack);
    // A horizontal bar 3..13 across and 7..9 down; the plus adds a vertical bar 7..9 across and
    // 3..13 down that crosses it in the middle.
    canvas->FillRect({3, 7, 13, 9});
    if (Plus) canvas->FillRect({7, 3, 9, 13});
    Button->SetGlyph(&glyph);
}

}  // namespace

TEditVarsForm::TEditVarsForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Edit Variables");
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    SetColor(clBtnFace);
    SetShowHint(true);
    SetBounds(Left(), Top(), 187, 175);

    ScrollBox1 = new TScrollBox(this);
    ScrollBox1->SetName("ScrollBox1");
    ScrollBox1->SetParent(this);
    ScrollBox1->SetBounds(0, 0, 179, 33);
    ScrollBox1->SetBorderStyle(bsNone);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 81, 179, 60);
    Panel1->SetBevelOuter(bvNone);

    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetName("BitBtn1");
    BitBtn1->SetParent(Panel1);
    BitBtn1->SetBounds(96, 23, 75, 25);
    // The OK kind closes the modal dialog with mrOk, the result TZyVariablesEditor::Edit checks
    // before taking Vars.
    BitBtn1->SetKind(bkOK);

    PlusBtn = new TBitBtn(this);
    PlusBtn->SetName("PlusBtn");
    PlusBtn->SetParent(Panel1);
    PlusBtn->SetBounds(16, 24, 25, 25);
    PlusBtn->SetHint("Increase Number of Variables");
    DrawSign(PlusBtn, true);
    PlusBtn->OnClick = TNotifyEvent(this, &TEditVarsForm::PlusBtnClick);

    MinusBtn = new TBitBtn(this);
    MinusBtn->SetName("MinusBtn");
    MinusBtn->SetParent(Panel1);
    MinusBtn->SetBounds(48, 24, 25, 25);
    MinusBtn->SetHint("Reduce Number of Variables");
    DrawSign(MinusBtn, false);
    MinusBtn->OnClick = TNotifyEvent(this, &TEditVarsForm::MinusBtnClick);
    // With no rows yet the form becomes 179 wide and 81 + 60 = 141 high.
    FitToContent();
}

void TEditVarsForm::SetVars(const TZyRealArray& A) {
    Vars = A;
    SetupScreen();
}

void TEditVarsForm::SetupScreen() {
    // The rows of the previous build go first, last first.
    while (ScrollBox1->ComponentCount() > 0) ScrollBox1->Components(ScrollBox1->ComponentCount() - 1)->Free();
    // Back at the top before rows are placed, so the coordinates given below count from the first
    // row.
    ScrollBox1->SetVertPosition(0);
    for (std::size_t i = 0; i < Vars.size(); ++i) {
        const int row = static_cast<int>(i);
        auto* label = new TLabel(ScrollBox1);
        label->SetParent(ScrollBox1);
        label->SetAutoSize(false);
        label->SetAlignment(taRightJustify);
        // Labels sit 4 pixels lower than their edits; row 2 puts the label at 48 and the edit at
        // 44.
        label->SetBounds(12, RowPitch * row + 8, 12, 13);
        // Row 0 takes the header of column 1, lowercased, followed by "=".
        label->SetCaption(LowerCase(ColumnToCharHeader(row + 1)) + "=");

        auto* edit = new TZyFloatEdit(ScrollBox1);
        edit->SetParent(ScrollBox1);
        // The tag is the Vars index that ZyFloatEditChange writes to.
        edit->SetTag(row);
        edit->SetBounds(27, RowPitch * row + 4, 120, edit->Height());
        // The value is set before OnChange is bound, so filling the edit does not run
        // ZyFloatEditChange.
        edit->SetValue(Vars[i]);
        edit->OnChange = TNotifyEvent(this, &TEditVarsForm::ZyFloatEditChange);
    }
    // Three values give 3 * 20 + 10 = 70 pixels; ten would give 210, capped to 200.
    const int height = std::min(RowPitch * static_cast<int>(Vars.size()) + 10, MaxScrollBoxHeight);
    ScrollBox1->SetHeight(height);
    // The panel follows one pixel below the box, and FitToContent then resizes the form around
    // both.
    Panel1->SetTop(height + 1);
    FitToContent();
}

void TEditVarsForm::FitToContent() { SetBounds(Left(), Top(), ScrollBox1->Width(), Panel1->Top() + Panel1->Height()); }

void TEditVarsForm::ZyFloatEditChange(TObject* Sender) {
    auto* edit = dynamic_cast<TZyFloatEdit*>(Sender);
    if (edit == nullptr) return;
    const auto index = static_cast<std::size_t>(edit->Tag());
    // The bounds check keeps a tag from an outdated row from writing outside Vars.
    if (index < Vars.size()) Vars[index] = static_cast<double>(edit->Value());
}

void TEditVarsForm::PlusBtnClick(TObject*) {
    // A new coefficient starts at 0, and the rows are built again from scratch.
    Vars.push_back(0);
    SetupScreen();
}

void TEditVarsForm::MinusBtnClick(TObject*) {
    if (Vars.empty()) return;
    Vars.pop_back();
    SetupScreen();
}

// ---- component editor --------------------------------------------------------------------------

void TZyVariablesEditor::Edit() {
    auto* line = dynamic_cast<TZyFittedLine*>(Component());
    // Any other component leaves the editor with nothing to do.
    if (line == nullptr) return;
    ComponentPtr<TEditVarsForm> form(new TEditVarsForm(Application()));
    form->SetVars(line->Variables());
    if (form->ShowModal() != mrOk) return;
    // Vars is read only after OK, so a cancelled dialog leaves the line's coefficients unchanged.
    const TZyRealArray values = form->Vars;
    line->SetCoefs(values);
    if (Designer() != nullptr) Designer()->Modified();
}

void TZyVariablesEditor::ExecuteVerb(int Index) {
    if (Index == 0) Edit();
}

// Only index 0 has a caption, which matches the single verb GetVerbCount reports.
std::string TZyVariablesEditor::GetVerb(int Index) { return Index == 0 ? "&Variables Editor" : std::string(); }

int TZyVariablesEditor::GetVerbCount() { return 1; }
