/*
 * Implements popup menus: the item and menu classes registered for streaming, and a private popup
 * window that paints one row per item and turns a click or Esc into a result. Popup fires OnPopup,
 * creates the window on first use and reuses it afterwards, then sizes it to the widest caption
 * and shows it. A mouse release on an enabled row calls back into ItemChosen, which hides the
 * window before running the item's Click. The menu follows its popup component, its window and its
 * items through free notifications.
 */
#include "platform/widgets/menus.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"
#include "platform/widgets/popupform.h"

namespace {

const TClassInfo* const menuItemClass = RegisterClass<TMenuItem, TComponent>([](auto& c) {
    c.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption).Default("");
    c.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
    c.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
    c.Event("OnClick", &TMenuItem::OnClick);
});
const TClassInfo* const popupMenuClass =
    RegisterClass<TPopupMenu, TComponent>([](auto& c) { c.Event("OnPopup", &TPopupMenu::OnPopup); });

// Drops every '&', so "&Open" is measured and drawn as "Open"; a doubled "&&" disappears entirely
// too.
std::string WithoutAccelerators(const std::string& caption) {
    std::string text;
    for (char c : caption)
        if (c != '&') text += c;
    return text;
}

}  // namespace

// The window of a shown menu: one row per item, a check mark column on the left.
class MenuWindow : public TPopupForm {
public:
    MenuWindow(TPopupMenu* Menu) : TPopupForm(Menu), FMenu(Menu) {
        SetHideOnDeactivate(true);
        SetColor(clMenu);
        // Esc is handled through the window's own OnKeyDown event.
        OnKeyDown = TKeyEvent(this, &MenuWindow::Key);
    }

protected:
    void Paint() override {
        TCanvas* canvas = Canvas();
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(ClientRect());
        canvas->Font()->Assign(Font());
        canvas->Brush()->SetStyle(bsClear);
        for (int i = 0; i < FMenu->Count(); ++i) {
            const TMenuItem* item = FMenu->Items(i);
            // Rows start 2 pixels down, inside the frame: row i spans 2 + 20i to 22 + 20i. This
            // matches the Count * 20 + 4 height that Popup gives the window.
            const int top = 2 + i * TPopupMenu::ItemHeight;
            // The text is centred vertically in its row, using the height of "W".
            const int textTop = top + (TPopupMenu::ItemHeight - canvas->TextHeight("W")) / 2;
            canvas->Font()->SetColor(item->Enabled() ? clMenuText : clGrayText);
            if (item->Checked()) canvas->TextOut(6, textTop, "\xE2\x9C\x93");
            canvas->TextOut(22, textTop, WithoutAccelerators(item->Caption()));
        }
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        TPopupForm::MouseUp(Button, Shift, X, Y);
        // This reverses the row layout: Y 45 gives (45 - 2) / 20 = 2, so row 2. Y below 2 is
        // tested separately, because (0 - 2) / 20 rounds toward zero to row 0.
        const int index = (Y - 2) / TPopupMenu::ItemHeight;
        // Disabled rows and the space below the last row choose nothing.
        if (Y >= 2 && index < FMenu->Count() && FMenu->Items(index)->Enabled()) FMenu->ItemChosen(index);
    }

private:
    void Key(TObject*, Word& Key, TShiftState) {
        if (Key == VK_ESCAPE) Hide();
    }
    TPopupMenu* FMenu;
};

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

void TMenuItem::Click() {
    if (FEnabled && OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}

TPopupMenu::~TPopupMenu() { Destroying(); }

TMenuItem* TPopupMenu::Add(const std::string& Caption) {
    // The item is owned by the menu and also listed in FItems; Notification removes it from the
    // list when it is freed.
    auto* item = new TMenuItem(this);
    item->SetCaption(Caption);
    FItems.push_back(item);
    return item;
}

TMenuItem* TPopupMenu::Items(int Index) const {
    // An index out of range raises EListError, whereas the list box clamps its index.
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)];
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
    // Free notifications are moved to the new component, so FPopupComponent is cleared if that
    // component is freed.
    if (FPopupComponent != nullptr) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FPopupComponent) FPopupComponent = nullptr;
    if (AComponent == FWindow) FWindow = nullptr;
    // Every removed component is erased from FItems; a component that is not an item simply
    // matches nothing.
    std::erase(FItems, AComponent);
}

void TPopupMenu::Popup(int X, int Y) {
    if (OnPopup) OnPopup(this);
    // One window per menu, made on the first Popup with the menu passed as its owner; Notification
    // clears FWindow if the window is freed.
    if (FWindow == nullptr) FWindow = new MenuWindow(this);
    // A standalone canvas measures the captions in the window's font.
    TCanvas measure;
    measure.Font()->Assign(FWindow->Font());
    // The width is at least 80 pixels, plus 40 beyond each caption for the check column and a
    // margin: a caption 100 wide gives 140.
    int width = 80;
    for (const TMenuItem* item : FItems)
        width = std::max(width, measure.TextWidth(WithoutAccelerators(item->Caption())) + 40);
    FWindow->SetBounds(0, 0, width, Count() * ItemHeight + 4);
    FWindow->Popup({X, Y}, Y);
}

void TPopupMenu::ItemChosen(int Index) {
    TMenuItem* item = Items(Index);
    // The window is hidden before Click, so an OnClick that opens another window, or this menu
    // again, finds this one already closed.
    FWindow->Hide();
    item->Click();
}
