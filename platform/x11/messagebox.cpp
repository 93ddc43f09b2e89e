// Message boxes on the display: a small form with the message and one button per choice, shown
// modally.

#include <algorithm>
#include <array>
#include <memory>

#include "platform/classes/application.h"
#include "platform/widgets/form.h"
#include "platform/widgets/label.h"
#include "platform/x11/host.h"

namespace {

// One possible button: the flag tested in the request, its caption, and the result a click sets.
struct ButtonKind {
    TMsgDlgBtn Button;
    const char* Caption;
    TModalResult Result;
};

// Table order is the left-to-right order of the buttons, and MessageBox's Escape choice depends on
// it. Help has mrNone, so clicking it leaves the box open.
constexpr std::array<ButtonKind, 11> ButtonKinds{{
    {mbYes, "Yes", mrYes},
    {mbNo, "No", mrNo},
    {mbOK, "OK", mrOk},
    {mbCancel, "Cancel", mrCancel},
    {mbAbort, "Abort", mrAbort},
    {mbRetry, "Retry", mrRetry},
    {mbIgnore, "Ignore", mrIgnore},
    {mbAll, "All", mrAll},
    {mbNoToAll, "No to All", mrNoToAll},
    {mbYesToAll, "Yes to All", mrYesToAll},
    {mbHelp, "Help", mrNone},
}};

// Any other dialog type gets an empty caption.
const char* TitleOf(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return "Warning";
        case mtError: return "Error";
        case mtInformation: return "Information";
        case mtConfirmation: return "Confirm";
        default: return "";
    }
}

// A push button drawn flat: its caption in a frame; a click gives the box its result.
class BoxButton : public TCustomControl {
public:
    // The tab stop lets the button take focus, which Paint shows as a black frame and which
    // KeyDown needs.
    BoxButton(TComponent* AOwner, TModalResult Result) : TCustomControl(AOwner), FResult(Result) { SetTabStop(true); }

protected:
    void Click() override {
        TCustomControl::Click();
        // With no parent form, or with a result of mrNone, a click sets nothing.
        if (auto* form = GetParentForm(this); form != nullptr && FResult != mrNone) form->SetModalResult(FResult);
    }
    void Paint() override {
        TCanvas* c = Canvas();
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clBtnFace);
        c->Pen()->SetColor(Focused() ? clBlack : clGray);
        c->Rectangle(ClientRect());
        c->Brush()->SetStyle(bsClear);
        c->Font()->Assign(Font());
        // Centres the caption: in a button 80 wide, a caption 30 wide starts at x = 25.
        c->TextOut((Width() - c->TextWidth(Caption())) / 2, (Height() - c->TextHeight(Caption())) / 2, Caption());
    }
    void KeyDown(Word& Key, TShiftState Shift) override {
        TCustomControl::KeyDown(Key, Shift);
        // Return or Space on the focused button acts as a click, after the base handler has run.
        if (Key == VK_RETURN || Key == VK_SPACE) Click();
    }

private:
    TModalResult FResult;
};

// Escape answers Cancel when the box has a Cancel button, else the last button's result.
class BoxForm : public TForm {
public:
    using TForm::TForm;
    // Stays mrCancel only when the box has no buttons; MessageBox otherwise overwrites it.
    TModalResult EscapeResult = mrCancel;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override {
        TForm::KeyDown(Key, Shift);
        // This handler sees keys even when a button has focus, because MessageBox turns key
        // preview on.
        if (Key == VK_ESCAPE) SetModalResult(EscapeResult);
    }
};

// Layout sizes in pixels.
constexpr int Margin = 16;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 26;
constexpr int ButtonGap = 8;

}  // namespace

TModalResult X11Host::MessageBox(const DialogRequest& Request) {
    // The form is destroyed when MessageBox returns.
    auto box = std::make_unique<BoxForm>(nullptr);
    box->SetCaption(TitleOf(Request.DlgType));
    box->SetKeyPreview(true);
    auto* text = new TLabel(box.get());
    text->SetParent(box.get());
    text->SetCaption(Request.Message);
    text->SetLeft(Margin);
    text->SetTop(Margin);
    std::vector<BoxButton*> buttons;
    for (const ButtonKind& kind : ButtonKinds) {
        if (!Request.Buttons.Contains(kind.Button)) continue;
        auto* button = new BoxButton(box.get(), kind.Result);
        button->SetCaption(kind.Caption);
        button->SetParent(box.get());
        buttons.push_back(button);
        // Without a Cancel button, each button overwrites the result, so Yes, No leaves mrNo. With
        // one, only the Cancel row sets it.
        if (kind.Result == mrCancel || !Request.Buttons.Contains(mbCancel)) box->EscapeResult = kind.Result;
    }
    // Width of the button row: 3 buttons give 3 * 88 - 8 = 256; no buttons give -8, which the max
    // below ignores.
    const int row = static_cast<int>(buttons.size()) * (ButtonWidth + ButtonGap) - ButtonGap;
    // The box fits the wider of the message and the button row, plus a margin on each side.
    const int width = std::max(text->Width(), row) + 2 * Margin;
    const int buttonsTop = text->Top() + text->Height() + Margin;
    box->SetBounds(0, 0, width, buttonsTop + ButtonHeight + Margin);
    // Centres the row: a box 300 wide with a row of 256 starts it at 22.
    int left = (width - row) / 2;
    for (BoxButton* button : buttons) {
        button->SetBounds(left, buttonsTop, ButtonWidth, ButtonHeight);
        left += ButtonWidth + ButtonGap;
    }
    box->SetPosition(poScreenCenter);
    // Focusing the first button makes Return choose it.
    if (!buttons.empty()) box->SetActiveControl(buttons.front());
    // ShowModal returns once a button or Escape sets the modal result.
    return box->ShowModal();
}
