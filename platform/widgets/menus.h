#pragma once
// A popup menu: a list of items with captions, check marks and enabled states. Popup shows the
// items in a borderless popup window at a screen point (kept on the screen); a click on an enabled
// item closes the window and runs the item's Click, which fires its OnClick. Esc, or another form
// becoming active, closes the window without a choice.
//
// A control with a PopupMenu shows it when the right mouse button is released over it, unless its
// OnContextPopup handler sets Handled.

#include <vector>

#include "platform/classes/component.h"
#include "platform/rtl/delegate.h"
#include "platform/rtl/geometry.h"

class TPopupForm;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }

    // Fires OnClick when the item is enabled.
    virtual void Click();
    TNotifyEvent OnClick;

private:
    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // Adds an item owned by the menu.
    TMenuItem* Add(const std::string& Caption);
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int Index) const;

    // Shows the menu with its top-left corner at the screen point (X, Y).
    void Popup(int X, int Y);
    // The control whose context popup showed the menu last.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);
    // The window of the shown menu (nullptr before the first Popup).
    TPopupForm* Window() const { return FWindow; }
    static constexpr int ItemHeight = 20;

    TNotifyEvent OnPopup;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class MenuWindow;
    void ItemChosen(int Index);

    std::vector<TMenuItem*> FItems;
    TComponent* FPopupComponent = nullptr;
    TPopupForm* FWindow = nullptr;
};
