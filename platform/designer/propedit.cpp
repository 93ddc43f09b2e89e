/*
 * Chooses and runs the inspector's property editors. Registrations of a type name, an optional
 * component class and an optional property name are scored against a property by Applies.
 * GetPropertyEditor keeps the highest score, and a later entry wins a tie. Without a match it
 * falls back to an editor chosen by the property's kind. Reads take the first selected object's
 * value, while SetAll writes to every selected object and then notifies the designer. Class and
 * component editors hand out sub-editors over the objects held under the property, again through
 * GetPropertyEditor.
 */
#include "platform/designer/propedit.h"

#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/rtl/asciitext.h"
#include "platform/rtl/numtext.h"

namespace {

const char* const SInvalidPropertyValue = "Invalid property value";

// ---- registry ----------------------------------------------------------------------------------

struct EditorEntry {
    std::string Type;
    const TClassInfo* Class = nullptr;
    std::string Name;
    TPropertyEditorFactory Factory;
};

std::vector<EditorEntry>& Entries() {
    static std::vector<EditorEntry> entries;
    return entries;
}

// The property's type is the registered one, or (for class types) descends from it.
bool TypeMatches(const EditorEntry& Entry, const TPropInfo& Prop) {
    // A name match is enough. Otherwise only object and component properties can match: the
    // registered type name must resolve through GetClass, and the property's class must inherit
    // from it.
    if (SameName(Entry.Type, Prop.TypeName)) return true;
    if (Prop.Kind != PropKind::Object && Prop.Kind != PropKind::Component) return false;
    const TClassInfo* registered = GetClass(Entry.Type);
    const TClassInfo* own = Prop.RefClass();
    return registered != nullptr && own != nullptr && own->InheritsFrom(registered);
}

// Counts Parent steps from Class up to Ancestor: 0 for itself, -1 when Ancestor is not an
// ancestor.
int ClassDistance(const TClassInfo* Class, const TClassInfo* Ancestor) {
    int distance = 0;
    for (const TClassInfo* c = Class; c != nullptr; c = c->Parent(), ++distance)
        if (c == Ancestor) return distance;
    return -1;
}

// Higher is better; -1: the entry does not apply.
struct Score {
    int Specific = 0;      // class and name 2, one of them 1, none 0
    int Nearness = 0;      // minus the class distance
    int TypeNearness = 0;  // minus the type distance for class types
    // The defaulted comparison looks at Specific first, then Nearness, then TypeNearness. So a
    // class-and-name entry beats any single-criterion entry, whatever the distances.
    auto operator<=>(const Score&) const = default;
};

// Rejects the entry when the type does not match, when a given name differs, or when a given class
// is not an ancestor of Class. Without a class the distance stays 0. So at equal Specific a
// name-only entry scores {1, 0, 0} and beats a class-only entry registered for the parent class,
// which scores {1, -1, 0}.
bool Applies(const EditorEntry& Entry, const TClassInfo* Class, const TPropInfo& Prop, Score& Result) {
    if (!TypeMatches(Entry, Prop)) return false;
    if (!Entry.Name.empty() && !SameName(Entry.Name, Prop.Name)) return false;
    int distance = 0;
    if (Entry.Class != nullptr) {
        distance = ClassDistance(Class, Entry.Class);
        if (distance < 0) return false;
    }
    Result.Specific = (Entry.Class != nullptr ? 1 : 0) + (Entry.Name.empty() ? 0 : 1);
    Result.Nearness = -distance;
    const TClassInfo* registeredType = GetClass(Entry.Type);
    // For class-typed properties, a registration for the property's own class scores 0 and one for
    // its parent scores -1. When either class is unknown, the value is 0.
    Result.TypeNearness =
        registeredType != nullptr && Prop.RefClass() != nullptr ? -ClassDistance(Prop.RefClass(), registeredType) : 0;
    return true;
}

std::unique_ptr<TPropertyEditor> BaseEditor(const TPropInfo& Prop) {
    // Booleans share the enum editor. Events, real arrays and any other kind end in the read-only
    // editor.
    switch (Prop.Kind) {
        case PropKind::Integer: return std::make_unique<TIntegerProperty>();
        case PropKind::Double: return std::make_unique<TFloatProperty>();
        case PropKind::String: return std::make_unique<TStringProperty>();
        case PropKind::Boolean:
        case PropKind::Enum: return std::make_unique<TEnumProperty>();
        case PropKind::Set: return std::make_unique<TSetProperty>();
        case PropKind::Object: return std::make_unique<TClassProperty>();
        case PropKind::Component: return std::make_unique<TComponentProperty>();
        case PropKind::Event:
        case PropKind::RealArray: break;
    }
    return std::make_unique<TReadOnlyProperty>();
}

}  // namespace

void RegisterPropertyEditor(const std::string& PropertyType, const TClassInfo* ComponentClass,
                            const std::string& PropertyName, TPropertyEditorFactory Factory) {
    // Entries are only appended, never removed, and their order decides ties.
    Entries().push_back({PropertyType, ComponentClass, PropertyName, std::move(Factory)});
}

std::unique_ptr<TPropertyEditor> GetPropertyEditor(TFormDesigner* Designer, std::vector<TPersistent*> Components,
                                                   const TPropInfo* Prop) {
    if (Components.empty() || Prop == nullptr) throw EPropertyError(SInvalidPropertyValue);
    // Only the first selected object's class takes part in scoring.
    const TClassInfo* cls = ClassInfoOf(Components.front());
    const EditorEntry* best = nullptr;
    Score bestScore;
    for (const EditorEntry& entry : Entries()) {
        Score score;
        // bestScore <= score lets a later entry with an equal score replace the earlier one.
        if (Applies(entry, cls, *Prop, score) && (best == nullptr || bestScore <= score)) {
            best = &entry;
            bestScore = score;
        }
    }
    std::unique_ptr<TPropertyEditor> editor = best != nullptr ? best->Factory() : BaseEditor(*Prop);
    editor->Initialize(Designer, std::move(Components), Prop);
    return editor;
}

// ---- the editor base ---------------------------------------------------------------------------

void TPropertyEditor::Initialize(TFormDesigner* Designer, std::vector<TPersistent*> Components, const TPropInfo* Prop) {
    FDesigner = Designer;
    FComponents = std::move(Components);
    FProp = Prop;
}

// The base editor shows "(unknown)", reports only paRevertable, and ignores writes, lists, dialogs
// and sub-properties.
TPropertyAttributes TPropertyEditor::GetAttributes() { return {paRevertable}; }
std::string TPropertyEditor::GetValue() { return "(unknown)"; }
void TPropertyEditor::SetValue(const std::string&) {}
void TPropertyEditor::GetValues(const TGetStrProc&) {}
void TPropertyEditor::Edit() {}
void TPropertyEditor::GetProperties(const TGetPropProc&) {}

void TPropertyEditor::ListMeasureWidth(const std::string&, TCanvas*, int&) {}
void TPropertyEditor::ListMeasureHeight(const std::string&, TCanvas*, int&) {}
void TPropertyEditor::ListDrawValue(const std::string& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
    DefaultPropertyListDrawValue(Value, ACanvas, ARect, ASelected);
}
void TPropertyEditor::PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool) {
    DefaultPropertyDrawName(this, ACanvas, ARect);
}
void TPropertyEditor::PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool) {
    DefaultPropertyDrawValue(this, ACanvas, ARect);
}

TPersistent* TPropertyEditor::GetComponent(int Index) const {
    // Index runs from 0 to PropCount() - 1. Anything else raises EListError with the index in the
    // message.
    if (Index < 0 || Index >= PropCount())
        throw EListError(Format("List index out of bounds (%d)", {static_cast<long long>(Index)}));
    return FComponents[static_cast<std::size_t>(Index)];
}

// Each getter reads the first selected object only. A getter returning a different variant
// alternative makes std::get throw std::bad_variant_access.
std::int64_t TPropertyEditor::GetOrdValue() const { return std::get<std::int64_t>(FProp->Get(*FComponents.front())); }
double TPropertyEditor::GetFloatValue() const { return std::get<double>(FProp->Get(*FComponents.front())); }
std::string TPropertyEditor::GetStrValue() const { return std::get<std::string>(FProp->Get(*FComponents.front())); }
TPersistent* TPropertyEditor::GetObjectValue() const {
    return std::get<TPersistent*>(FProp->Get(*FComponents.front()));
}
std::vector<double> TPropertyEditor::GetArrayValue() const {
    return std::get<std::vector<double>>(FProp->Get(*FComponents.front()));
}

void TPropertyEditor::SetOrdValue(std::int64_t Value) { SetAll(Value); }
void TPropertyEditor::SetFloatValue(double Value) { SetAll(Value); }
void TPropertyEditor::SetStrValue(const std::string& Value) { SetAll(Value); }
void TPropertyEditor::SetObjectValue(TPersistent* Value) { SetAll(Value); }
void TPropertyEditor::SetArrayValue(const std::vector<double>& Value) { SetAll(Value); }

// The same property of another selected component may be declared by another class.
static const TPropInfo* PropertyOf(TPersistent* Component, const TPropInfo* Prop) {
    // Uses that class's own declaration when it has one of the same kind, and falls back to Prop
    // otherwise.
    const TClassInfo* cls = ClassInfoOf(Component);
    const TPropInfo* own = cls != nullptr ? cls->FindProperty(Prop->Name) : nullptr;
    return own != nullptr && own->Kind == Prop->Kind ? own : Prop;
}

void TPropertyEditor::SetAll(const PropValue& Value) {
    // The editor's property is checked first. Each object's own declaration is checked inside the
    // loop, so when a later object's is read-only, the objects before it already hold the new
    // value.
    if (!FProp->Set) throw EPropertyError("Property is read-only");
    for (TPersistent* component : FComponents) {
        const TPropInfo* prop = PropertyOf(component, FProp);
        if (!prop->Set) throw EPropertyError("Property is read-only");
        prop->Set(*component, Value);
    }
    // Called once per write, after all objects, not once per object.
    Modified();
}

void TPropertyEditor::Modified() {
    // An editor made without a designer changes values without any notice.
    if (FDesigner != nullptr) FDesigner->Modified();
}

// ---- base editors ------------------------------------------------------------------------------

TPropertyAttributes TIntegerProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }
std::string TIntegerProperty::GetValue() { return IntToStr(GetOrdValue()); }
void TIntegerProperty::SetValue(const std::string& Value) { SetOrdValue(StrToInt(Value)); }

TPropertyAttributes TFloatProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }
std::string TFloatProperty::GetValue() { return FloatToStr(GetFloatValue()); }
void TFloatProperty::SetValue(const std::string& Value) { SetFloatValue(StrToFloat(Value)); }

TPropertyAttributes TStringProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }
std::string TStringProperty::GetValue() { return GetStrValue(); }
void TStringProperty::SetValue(const std::string& Value) { SetStrValue(Value); }

std::vector<std::string> TEnumProperty::Identifiers() const {
    // False is ordinal 0 and True is 1.
    if (GetPropInfo()->Kind == PropKind::Boolean) return {"False", "True"};
    return GetPropInfo()->Names;
}

TPropertyAttributes TEnumProperty::GetAttributes() { return {paMultiSelect, paValueList, paSortList, paRevertable}; }

std::string TEnumProperty::GetValue() {
    const std::vector<std::string> names = Identifiers();
    const std::int64_t ordinal = GetOrdValue();
    // An ordinal outside the names is shown as a number: ordinal 5 with three names shows "5".
    if (ordinal < 0 || ordinal >= static_cast<std::int64_t>(names.size())) return IntToStr(ordinal);
    return names[static_cast<std::size_t>(ordinal)];
}

void TEnumProperty::SetValue(const std::string& Value) {
    const std::vector<std::string> names = Identifiers();
    // The first name that SameName matches gives the ordinal. Text that matches no name raises
    // EPropertyError.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameName(names[i], Value)) return SetOrdValue(static_cast<std::int64_t>(i));
    throw EPropertyError(SInvalidPropertyValue);
}

void TEnumProperty::GetValues(const TGetStrProc& Proc) {
    for (const std::string& name : Identifiers()) Proc(name);
}

TPropertyAttributes TSetProperty::GetAttributes() { return {paMultiSelect, paReadOnly, paRevertable}; }

std::string TSetProperty::GetValue() {
    // Bit i selects names[i], up to 64 names. With names A, B, C and bits 5 (binary 101), the text
    // is "[A,C]".
    const auto bits = static_cast<std::uint64_t>(GetOrdValue());
    std::string text;
    const std::vector<std::string>& names = GetPropInfo()->Names;
    for (std::size_t i = 0; i < names.size() && i < 64; ++i)
        if ((bits >> i) & 1U) text += (text.empty() ? "" : ",") + names[i];
    return "[" + text + "]";
}

// Shows the type name and offers the held object's properties as sub-properties. It is read-only,
// so the reference itself cannot be typed.
TPropertyAttributes TClassProperty::GetAttributes() { return {paMultiSelect, paSubProperties, paReadOnly}; }

std::string TClassProperty::GetValue() { return "(" + GetPropInfo()->TypeName + ")"; }

// The sub-editors of the objects that the selected components hold under one property.
static void SubPropertyEditors(TPropertyEditor& Parent, const TGetPropProc& Proc) {
    // Collects the object each selected component holds under the property. If any of them holds
    // nullptr, no sub-editors are produced. The first object's class lists the properties, and
    // each sub-editor spans all collected objects.
    std::vector<TPersistent*> objects;
    for (int i = 0; i < Parent.PropCount(); ++i) {
        TPersistent* component = Parent.GetComponent(i);
        TPersistent* object = std::get<TPersistent*>(PropertyOf(component, Parent.GetPropInfo())->Get(*component));
        if (object == nullptr) return;
        objects.push_back(object);
    }
    const TClassInfo* cls = ClassInfoOf(objects.front());
    if (cls == nullptr) return;
    for (const TPropInfo* prop : cls->Properties())
        if (prop->Kind != PropKind::Event) Proc(GetPropertyEditor(Parent.Designer(), objects, prop));
}

void TClassProperty::GetProperties(const TGetPropProc& Proc) { SubPropertyEditors(*this, Proc); }

TPropertyAttributes TComponentProperty::GetAttributes() {
    // A writable reference gets a sortable value list. Without a writer it is read-only. Expansion
    // is added only when the designer enables it and the first object currently refers to
    // something.
    TPropertyAttributes attributes{paMultiSelect};
    if (HasWriter()) {
        attributes.Include(paValueList);
        attributes.Include(paSortList);
        attributes.Include(paRevertable);
    } else {
        attributes.Include(paReadOnly);
    }
    if (Designer() != nullptr && Designer()->ReferenceExpansion() && GetObjectValue() != nullptr) {
        attributes.Include(paSubProperties);
        attributes.Include(paVolatileSubProperties);
    }
    return attributes;
}

std::string TComponentProperty::GetValue() {
    // A null reference, or an object that is not a TComponent, shows as empty text.
    const auto* component = dynamic_cast<const TComponent*>(GetObjectValue());
    return component != nullptr ? component->Name() : std::string();
}

void TComponentProperty::SetValue(const std::string& Value) {
    // Empty text clears the reference.
    if (Value.empty()) return SetObjectValue(nullptr);
    TComponent* component = Designer() != nullptr ? Designer()->GetComponent(Value) : nullptr;
    const TClassInfo* cls = GetPropInfo()->RefClass();
    // The name must resolve through the designer and, when the property names a class, be an
    // instance of it. Without a designer, every non-empty name fails.
    if (component == nullptr || (cls != nullptr && !cls->IsInstance(component)))
        throw EPropertyError(SInvalidPropertyValue);
    SetObjectValue(component);
}

void TComponentProperty::GetValues(const TGetStrProc& Proc) {
    // Lists the root's named components of the property's class. A property with no referenced
    // class lists nothing, since GetComponentNames returns at once for a null class.
    if (Designer() != nullptr) Designer()->GetComponentNames(GetPropInfo()->RefClass(), Proc);
}

void TComponentProperty::GetProperties(const TGetPropProc& Proc) { SubPropertyEditors(*this, Proc); }

TPropertyAttributes TReadOnlyProperty::GetAttributes() { return {paReadOnly}; }
std::string TReadOnlyProperty::GetValue() { return "(" + GetPropInfo()->TypeName + ")"; }

// ---- default drawing ---------------------------------------------------------------------------

void DefaultPropertyListDrawValue(const std::string& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
    // A solid fill in highlight or window colours marks the selected row. The text is inset by one
    // pixel.
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(ASelected ? clHighlight : clWindow);
    ACanvas->Font()->SetColor(ASelected ? clHighlightText : clWindowText);
    ACanvas->FillRect(ARect);
    ACanvas->TextOut(ARect.Left + 1, ARect.Top + 1, Value);
}

void DefaultPropertyDrawName(TPropertyEditor* Editor, TCanvas* ACanvas, const TRect& ARect) {
    // A clear brush draws the text without painting a background behind it.
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->TextOut(ARect.Left + 1, ARect.Top + 1, Editor->GetName());
}

void DefaultPropertyDrawValue(TPropertyEditor* Editor, TCanvas* ACanvas, const TRect& ARect) {
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->TextOut(ARect.Left + 1, ARect.Top + 1, Editor->GetValue());
}
