#pragma once
// TComponent: named objects that own other components and tell each other when one goes away.
//
// Ownership: an owner destroys its components, last first; destroying a component removes it from
// its owner. Removal notices (Notification(c, opRemove)) go out before anything is torn down: to
// the owner, whose Notification passes them on to every component it owns (so the whole tree of
// the owner hears of it), and to every component linked by FreeNotification. A component that
// stores a reference to another therefore never keeps a dangling pointer.
//
// In C++ a base destructor runs after the derived parts are gone, so Free() sends the notices and
// destroys the owned components while the object is still whole, then deletes it. A plain delete
// (or std::unique_ptr) sends the same notices from the TComponent destructor as a fallback; the
// receivers only compare pointers there. A class whose members other components may touch while
// they handle the notice calls TearDown() first in its destructor.
//
// Re-entrancy: a handler may free any component, including the one being destroyed (ignored: it is
// on its way out) and the one whose Notification is running (deferred until that call returns;
// FreeGuard extends this to other calls into handlers).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/enumset.h"
#include "platform/rtl/object.h"

class TReader;
class TWriter;
class StreamingAccess;

enum TOperation { opInsert, opRemove };

enum TComponentStateItem { csLoading, csReading, csWriting, csDestroying, csDesigning, csUpdating, csFixups };
using TComponentState = EnumSet<TComponentStateItem>;

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    // Sends the removal notices and destroys the owned components while this object is whole,
    // then deletes it.
    void Free();

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // Owned component Index in creation order; EListError outside 0..ComponentCount-1.
    TComponent* Components(int Index) const;
    // Position in the owner's list, -1 without an owner.
    int ComponentIndex() const;
    void SetComponentIndex(int Value);

    const std::string& Name() const { return FName; }
    // Raises EComponentError for a name that is no identifier or that another component of the
    // same owner already has (compared without regard to ASCII case). The empty name is allowed.
    virtual void SetName(const std::string& NewName);
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    // The owned component of that name (ASCII case-insensitive), or nullptr.
    TComponent* FindComponent(std::string_view AName) const;

    TComponentState ComponentState() const { return FComponentState; }

    // Takes AComponent over from its current owner (if any) and tells the new tree (opInsert).
    void InsertComponent(TComponent* AComponent);
    // Tells the tree (opRemove) and lets go of AComponent without destroying it.
    void RemoveComponent(TComponent* AComponent);
    // Destroys every owned component, last first.
    void DestroyComponents();
    // Marks this component as being destroyed.
    void Destroying();

    // Links this component and AComponent: each hears Notification(other, opRemove) when the other
    // is destroyed. Components of the same owner hear it through the owner already.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // Marks this component (and, with SetChildren, every component it owns) as edited by a designer.
    void SetDesigning(bool Value, bool SetChildren = true);

protected:
    // Called once a form file has been read completely, references resolved. Clears csLoading.
    virtual void Loaded();
    // Called when AComponent was inserted into or is about to leave the tree, or when a linked
    // component is about to be destroyed. The base forwards it to every owned component; overrides
    // call it too.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Raises EComponentError when AComponent (owned by this) may not be renamed to NewName.
    virtual void ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName);

    // Sends the removal notices and destroys the owned components now. Call it first in a
    // destructor when other components might touch this one's members while they handle the
    // notice; later calls do nothing.
    void TearDown();

    // While a guard exists, Free() of the component waits and happens when the last guard goes:
    // for code that calls out to handlers and still uses its members afterwards.
    class FreeGuard {
    public:
        explicit FreeGuard(TComponent* Component) : FComponent(Component) { ++FComponent->FBusyDepth; }
        ~FreeGuard() {
            if (--FComponent->FBusyDepth == 0 && FComponent->FFreePending) FComponent->Free();
        }
        FreeGuard(const FreeGuard&) = delete;
        FreeGuard& operator=(const FreeGuard&) = delete;

    private:
        TComponent* FComponent;
    };

    void IncludeState(TComponentStateItem Item) { FComponentState.Include(Item); }
    void ExcludeState(TComponentStateItem Item) { FComponentState.Exclude(Item); }

private:
    friend class StreamingAccess;
    // Receiver->Notification(Subject, Operation), with a Free() of Receiver from inside deferred
    // until the call returns.
    static void Send(TComponent* Receiver, TComponent* Subject, TOperation Operation);
    void NotifyLinkedComponents();
    void DetachFromOwner();

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    int FTag = 0;
    TComponentState FComponentState;
    bool FTornDown = false;
    bool FFreePending = false;
    int FBusyDepth = 0;
};

// Frees a component through Free(); lets std::unique_ptr hold a component without an owner.
struct ComponentFreer {
    void operator()(TComponent* Component) const { Component->Free(); }
};
template <class T>
using ComponentPtr = std::unique_ptr<T, ComponentFreer>;

// Frees the component and clears the pointer first, so handlers see no stale reference.
template <class T>
void FreeAndNil(T*& Component) {
    T* doomed = Component;
    Component = nullptr;
    if (doomed != nullptr) doomed->Free();
}

// Identifier rule of component names: a letter or "_", then letters, digits or "_".
bool IsValidIdent(std::string_view Ident);
// ASCII case-insensitive comparison of names.
bool SameName(std::string_view a, std::string_view b);
