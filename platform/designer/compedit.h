#pragma once
// Component editors: the commands ("verbs") a component adds to its context menu in the designer,
// and what a double click on it does. An editor is registered for a class and serves its
// descendants; the registration for the nearest ancestor wins, the later one between equals.
// A component without one gets the base editor, which has no verbs.

#include <functional>
#include <memory>
#include <string>

#include "platform/classes/component.h"
#include "platform/designer/formdesigner.h"

class TClassInfo;

class TComponentEditor {
public:
    TComponentEditor() = default;
    virtual ~TComponentEditor() = default;
    TComponentEditor(const TComponentEditor&) = delete;
    TComponentEditor& operator=(const TComponentEditor&) = delete;

    void Initialize(TComponent* AComponent, TFormDesigner* ADesigner);

    // The double click: the first verb, when there is one.
    virtual void Edit();
    virtual void ExecuteVerb(int Index);
    virtual std::string GetVerb(int Index);
    virtual int GetVerbCount();

    TComponent* Component() const { return FComponent; }
    TFormDesigner* Designer() const { return FDesigner; }

private:
    TComponent* FComponent = nullptr;
    TFormDesigner* FDesigner = nullptr;
};

using TComponentEditorFactory = std::function<std::unique_ptr<TComponentEditor>()>;

void RegisterComponentEditor(const TClassInfo* ComponentClass, TComponentEditorFactory Factory);

template <class Editor>
void RegisterComponentEditor(const TClassInfo* ComponentClass) {
    RegisterComponentEditor(ComponentClass, [] { return std::make_unique<Editor>(); });
}

// The editor for AComponent, initialised.
std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* AComponent, TFormDesigner* ADesigner);
