/*
 * Keeps actions and action lists linked both ways and turns key presses and idle time into action
 * handlers. An action points back to its list while the list's FActions holds the action.
 * SetActionList changes both sides together, and both destructors unlink through it. Setters tell
 * the registered clients only when a value really changes. IsShortCut and UpdateActions walk a
 * copy of FActions that is taken before any handler runs.
 */
#include "platform/widgets/actions.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/widgets/form.h"
#include "platform/widgets/imagelist.h"
#include "platform/widgets/state.h"

TShortCut ShortCut(Word Key, TShiftState Shift) {
    // The key code keeps its low 12 bits and the shift flags take the top three bits, so Ctrl with
    // key 0x53 gives 0x4053.
    TShortCut result = Key & 0x0FFF;
    if (Shift.Contains(ssShift)) result |= scShift;
    if (Shift.Contains(ssCtrl)) result |= scCtrl;
    if (Shift.Contains(ssAlt)) result |= scAlt;
    return result;
}

TAction::TAction(TComponent* AOwner) : TComponent(AOwner) {}

TAction::~TAction() {
    Destroying();
    SetActionList(nullptr);
}

void TAction::SetActionList(TCustomActionList* AList) {
    if (AList == FActionList) return;
    // The action leaves its old list and is appended to the end of the new one.
    if (FActionList != nullptr) std::erase(FActionList->FActions, this);
    FActionList = AList;
    if (AList != nullptr) AList->FActions.push_back(this);
}

void TAction::SetCaption(const std::string& Value) {
    // An unchanged value returns before Changed, so clients are not told.
    if (Value == FCaption) return;
    FCaption = Value;
    Changed();
}

void TAction::SetHint(const std::string& Value) {
    if (Value == FHint) return;
    FHint = Value;
    Changed();
}

void TAction::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Changed();
}

void TAction::SetChecked(bool Value) {
    if (Value == FChecked) return;
    FChecked = Value;
    Changed();
}

void TAction::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    Changed();
}

bool TAction::Execute() {
    // A disabled action, or one with no handler, runs nothing and reports false.
    if (!FEnabled || !OnExecute) return false;
    OnExecute(this);
    return true;
}

bool TAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

void TAction::AddClient(const TNotifyEvent& Changed) {
    // Registering the same callback twice keeps one entry.
    if (std::find(FClients.begin(), FClients.end(), Changed) == FClients.end()) FClients.push_back(Changed);
}

void TAction::RemoveClient(const TNotifyEvent& Changed) { std::erase(FClients, Changed); }

void TAction::Changed() {
    // A client may unlink itself while it is told.
    const std::vector<TNotifyEvent> clients = FClients;
    // Each copied client is called only if it is still registered, so one removed by an earlier
    // client is not called.
    for (const TNotifyEvent& client : clients)
        if (std::find(FClients.begin(), FClients.end(), client) != FClients.end()) client(this);
}

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomActionList::~TCustomActionList() {
    // The loop below unlinks from the back; each SetActionList(nullptr) erases one entry, and the
    // actions are not deleted.
    Destroying();
    while (!FActions.empty()) FActions.back()->SetActionList(nullptr);
}

TAction* TCustomActionList::Actions(int Index) const {
    // An index outside 0 to ActionCount()-1 throws EListError.
    if (Index < 0 || Index >= ActionCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FActions[static_cast<std::size_t>(Index)];
}

void TCustomActionList::SetImages(TCustomImageList* Value) {
    if (Value == FImages) return;
    FImages = Value;
    // The free notification lets Notification clear FImages when the image list is destroyed.
    if (Value != nullptr) FreeNotification(Value);
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

bool TCustomActionList::IsShortCut(Word Key, TShiftState Shift) {
    const TShortCut wanted = ::ShortCut(Key, Shift);
    const std::vector<TAction*> actions = FActions;
    for (TAction* action : actions) {
        // Actions without a shortcut never match, and the first action whose shortcut matches is
        // the one that answers.
        if (action->ShortCut() != wanted || action->ShortCut() == scNone) continue;
        // Update runs first so OnUpdate can change Enabled before Execute; Execute's result is
        // returned even when false, so later actions with the same shortcut are not tried.
        action->Update();
        return action->Execute();
    }
    return false;
}

void TCustomActionList::UpdateActions() {
    const std::vector<TAction*> actions = FActions;
    for (TAction* action : actions) action->Update();
}

namespace {

std::vector<TCustomActionList*> ActionListsOf(const TForm* form) {
    std::vector<TCustomActionList*> lists;
    // Only components that the form owns directly are searched.
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* list = dynamic_cast<TCustomActionList*>(form->Components(i))) lists.push_back(list);
    return lists;
}

}  // namespace

bool ExecuteShortCut(TForm* Form, Word Key, TShiftState Shift) {
    // Lists are tried in the form's component order, and the first one that runs an action stops
    // the search.
    for (TCustomActionList* list : ActionListsOf(Form))
        if (list->IsShortCut(Key, Shift)) return true;
    return false;
}

void UpdateActions() {
    // A copy of the form list is walked while the handlers run.
    const std::vector<TForm*> forms = State().Forms;
    for (TForm* form : forms)
        if (form->Visible())
            for (TCustomActionList* list : ActionListsOf(form)) list->UpdateActions();
}
