#pragma once
// TCheckBox: a box with a tick and a caption on its right. A click toggles Checked; Checked set to
// a new value in code fires OnClick too, as a click does. Space toggles it while it has the focus.

#include "platform/widgets/customcontrol.h"

class TCheckBox : public TCustomControl {
public:
    explicit TCheckBox(TComponent* AOwner);

    bool Checked() const { return FChecked; }
    // A change fires OnClick.
    void SetChecked(bool Value);

protected:
    void Click() override;
    void KeyPress(char32_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Paint() override;

private:
    bool FChecked = false;
    bool FToggling = false;
};
