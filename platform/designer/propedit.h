#pragma once
// Property editors: how the object inspector shows and changes one published property of the
// selected components. An editor reads the first selected component and writes all of them.
//
// Editors are registered per property type (the TypeName of the property's metadata), optionally
// narrowed to a component class (covering its descendants) and a property name. For a property
// the best registration wins: one with both class and name beats one with only one of them, which
// beats a plain type entry; between two entries of a class, the one for the nearer ancestor wins;
// otherwise the later registration wins. A type entry for a class type covers properties of its
// descendant classes too. Without a registration the kind of the property chooses a base editor.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/typeinfo.h"
#include "platform/designer/formdesigner.h"
#include "platform/rtl/enumset.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/geometry.h"

class TCanvas;
class TPropertyEditor;

class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

enum TPropertyAttribute {
    paValueList,
    paSubProperties,
    paDialog,
    paMultiSelect,
    paAutoUpdate,
    paSortList,
    paReadOnly,
    paRevertable,
    paFullWidthName,
    paVolatileSubProperties
};
using TPropertyAttributes = EnumSet<TPropertyAttribute>;

using TGetPropProc = std::function<void(std::unique_ptr<TPropertyEditor> Editor)>;

class TPropertyEditor {
public:
    TPropertyEditor() = default;
    virtual ~TPropertyEditor() = default;
    TPropertyEditor(const TPropertyEditor&) = delete;
    TPropertyEditor& operator=(const TPropertyEditor&) = delete;

    // Binds the editor to a property of the selected components (at least one).
    void Initialize(TFormDesigner* Designer, std::vector<TPersistent*> Components, const TPropInfo* Prop);

    virtual TPropertyAttributes GetAttributes();
    // The value text the inspector shows.
    virtual std::string GetValue();
    // Takes a text typed or picked by the user; raises EPropertyError or the conversion's error
    // on text that is no value.
    virtual void SetValue(const std::string& Value);
    // The value list (paValueList).
    virtual void GetValues(const TGetStrProc& Proc);
    // The dialog (paDialog).
    virtual void Edit();
    // The editors of the sub-properties (paSubProperties).
    virtual void GetProperties(const TGetPropProc& Proc);

    // Custom drawing of the value list and of the inspector's row; the bases draw plain text.
    virtual void ListMeasureWidth(const std::string& Value, TCanvas* ACanvas, int& AWidth);
    virtual void ListMeasureHeight(const std::string& Value, TCanvas* ACanvas, int& AHeight);
    virtual void ListDrawValue(const std::string& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected);
    virtual void PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected);
    virtual void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected);

    const std::string& GetName() const { return FProp->Name; }
    const TPropInfo* GetPropInfo() const { return FProp; }
    int PropCount() const { return static_cast<int>(FComponents.size()); }
    // Selected component Index; EListError outside the selection.
    TPersistent* GetComponent(int Index) const;
    TFormDesigner* Designer() const { return FDesigner; }
    bool HasWriter() const { return static_cast<bool>(FProp->Set); }

    // Typed access: the first component's value, or every component's (then Modified).
    std::int64_t GetOrdValue() const;
    void SetOrdValue(std::int64_t Value);
    double GetFloatValue() const;
    void SetFloatValue(double Value);
    std::string GetStrValue() const;
    void SetStrValue(const std::string& Value);
    TPersistent* GetObjectValue() const;
    void SetObjectValue(TPersistent* Value);
    std::vector<double> GetArrayValue() const;
    void SetArrayValue(const std::vector<double>& Value);
    // Tells the designer that the form changed.
    void Modified();

private:
    void SetAll(const PropValue& Value);

    TFormDesigner* FDesigner = nullptr;
    std::vector<TPersistent*> FComponents;
    const TPropInfo* FProp = nullptr;
};

// ---- base editors -------------------------------------------------------------------------------

class TIntegerProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() override;
    std::string GetValue() override;
    void SetValue(const std::string& Value) override;
};

class TFloatProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() override;
    std::string GetValue() override;
    void SetValue(const std::string& Value) override;
};

class TStringProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() override;
    std::string GetValue() override;
    void SetValue(const std::string& Value) override;
};

// Enumerations and Booleans: the identifiers, picked from a list.
class TEnumProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() override;
    std::string GetValue() override;
    void SetValue(const std::string& Value) override;
    void GetValues(const TGetStrProc& Proc) override;

private:
    std::vector<std::string> Identifiers() const;
};

class TSetProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() override;
    std::string GetValue() override;
};

// A nested object: "(class name)", expanded into its own properties.
class TClassProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() override;
    std::string GetValue() override;
    void GetProperties(const TGetPropProc& Proc) override;
};

// A reference to a component of the form: its name, picked from the names of the form's
// components of the property's class.
class TComponentProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() override;
    std::string GetValue() override;
    void SetValue(const std::string& Value) override;
    void GetValues(const TGetStrProc& Proc) override;
    void GetProperties(const TGetPropProc& Proc) override;
};

// A property no base editor knows (arrays): "(type name)", read-only.
class TReadOnlyProperty : public TPropertyEditor {
public:
    TPropertyAttributes GetAttributes() override;
    std::string GetValue() override;
};

// ---- registration ------------------------------------------------------------------------------

using TPropertyEditorFactory = std::function<std::unique_ptr<TPropertyEditor>()>;

// ComponentClass nullptr: any class; PropertyName empty: any property.
void RegisterPropertyEditor(const std::string& PropertyType, const TClassInfo* ComponentClass,
                            const std::string& PropertyName, TPropertyEditorFactory Factory);

template <class Editor>
void RegisterPropertyEditor(const std::string& PropertyType, const TClassInfo* ComponentClass,
                            const std::string& PropertyName) {
    RegisterPropertyEditor(PropertyType, ComponentClass, PropertyName, [] { return std::make_unique<Editor>(); });
}

// The editor for Prop of the selected components (the first one's class decides), initialised.
std::unique_ptr<TPropertyEditor> GetPropertyEditor(TFormDesigner* Designer, std::vector<TPersistent*> Components,
                                                   const TPropInfo* Prop);

// The inspector's plain drawing: Value in ARect, highlighted when selected.
void DefaultPropertyListDrawValue(const std::string& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected);
void DefaultPropertyDrawName(TPropertyEditor* Editor, TCanvas* ACanvas, const TRect& ARect);
void DefaultPropertyDrawValue(TPropertyEditor* Editor, TCanvas* ACanvas, const TRect& ARect);
