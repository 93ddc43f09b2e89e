#pragma once
// Actions: named commands with a checked and an enabled state, a hint, an image and a shortcut,
// kept in an action list. Controls linked to an action (tool buttons) show its state and run it
// when clicked. A key-down goes to the shortcuts of the action lists of the focused control's form
// before the control sees it. OnUpdate lets the application refresh the states: it runs for the
// actions of the visible forms when the message loop falls idle, and UpdateActions runs it now.

#include <string>
#include <vector>

#include "platform/classes/component.h"
#include "platform/rtl/delegate.h"
#include "platform/widgets/input.h"

class TCustomActionList;
class TCustomImageList;
class TForm;

// A key with its shift keys in one number: the virtual key code plus the flags below.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;
TShortCut ShortCut(Word Key, TShiftState Shift);

class TAction : public TComponent {
public:
    explicit TAction(TComponent* AOwner);
    ~TAction() override;

    TCustomActionList* ActionList() const { return FActionList; }
    // Moves the action into AList (or out of any list with nullptr).
    void SetActionList(TCustomActionList* AList);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value) { FShortCut = Value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    // Fires OnExecute when the action is enabled and has a handler; true when it ran.
    virtual bool Execute();
    // Fires OnUpdate; true when there is a handler.
    virtual bool Update();

    // Linked controls are told of every change of the state they show.
    void AddClient(const TNotifyEvent& Changed);
    void RemoveClient(const TNotifyEvent& Changed);

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

private:
    void Changed();

    TCustomActionList* FActionList = nullptr;
    std::string FCaption;
    std::string FHint;
    int FImageIndex = -1;
    TShortCut FShortCut = scNone;
    bool FChecked = false;
    bool FEnabled = true;
    std::vector<TNotifyEvent> FClients;
};

class TCustomActionList : public TComponent {
public:
    explicit TCustomActionList(TComponent* AOwner);
    ~TCustomActionList() override;

    int ActionCount() const { return static_cast<int>(FActions.size()); }
    TAction* Actions(int Index) const;
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);

    // Runs the enabled action with this shortcut; true when one ran.
    bool IsShortCut(Word Key, TShiftState Shift);
    // Runs OnUpdate of every action.
    void UpdateActions();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TAction;
    std::vector<TAction*> FActions;
    TCustomImageList* FImages = nullptr;
};

class TActionList : public TCustomActionList {
public:
    using TCustomActionList::TCustomActionList;
};

// The shortcuts of the action lists that Form owns; true when an action ran.
bool ExecuteShortCut(TForm* Form, Word Key, TShiftState Shift);
// OnUpdate of every action of the visible forms' action lists.
void UpdateActions();
