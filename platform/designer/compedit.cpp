/*
 * Keeps one process-wide list of class-to-factory registrations and picks one entry per component.
 * GetComponentEditor counts the Parent steps from the component's class up to each entry's class
 * and keeps the entry with the fewest steps. When no entry's class is on that chain, it uses the
 * base editor. The editor is initialised with the component and designer before it is returned.
 */
#include "platform/designer/compedit.h"

#include <vector>

#include "platform/classes/typeinfo.h"

namespace {

struct EditorEntry {
    const TClassInfo* Class;
    TComponentEditorFactory Factory;
};

std::vector<EditorEntry>& Entries() {
    // A function-local static is built on its first call, so registrations made while other files
    // are being statically initialised find it ready.
    static std::vector<EditorEntry> entries;
    return entries;
}

// Counts Parent steps from Class: 0 for the class itself, 2 for its grandparent, and -1 when
// Ancestor is not on the chain.
int ClassDistance(const TClassInfo* Class, const TClassInfo* Ancestor) {
    int distance = 0;
    for (const TClassInfo* c = Class; c != nullptr; c = c->Parent(), ++distance)
        if (c == Ancestor) return distance;
    return -1;
}

}  // namespace

void TComponentEditor::Initialize(TComponent* AComponent, TFormDesigner* ADesigner) {
    FComponent = AComponent;
    FDesigner = ADesigner;
}

void TComponentEditor::Edit() {
    if (GetVerbCount() > 0) ExecuteVerb(0);
}
void TComponentEditor::ExecuteVerb(int) {}
std::string TComponentEditor::GetVerb(int) { return {}; }
int TComponentEditor::GetVerbCount() { return 0; }

void RegisterComponentEditor(const TClassInfo* ComponentClass, TComponentEditorFactory Factory) {
    if (ComponentClass != nullptr) Entries().push_back({ComponentClass, std::move(Factory)});
}

std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* AComponent, TFormDesigner* ADesigner) {
    const TClassInfo* cls = ClassInfoOf(AComponent);
    const EditorEntry* best = nullptr;
    int bestDistance = 0;
    for (const EditorEntry& entry : Entries()) {
        const int distance = ClassDistance(cls, entry.Class);
        // Because the test is <=, a later entry at the same distance replaces an earlier one.
        if (distance >= 0 && (best == nullptr || distance <= bestDistance)) {
            best = &entry;
            bestDistance = distance;
        }
    }
    std::unique_ptr<TComponentEditor> editor = best != nullptr ? best->Factory() : std::make_unique<TComponentEditor>();
    editor->Initialize(AComponent, ADesigner);
    return editor;
}
