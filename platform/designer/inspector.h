#pragma once
// The object inspector's model: the published properties of a selection, each through its
// registered editor, addressed by name ("LineStyle.Color" for a sub-property). It does what a user
// does in the inspector: read a value text, open a value list and pick from it, type a value, open
// a property's dialog.
//
// With several components selected, a property shows when every one of them has it and its editor
// allows multiple selection (paMultiSelect). Events are not listed.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/designer/propedit.h"

class TObjectInspector {
public:
    explicit TObjectInspector(TFormDesigner* Designer) : FDesigner(Designer) {}

    void Select(std::vector<TPersistent*> Selection);
    const std::vector<TPersistent*>& Selection() const { return FSelection; }

    // The top-level property names in inspector order.
    std::vector<std::string> PropertyNames() const;
    // The editor of a property path; EPropertyError "Property %s not found" when there is none.
    std::unique_ptr<TPropertyEditor> Editor(std::string_view Path) const;

    std::string Value(std::string_view Path) const;
    TPropertyAttributes Attributes(std::string_view Path) const;
    // The value list, sorted when the editor asks for it (paSortList).
    std::vector<std::string> Values(std::string_view Path) const;
    // Typing a value; a read-only property raises EPropertyError.
    void SetValue(std::string_view Path, const std::string& Text) const;
    void Edit(std::string_view Path) const;
    // The sub-property names of an expandable property.
    std::vector<std::string> SubPropertyNames(std::string_view Path) const;

    // Every shown row as (name, value), sub-properties of expanded rows indented by two blanks.
    std::vector<std::pair<std::string, std::string>> Rows(bool ExpandSubProperties) const;

private:
    std::vector<std::unique_ptr<TPropertyEditor>> TopEditors() const;

    TFormDesigner* FDesigner;
    std::vector<TPersistent*> FSelection;
};
