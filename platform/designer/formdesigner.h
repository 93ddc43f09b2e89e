#pragma once
// The designer of one form: the IDE's side of the editors. It knows the form's root component,
// finds the components of a class (descendants included) and by name, and counts the notices that
// the form was modified.

#include <functional>
#include <string>
#include <string_view>

#include "platform/classes/component.h"
#include "platform/rtl/delegate.h"

class TClassInfo;

// Receives one text of a value list or name list.
using TGetStrProc = std::function<void(const std::string& S)>;

class TFormDesigner {
public:
    explicit TFormDesigner(TComponent* Root) : FRoot(Root) {}

    TComponent* Root() const { return FRoot; }

    // Tells the designer that the form changed: counts and fires OnModified.
    void Modified();
    int ModifiedCount() const { return FModifiedCount; }
    TNotifyEvent OnModified;

    // Passes the name of every named component of the root that is a ComponentClass (or a
    // descendant), in component order.
    void GetComponentNames(const TClassInfo* ComponentClass, const TGetStrProc& Proc) const;
    // The root's component of that name (case-insensitive), or nullptr.
    TComponent* GetComponent(std::string_view Name) const;

    // Whether the inspector may expand a property that refers to a component into the referenced
    // component's own properties.
    bool ReferenceExpansion() const { return FReferenceExpansion; }
    void SetReferenceExpansion(bool Value) { FReferenceExpansion = Value; }

private:
    TComponent* FRoot;
    int FModifiedCount = 0;
    bool FReferenceExpansion = false;
};
