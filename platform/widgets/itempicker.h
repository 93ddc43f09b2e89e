#pragma once
// A list box or combo box used as a picker: its items are dummy texts from a private list, one per
// choice, so that the item index is the value chosen and the items are drawn by the owner. The
// control takes its items from the private list when made, when its window is created and when
// ReloadItems is called.

#include <memory>
#include <type_traits>

#include "platform/rtl/stringlist.h"

class TComponent;

template <class Base>
class TItemPicker : public Base {
public:
    TItemPicker(TComponent* AOwner, int Count) : Base(AOwner) {
        SetChoiceCount(Count);
        ReloadItems();
    }

protected:
    // The private list holds Count dummy items "1".
    void SetChoiceCount(int Count) {
        FItemList->Clear();
        for (int i = 0; i < Count; ++i) FItemList->Add("1");
    }
    int ChoiceCount() const { return FItemList->Count(); }
    // The control's items := the private list, keeping the selection when it still fits.
    void ReloadItems() {
        const int index = this->ItemIndex();
        this->Items()->Assign(FItemList.get());
        this->SetItemIndex(index);
    }
    void CreateWnd() override {
        Base::CreateWnd();
        ReloadItems();
    }
    // The selected index; reading with no selection selects item 0 first.
    int SelectedIndex() const {
        auto* self = const_cast<TItemPicker*>(this);
        if (this->ItemIndex() < 0) self->SetItemIndex(0);
        return this->ItemIndex();
    }

private:
    std::unique_ptr<TStringList> FItemList = std::make_unique<TStringList>();
};

// Whether a picker is built on the combo box (else on the list box).
class TCustomComboBox;
template <class Base>
inline constexpr bool IsComboPicker = std::is_base_of_v<TCustomComboBox, Base>;
