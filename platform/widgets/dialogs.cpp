/*
 * Routes message boxes and modal forms through the DialogHook kept in the shared widget state, or
 * to the current window system when no hook is installed.
 */
#include "platform/widgets/dialogs.h"

#include "platform/widgets/form.h"
#include "platform/widgets/state.h"
#include "platform/widgets/windowsystem.h"

DialogHook SetDialogHook(DialogHook Hook) {
    DialogHook previous = std::move(State().Dialog);
    State().Dialog = std::move(Hook);
    return previous;
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
    if (!State().Dialog) return CurrentWindowSystem().MessageBox(DialogRequest{nullptr, Msg, DlgType, Buttons});
    // A copy: the hook may replace itself while it runs.
    const DialogHook hook = State().Dialog;
    return hook(DialogRequest{nullptr, Msg, DlgType, Buttons});
}

void ShowMessage(const std::string& Msg) { MessageDlg(Msg, mtCustom, TMsgDlgButtons{mbOK}); }

TModalResult RunModalHook(TForm* Form) {
    if (!State().Dialog) return CurrentWindowSystem().RunModal(Form);
    const DialogHook hook = State().Dialog;
    const TModalResult result = hook(DialogRequest{Form, Form->Caption(), mtCustom, {}});
    if (result != mrNone) return result;
    // Example: the hook returns mrNone after a button set the form's ModalResult to mrOk, so mrOk
    // is returned. When neither sets a result, mrCancel is returned.
    return Form->ModalResult() != mrNone ? Form->ModalResult() : mrCancel;
}
