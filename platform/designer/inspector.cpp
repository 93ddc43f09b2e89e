/*
 * Builds new property editors for every query and never caches them. TopEditors starts from the
 * first selected object's class and keeps each non-event property that all selected objects share,
 * then asks GetPropertyEditor for its editor. Editor resolves a dotted path one segment at a time
 * through the sub-editors of the segment matched so far. The caller owns the editor that comes
 * back. Rows flattens the same tree into indented text.
 */
#include "platform/designer/inspector.h"

#include <algorithm>

#include "platform/rtl/asciitext.h"

namespace {

// Keeps Prop only when each selected object's class declares a property of that name with the same
// Kind and TypeName. An object without class info, or without the property, rejects it.
const TPropInfo* CommonProperty(const std::vector<TPersistent*>& Selection, const TPropInfo* Prop) {
    for (TPersistent* other : Selection) {
        const TClassInfo* cls = ClassInfoOf(other);
        const TPropInfo* own = cls != nullptr ? cls->FindProperty(Prop->Name) : nullptr;
        if (own == nullptr || own->Kind != Prop->Kind || own->TypeName != Prop->TypeName) return nullptr;
    }
    return Prop;
}

std::vector<std::unique_ptr<TPropertyEditor>> SubEditors(TPropertyEditor& Editor) {
    std::vector<std::unique_ptr<TPropertyEditor>> editors;
    // Only editors reporting paSubProperties are asked for children. For any other editor, a
    // further path segment finds nothing and ends in "not found".
    if (Editor.GetAttributes().Contains(paSubProperties))
        Editor.GetProperties([&](std::unique_ptr<TPropertyEditor> sub) { editors.push_back(std::move(sub)); });
    return editors;
}

// References may lead in a circle (an axis and its master axis): expansion stops at this depth.
constexpr int MaxExpansionDepth = 3;

void AddRows(std::vector<std::unique_ptr<TPropertyEditor>>& Editors, int Depth, bool Expand,
             std::vector<std::pair<std::string, std::string>>& Rows) {
    for (auto& editor : Editors) {
        Rows.emplace_back(std::string(2 * static_cast<std::size_t>(Depth), ' ') + editor->GetName(),
                          editor->GetValue());
        // Depth starts at 0, so with the limit of 3 rows appear at depths 0, 1 and 2, indented by
        // 0, 2 and 4 blanks, and nothing deeper is expanded.
        if (!Expand || Depth + 1 >= MaxExpansionDepth) continue;
        auto subs = SubEditors(*editor);
        AddRows(subs, Depth + 1, Expand, Rows);
    }
}

}  // namespace

void TObjectInspector::Select(std::vector<TPersistent*> Selection) { FSelection = std::move(Selection); }

std::vector<std::unique_ptr<TPropertyEditor>> TObjectInspector::TopEditors() const {
    std::vector<std::unique_ptr<TPropertyEditor>> editors;
    if (FSelection.empty()) return editors;
    const TClassInfo* cls = ClassInfoOf(FSelection.front());
    if (cls == nullptr) return editors;
    for (const TPropInfo* prop : cls->Properties()) {
        if (prop->Kind == PropKind::Event || CommonProperty(FSelection, prop) == nullptr) continue;
        auto editor = GetPropertyEditor(FDesigner, FSelection, prop);
        // The editor is built before this check because paMultiSelect comes from the editor, not
        // from the property.
        if (FSelection.size() > 1 && !editor->GetAttributes().Contains(paMultiSelect)) continue;
        editors.push_back(std::move(editor));
    }
    return editors;
}

std::vector<std::string> TObjectInspector::PropertyNames() const {
    std::vector<std::string> names;
    for (const auto& editor : TopEditors()) names.push_back(editor->GetName());
    return names;
}

std::unique_ptr<TPropertyEditor> TObjectInspector::Editor(std::string_view Path) const {
    std::vector<std::unique_ptr<TPropertyEditor>> level = TopEditors();
    std::string_view rest = Path;
    while (true) {
        // For "LineStyle.Color", the first pass finds the dot at 9 and matches "LineStyle", then
        // goes on with its sub-editors and the rest "Color". The second pass finds no dot, so
        // substr takes the whole rest, and that editor is returned.
        const std::size_t dot = rest.find('.');
        const std::string_view name = rest.substr(0, dot);
        auto found =
            std::find_if(level.begin(), level.end(), [&](const auto& e) { return SameName(e->GetName(), name); });
        // The message carries the whole path, not the segment that failed.
        if (found == level.end()) throw EPropertyError(Format("Property %s not found", {std::string(Path)}));
        if (dot == std::string_view::npos) return std::move(*found);
        level = SubEditors(**found);
        rest = rest.substr(dot + 1);
    }
}

std::string TObjectInspector::Value(std::string_view Path) const { return Editor(Path)->GetValue(); }

TPropertyAttributes TObjectInspector::Attributes(std::string_view Path) const { return Editor(Path)->GetAttributes(); }

std::vector<std::string> TObjectInspector::Values(std::string_view Path) const {
    auto editor = Editor(Path);
    std::vector<std::string> values;
    editor->GetValues([&](const std::string& s) { values.push_back(s); });
    // stable_sort keeps entries that CompareTextAscii ranks equal in the order the editor gave
    // them.
    if (editor->GetAttributes().Contains(paSortList))
        std::stable_sort(values.begin(), values.end(),
                         [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
    return values;
}

void TObjectInspector::SetValue(std::string_view Path, const std::string& Text) const {
    auto editor = Editor(Path);
    // Read-only is judged from the editor's attributes before its SetValue runs.
    if (editor->GetAttributes().Contains(paReadOnly)) throw EPropertyError("Property is read-only");
    editor->SetValue(Text);
}

void TObjectInspector::Edit(std::string_view Path) const { Editor(Path)->Edit(); }

std::vector<std::string> TObjectInspector::SubPropertyNames(std::string_view Path) const {
    auto editor = Editor(Path);
    std::vector<std::string> names;
    for (const auto& sub : SubEditors(*editor)) names.push_back(sub->GetName());
    return names;
}

std::vector<std::pair<std::string, std::string>> TObjectInspector::Rows(bool ExpandSubProperties) const {
    std::vector<std::pair<std::string, std::string>> rows;
    auto editors = TopEditors();
    AddRows(editors, 0, ExpandSubProperties, rows);
    return rows;
}
