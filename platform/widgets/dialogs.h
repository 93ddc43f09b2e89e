#pragma once
// Modal dialogs in a headless program: message boxes and ShowModal never block. A dialog hook
// (set by a test or a scripted demo) sees each request and decides its result; without a hook a
// dialog answers mrCancel at once.

#include <functional>
#include <string>

#include "platform/rtl/enumset.h"

class TForm;

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = EnumSet<TMsgDlgBtn>;

// What a modal dialog asks. For a message box Form is nullptr; for ShowModal it is the form, which
// is visible and active while the hook runs (the hook may click in it or set its ModalResult).
struct DialogRequest {
    TForm* Form = nullptr;
    std::string Message;
    TMsgDlgType DlgType = mtCustom;
    TMsgDlgButtons Buttons;
};

// Returns the dialog's result. For ShowModal, mrNone means "look at the form": its ModalResult
// when set, else mrCancel.
using DialogHook = std::function<TModalResult(const DialogRequest& Request)>;

// Installs Hook (an empty one removes it) and returns the previous one.
DialogHook SetDialogHook(DialogHook Hook);

// Installs a dialog hook for a scope and puts the previous one back.
class DialogHookGuard {
public:
    explicit DialogHookGuard(DialogHook Hook) : FSaved(SetDialogHook(std::move(Hook))) {}
    ~DialogHookGuard() { SetDialogHook(std::move(FSaved)); }
    DialogHookGuard(const DialogHookGuard&) = delete;
    DialogHookGuard& operator=(const DialogHookGuard&) = delete;

private:
    DialogHook FSaved;
};

// A message box; returns the modal result of the button chosen.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
// An information box with an OK button.
void ShowMessage(const std::string& Msg);

// Asks the dialog hook about a modal form (used by TForm::ShowModal).
TModalResult RunModalHook(TForm* Form);
