#pragma once
// TUpDown: a pair of arrow buttons stacked in one small control, the upper one stepping up and the
// lower one down. A press on a half runs Click with that button; the control keeps a Position in
// Min..Max of its own but writes nothing into any other control: its owner decides what a step does.
// It never takes the keyboard focus.

#include "platform/widgets/customcontrol.h"

enum TUDBtnType { btNext, btPrev };

using TUDClickEvent = TDelegate<void(TObject* Sender, TUDBtnType Button)>;

class TUpDown : public TCustomControl {
public:
    explicit TUpDown(TComponent* AOwner);

    int Min() const { return FMin; }
    void SetMin(int Value) { FMin = Value; }
    int Max() const { return FMax; }
    void SetMax(int Value) { FMax = Value; }
    int Position() const { return FPosition; }
    void SetPosition(int Value);

    TUDClickEvent OnClick;

protected:
    using TCustomControl::Click;  // the plain click stays reachable beside the button click
    // Steps Position (within Min..Max) and fires OnClick.
    virtual void Click(TUDBtnType Button);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Paint() override;

private:
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
};
