#pragma once
// The fit-variables dialog: one row "a=", "b=", ... with a float edit per coefficient in a scroll
// box, buttons that add or remove the last coefficient, and OK. TZyVariablesEditor opens it from
// a fitted line's context menu ("&Variables Editor") and gives the line the edited coefficients.

#include "core/ZyTypes.h"
#include "platform/designer/compedit.h"
#include "platform/widgets/bitbtn.h"
#include "platform/widgets/form.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/scrollbox.h"

class TEditVarsForm : public TForm {
public:
    explicit TEditVarsForm(TComponent* AOwner);

    TScrollBox* ScrollBox1;
    TPanel* Panel1;
    TBitBtn* BitBtn1;
    TBitBtn* PlusBtn;
    TBitBtn* MinusBtn;

    // The dialog's own copy of the values; read it after an OK.
    TZyRealArray Vars;

    void SetVars(const TZyRealArray& A);
    void ZyFloatEditChange(TObject* Sender);
    void PlusBtnClick(TObject* Sender);
    // Nothing to remove at 0 values: the button does nothing.
    void MinusBtnClick(TObject* Sender);

private:
    void SetupScreen();
    // The client size follows the scroll box and the panel below it.
    void FitToContent();
};

class TZyVariablesEditor : public TComponentEditor {
public:
    void Edit() override;
    void ExecuteVerb(int Index) override;
    std::string GetVerb(int Index) override;
    int GetVerbCount() override;
};
