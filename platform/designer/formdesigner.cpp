/*
 * Answers the editors' queries from the root's Components list: the names of named instances of a
 * class, and a lookup by name through the root's FindComponent.
 */
#include "platform/designer/formdesigner.h"

#include "platform/classes/typeinfo.h"

void TFormDesigner::Modified() {
    ++FModifiedCount;
    if (OnModified) OnModified(nullptr);
}

void TFormDesigner::GetComponentNames(const TClassInfo* ComponentClass, const TGetStrProc& Proc) const {
    if (FRoot == nullptr || ComponentClass == nullptr) return;
    for (int i = 0; i < FRoot->ComponentCount(); ++i) {
        TComponent* component = FRoot->Components(i);
        if (!component->Name().empty() && ComponentClass->IsInstance(component)) Proc(component->Name());
    }
}

TComponent* TFormDesigner::GetComponent(std::string_view Name) const {
    // An empty name or a missing root gives nullptr.
    return FRoot != nullptr && !Name.empty() ? FRoot->FindComponent(Name) : nullptr;
}
