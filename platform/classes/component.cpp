/*
 * Implements the component tree. Each component keeps a list of owned components, a list of links
 * made by FreeNotification, and flags that let Free, TearDown and the destructor share one
 * teardown. Destruction first notifies linked components, then frees the owned ones last first,
 * then leaves the owner. The owner's RemoveComponent sends opRemove, which Notification passes to
 * every component of the owner's tree. Send wraps each notice in a FreeGuard, so a handler that
 * frees its own receiver only marks it, and the guard frees it when the call returns.
 */
#include "platform/classes/component.h"

#include <algorithm>

#include "platform/rtl/asciitext.h"
#include "platform/rtl/exceptions.h"

namespace {

// Only ASCII letters, digits and the underscore count; any other byte, including bytes of UTF-8
// letters, fails IsValidIdent.
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

// Removes the first match only. AddOnce keeps the link lists free of duplicates, so one removal is
// enough; an absent item is ignored.
void EraseOne(std::vector<TComponent*>& list, TComponent* item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) list.erase(found);
}

void AddOnce(std::vector<TComponent*>& list, TComponent* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

bool IsValidIdent(std::string_view Ident) {
    return !Ident.empty() && IsIdentStart(Ident.front()) && std::all_of(Ident.begin(), Ident.end(), IsIdentChar);
}

bool SameName(std::string_view a, std::string_view b) { return SameTextAscii(a, b); }

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner == nullptr) return;
    // InsertComponent adds this component to the owner's list and sets FOwner before sending
    // opInsert. Without the catch, a throwing Notification handler would leave the owner pointing
    // at an object whose construction failed.
    try {
        AOwner->InsertComponent(this);
    } catch (...) {
        // No destructor runs for a failed constructor: leave no pointer to this behind.
        if (FOwner != nullptr) EraseOne(FOwner->FComponents, this);
        throw;
    }
}

// After a plain delete, TearDown runs here, when the derived parts are already gone; after Free it
// returns at once.
TComponent::~TComponent() {
    TearDown();
    // Whatever a handler linked or inserted during the teardown goes the same way.
    NotifyLinkedComponents();
    DestroyComponents();
    DetachFromOwner();
}

void TComponent::Free() {
    if (FTornDown) return;  // already on its way out; the running teardown finishes the job
    if (FBusyDepth > 0) {
        FFreePending = true;  // freed when its running Notification returns
        return;
    }
    TearDown();
    delete this;
}

void TComponent::TearDown() {
    if (FTornDown) return;
    // The flag is set before any notice goes out, so a handler that frees this component again
    // returns at once from Free.
    FTornDown = true;
    Destroying();
    NotifyLinkedComponents();
    DestroyComponents();
    DetachFromOwner();
}

void TComponent::Destroying() { IncludeState(csDestroying); }

void TComponent::NotifyLinkedComponents() {
    while (!FFreeNotifies.empty()) {
        TComponent* linked = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // Both sides are unlinked before sending, so the receiver's Notification finds no link
        // back and the loop never meets the same pair twice.
        EraseOne(linked->FFreeNotifies, this);
        // A component of the same owner hears it when the owner lets go of this one.
        if (FOwner == nullptr || linked->FOwner != FOwner) Send(linked, this, opRemove);
    }
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        // Free normally ends in DetachFromOwner, which erases last from this list. If last is
        // still at the back, the Free was ignored or deferred, and popping it below keeps the loop
        // from repeating forever.
        last->Free();
        // A component already being destroyed, or busy in its Notification, stays alive a little
        // longer; it must not come back to an owner that is gone by then.
        if (!FComponents.empty() && FComponents.back() == last) {
            FComponents.pop_back();
            last->FOwner = nullptr;
        }
    }
}

void TComponent::DetachFromOwner() {
    if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FComponents[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const {
    if (FOwner == nullptr) return -1;
    const auto& siblings = FOwner->FComponents;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void TComponent::SetComponentIndex(int Value) {
    if (FOwner == nullptr) return;
    auto& siblings = FOwner->FComponents;
    const int last = static_cast<int>(siblings.size()) - 1;
    // With three siblings, SetComponentIndex(10) moves to index 2 and SetComponentIndex(-1) to
    // index 0.
    Value = std::clamp(Value, 0, last);
    const int current = ComponentIndex();
    if (Value == current) return;
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + Value, this);
}

void TComponent::SetName(const std::string& NewName) {
    // The comparison is exact, so a change of case alone still reaches the owner, whose
    // ValidateRename accepts it through SameName.
    if (NewName == FName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError(Format("'%s' is not a valid component name", {NewName}));
    if (FOwner != nullptr) FOwner->ValidateRename(this, FName, NewName);
    FName = NewName;
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName) {
    if (AComponent == nullptr || SameName(CurName, NewName)) return;
    const TComponent* holder = FindComponent(NewName);
    if (holder != nullptr && holder != AComponent)
        throw EComponentError(Format("A component named %s already exists", {NewName}));
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
    if (AName.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameName(c->FName, AName)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    // The name clash is checked before the old owner lets go, so a throw leaves the component
    // where it was.
    if (AComponent == nullptr || AComponent->FOwner == this) return;
    if (!AComponent->FName.empty() && FindComponent(AComponent->FName) != nullptr)
        throw EComponentError(Format("A component named %s already exists", {AComponent->FName}));
    if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    // SetDesigning recurses by default, so a whole inserted subtree is marked.
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    Send(this, AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent->FOwner != this) return;
    // Out of the list first: a handler that frees this owner then finds a consistent list.
    EraseOne(FComponents, AComponent);
    AComponent->FOwner = nullptr;
    Send(this, AComponent, opRemove);
}

void TComponent::FreeNotification(TComponent* AComponent) {
    // Links are symmetric, stored once on each side; a link to itself is ignored.
    if (AComponent == nullptr || AComponent == this) return;
    AddOnce(FFreeNotifies, AComponent);
    AddOnce(AComponent->FFreeNotifies, this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr) return;
    EraseOne(FFreeNotifies, AComponent);
    EraseOne(AComponent->FFreeNotifies, this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    // On opRemove the link to the departing component is dropped before the notice spreads
    // further.
    if (Operation == opRemove) RemoveFreeNotification(AComponent);
    // Handlers may free components of this list; the index is kept inside the shrinking list.
    int i = ComponentCount() - 1;
    while (i >= 0) {
        Send(FComponents[static_cast<std::size_t>(i)], AComponent, Operation);
        --i;
        // Pulls the index back when handlers freed components. With five components, a handler at
        // index 4 that frees two leaves three, so i goes from 3 to 2.
        if (i >= ComponentCount()) i = ComponentCount() - 1;
    }
}

void TComponent::Send(TComponent* Receiver, TComponent* Subject, TOperation Operation) {
    FreeGuard busy(Receiver);
    Receiver->Notification(Subject, Operation);
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    if (Value) IncludeState(csDesigning);
    else ExcludeState(csDesigning);
    if (SetChildren)
        for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

void TComponent::Loaded() { ExcludeState(csLoading); }
