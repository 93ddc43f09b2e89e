#pragma once
// The secondary Y axis of the lines whose values have other units than their parent's data (a
// derivative, an integral). Such a line, bound to a parent outside loading from a form file while
// it has no Y axis, takes the parent's Y axis when the graph's ZeroOrigin is set, else the last
// vertical axis of the graph other than the parent's (every such axis is made visible), else a
// new axis on the right of the graph. The axis it takes scales on its own (no slave) while the
// line lives; when the line goes, exactly that axis gets its slave state back.

#include <string>

#include "plot/ZyAxis.h"
#include "plot/ZyCalculatedSeries.h"

// "SecondaryAxis" followed by the first n = 1, 2, ... that no component of Owner is named.
std::string MakeSecondaryAxisName(const TComponent* Owner);

// The axis as above, with the vertical axes looked for among SearchOwner's components and a new
// one created with NewOwner. Nothing (nullptr) when the parent has no X axis, that axis stands on
// no control, or a new axis is needed and there is no owner for it.
TZyAxis* ChooseSecondaryAxis(const TZyNotCalculatedSeries* Parent, const TComponent* SearchOwner, TComponent* NewOwner);

template <class Base>
class SecondaryAxisLine : public Base {
public:
    ~SecondaryAxisLine() override {
        if (FWasSlave && FBorrowedAxis != nullptr) FBorrowedAxis->SetIsSlave(true);
    }

    // The axis this line made scale on its own, while it exists, and whether it was a slave.
    TZyAxis* BorrowedAxis() const { return FBorrowedAxis; }
    bool WasSlave() const { return FWasSlave; }

protected:
    using Base::Base;

    // Where an existing vertical axis is looked for.
    virtual const TComponent* AxisSearchOwner() const = 0;

    // Only when the line has no Y axis yet; while loading, the streamed one stands.
    void TestSecondaryAxis(const TZyNotCalculatedSeries* Parent) {
        if (this->YAxis() != nullptr) return;
        TZyAxis* axis = ChooseSecondaryAxis(Parent, AxisSearchOwner(), this->Owner());
        if (axis == nullptr) return;
        this->SetYAxis(axis);
        FWasSlave = axis->IsSlaveAxis();
        FBorrowedAxis = axis;
        this->FreeNotification(axis);
        axis->SetIsSlave(false);
    }

    void TakeYAxis(TZyNotCalculatedSeries* Parent) override {
        if (!this->ComponentState().Contains(csLoading)) TestSecondaryAxis(Parent);
    }
    bool UpdatesParentDesign() const override { return false; }

    void Notification(TComponent* AComponent, TOperation Operation) override {
        Base::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == FBorrowedAxis) FBorrowedAxis = nullptr;
    }

private:
    TZyAxis* FBorrowedAxis = nullptr;
    bool FWasSlave = false;
};
