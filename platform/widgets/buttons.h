#pragma once
// Push buttons and speed buttons.
//
// TButton is a windowed push button that can take the focus. Clicking it gives its form the
// button's ModalResult (which ends a modal run when it is not mrNone), then fires OnClick. A Cancel
// button is clicked by Esc and a Default button by Enter when the focused control does not want
// those keys itself.
//
// TSpeedButton is a graphic button that never takes the focus. Buttons of one parent with the same
// GroupIndex (not 0) work as a group: putting one down raises the others; a click puts a grouped
// button down (or, with AllowAllUp, up again when it was down). A Flat button shows its edge only
// while down.

#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/widgets/customcontrol.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/graphiccontrol.h"

class TButton : public TCustomControl {
public:
    explicit TButton(TComponent* AOwner);

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);

    // Clicks the button as the mouse would.
    void Click() override;
    bool DialogKey(Word Key, TShiftState Shift) override;

protected:
    void Paint() override;
    void DoEnter() override;
    void DoExit() override;

private:
    TModalResult FModalResult = mrNone;
    bool FCancel = false;
    bool FDefault = false;
};

class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);

    bool Down() const { return FDown; }
    // A grouped button put down raises the others of its group; an ungrouped one stays up.
    void SetDown(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    // The picture, drawn Margin pixels from the left edge (-1: centred with the caption).
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);

    void Click() override;

protected:
    void Paint() override;

private:
    void RaiseOthersOfGroup();

    bool FDown = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FFlat = false;
    int FMargin = -1;
    std::unique_ptr<TBitmap> FGlyph = std::make_unique<TBitmap>();
};
