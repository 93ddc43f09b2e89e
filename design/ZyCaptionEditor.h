#pragma once
// The caption dialog: a rich-caption edit, a tool bar with the seven attribute commands (their
// buttons show the attributes at the caret), a grid of the characters 33..254 to insert (shown in
// the Symbol font while the caret is in Symbol text), and OK and Cancel.

#include "controls/ZyCaptionEdit.h"
#include "platform/widgets/actions.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/form.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/imagelist.h"
#include "platform/widgets/toolbar.h"

class TZyCaptionEditForm : public TForm {
public:
    explicit TZyCaptionEditForm(TComponent* AOwner);

    TImageList* ImageList1;
    TToolBar* ToolBar1;
    TToolButton* ToolButton1;
    TToolButton* ToolButton2;
    TToolButton* ToolButton3;
    TToolButton* ToolButton4;
    TToolButton* ToolButton5;
    TToolButton* ToolButton6;
    TToolButton* ToolButton7;
    TToolButton* ToolButton8;
    TToolButton* ToolButton9;
    TStringGrid* CharGrid;
    TButton* OKButton;
    TButton* CancelButton;
    TButton* TransferCharButton;
    TActionList* ActionList1;
    TAction* DoBold;
    TAction* DoItalic;
    TAction* DoUnderline;
    TAction* DoStrikeOut;
    TAction* DoSubscript;
    TAction* DoSuperscript;
    TAction* DoSymbolFont;
    TZyCaptionEdit* SciStringEdit;

    void FormCreate(TObject* Sender);
    void CharGridDblClick(TObject* Sender);
    void CharGridClick(TObject* Sender);
    void SciStringEditCaretChanged(bool Bold, bool Italic, bool Underline, bool StrikeOut, bool Subscript,
                                   bool Superscript, bool SymbolFont);
    void DoBoldExecute(TObject* Sender);
    void DoItalicExecute(TObject* Sender);
    void DoUnderlineExecute(TObject* Sender);
    void DoStrikeOutExecute(TObject* Sender);
    void DoSubscriptExecute(TObject* Sender);
    void DoSuperscriptExecute(TObject* Sender);
    void DoSymbolFontExecute(TObject* Sender);

private:
    void CreateToolBar();
    void CreateActions();
    void CreateControls();
};

// Edits Caption in the dialog (owned by the application, freed afterwards); true, with the
// edited caption stored, when the dialog ends with OK.
bool EditCaptionInDialog(TZyCaption& Caption);
