/*
 * Registers a small family of component classes and checks the design-time layer against them:
 * which registered property editor a property gets, how the base editors show and set values,
 * enumeration and component reference editors, multiple selection in the inspector, lookups and
 * change notices in TFormDesigner, component editors, and the palette. The class and editor
 * registrations are made by namespace-scope initializers before any test runs, and are never
 * undone. The DesignerTest fixture builds a form holding five components, with a designer on that
 * form and an inspector on that designer. Each test selects components and works through the
 * inspector's Value, SetValue and Values calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/typeinfo.h"
#include "platform/designer/compedit.h"
#include "platform/designer/inspector.h"
#include "platform/designer/palette.h"
#include "platform/designer/propedit.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"

// ---- a small form of test components ----------------------------------------------------------

enum TDsgShade { dsLight, dsMedium, dsDark };

// The persistent object each gadget holds; its Width and Shade are reached as the sub-properties
// Pen.Width and Pen.Shade.
class TDsgPen : public TPersistent {
public:
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value; }
    TDsgShade Shade() const { return FShade; }
    void SetShade(TDsgShade Value) { FShade = Value; }

private:
    int FWidth = 1;
    TDsgShade FShade = dsLight;
};

// Has one property of each kind the editors handle: a float, a plain string, a string with its own
// type name, an enumeration, an owned object, a component reference, a boolean and a read-only
// list.
class TDsgGadget : public TComponent {
public:
    using TComponent::TComponent;
    double Size() const { return FSize; }
    void SetSize(double Value) { FSize = Value; }
    const std::string& Note() const { return FNote; }
    void SetNote(const std::string& Value) { FNote = Value; }
    const std::string& Label() const { return FLabel; }
    void SetLabel(const std::string& Value) { FLabel = Value; }
    TDsgShade Shade() const { return FShade; }
    void SetShade(TDsgShade Value) { FShade = Value; }
    TDsgPen* Pen() const { return FPen.get(); }
    TDsgGadget* Partner() const { return FPartner; }
    void SetPartner(TDsgGadget* Value) { FPartner = Value; }
    bool Lit() const { return FLit; }
    void SetLit(bool Value) { FLit = Value; }
    std::vector<double> Weights() const { return FWeights; }

private:
    double FSize = 1.5;
    std::string FNote;
    std::string FLabel;
    TDsgShade FShade = dsMedium;
    // Each gadget makes its own pen, so Pen is registered with a getter only.
    std::unique_ptr<TDsgPen> FPen = std::make_unique<TDsgPen>();
    TDsgGadget* FPartner = nullptr;
    bool FLit = false;
    std::vector<double> FWeights{1, 2};
};

// Empty subclasses that form the chain gadget, widget, sprocket, used to test matches on the
// nearest class.
class TDsgWidget : public TDsgGadget {
public:
    using TDsgGadget::TDsgGadget;
};

class TDsgSprocket : public TDsgWidget {
public:
    using TDsgWidget::TDsgWidget;
};

// Unrelated to the gadgets, but with a Size property of the same name, for the common-property and
// reference-filter checks.
class TDsgOther : public TComponent {
public:
    using TComponent::TComponent;
    double Size() const { return FSize; }
    void SetSize(double Value) { FSize = Value; }

private:
    double FSize = 7;
};

// Names listed in the order of the enumerators; the enumeration editor must show exactly this
// list.
const std::vector<std::string> kShadeNames{"dsLight", "dsMedium", "dsDark"};

// The second type argument names the parent class. The lambda lists the properties in the order
// the inspector later reports them, Width before Shade.
const TClassInfo* const penClass = RegisterClass<TDsgPen, TPersistent>([](auto& c) {
    c.Property("Width", &TDsgPen::Width, &TDsgPen::SetWidth);
    c.Enum("Shade", &TDsgPen::Shade, &TDsgPen::SetShade, kShadeNames);
});
const TClassInfo* const gadgetClass = RegisterClass<TDsgGadget, TComponent>([](auto& c) {
    c.Property("Size", &TDsgGadget::Size, &TDsgGadget::SetSize);
    c.Property("Note", &TDsgGadget::Note, &TDsgGadget::SetNote);
    // TypeName gives Label its own type key, so editors can be registered for it apart from other
    // strings.
    c.Property("Label", &TDsgGadget::Label, &TDsgGadget::SetLabel).TypeName("TDsgLabelText");
    c.Enum("Shade", &TDsgGadget::Shade, &TDsgGadget::SetShade, kShadeNames);
    c.Object("Pen", &TDsgGadget::Pen);
    c.Property("Partner", &TDsgGadget::Partner, &TDsgGadget::SetPartner);
    c.Property("Lit", &TDsgGadget::Lit, &TDsgGadget::SetLit);
    // With no setter, Weights can be shown but SetValue on it raises EPropertyError.
    c.Property("Weights", &TDsgGadget::Weights, nullptr).TypeName("TDsgWeights");
});
// Registered without a lambda, so widgets and sprockets have only the gadget properties.
const TClassInfo* const widgetClass = RegisterClass<TDsgWidget, TDsgGadget>();
const TClassInfo* const sprocketClass = RegisterClass<TDsgSprocket, TDsgWidget>();
const TClassInfo* const otherClass =
    RegisterClass<TDsgOther, TComponent>([](auto& c) { c.Property("Size", &TDsgOther::Size, &TDsgOther::SetSize); });

// Editors that say who they are through their value text.
template <int N>
class TaggedEditor : public TPropertyEditor {
public:
    // The value text carries N, so a test can tell which registration the lookup chose.
    std::string GetValue() override { return "editor " + std::to_string(N); }
};

// The registrations of the lookup tests, made once for the whole program.
const bool editorsRegistered = [] {
    // The arguments are a type name, a class (nullptr for any) and a property name ("" for any).
    // Entries 5 and 6 share the same key, and the lookup must pick 6.
    RegisterPropertyEditor<TaggedEditor<1>>("TDsgLabelText", nullptr, "");
    RegisterPropertyEditor<TaggedEditor<2>>("TDsgLabelText", widgetClass, "");
    RegisterPropertyEditor<TaggedEditor<3>>("string", gadgetClass, "Note");
    RegisterPropertyEditor<TaggedEditor<4>>("string", widgetClass, "Note");
    RegisterPropertyEditor<TaggedEditor<5>>("TDsgShade", nullptr, "");
    RegisterPropertyEditor<TaggedEditor<6>>("TDsgShade", nullptr, "");
    // Keyed on TPersistent, yet it must serve the TDsgPen-typed Pen property, and only on
    // sprockets.
    RegisterPropertyEditor<TaggedEditor<7>>("TPersistent", sprocketClass, "Pen");
    return true;
}();

class DesignerTest : public ::testing::Test {
protected:
    DesignerTest() {
        // Each component is created through its class info with Form as the argument and then
        // named, so Form.FindComponent reaches it by that name.
        for (auto [name, cls] : {std::pair{"Gadget1", gadgetClass},
                                 {"Widget1", widgetClass},
                                 {"Sprocket1", sprocketClass},
                                 {"Other1", otherClass},
                                 {"Gadget2", gadgetClass}}) {
            TComponent* c = cls->Create(&Form);
            c->SetName(name);
        }
    }
    template <class T>
    T* Find(const char* name) {
        // Gives nullptr when no component has that name or when it is not a T.
        return dynamic_cast<T*>(Form.FindComponent(name));
    }
    std::string ValueOf(TPersistent* c, const char* prop) {
        // Replaces the inspector's whole selection, so every later inspector call in the test acts
        // on c alone.
        Inspector.Select({c});
        return Inspector.Value(prop);
    }

    // Members are built in declaration order and destroyed in reverse, so Designer is given a
    // built Form and Inspector a built Designer.
    TComponent Form{nullptr};
    TFormDesigner Designer{&Form};
    TObjectInspector Inspector{&Designer};
};

// ---- editor lookup -----------------------------------------------------------------------------

TEST_F(DesignerTest, TheBestRegistrationChoosesTheEditor) {
    struct Case {
        const char* component;
        const char* property;
        const char* value;
    } cases[] = {
        {"Gadget1", "Label", "editor 1"},    // a type entry
        {"Widget1", "Label", "editor 2"},    // a class entry beats the type entry
        {"Sprocket1", "Label", "editor 2"},  // and covers descendants
        {"Gadget1", "Note", "editor 3"},     // class and name
        {"Sprocket1", "Note", "editor 4"},   // the nearer class wins
        {"Gadget1", "Shade", "editor 6"},    // between equals the later wins
        {"Gadget1", "Size", "1.5"},          // nothing registered: the base editor
        {"Gadget1", "Pen.Shade", "editor 6"},
    };
    // The value text identifies the chosen editor, and the dotted Pen.Shade path reaches the pen's
    // Shade through the same lookup.
    for (const Case& c : cases)
        EXPECT_EQ(ValueOf(Form.FindComponent(c.component), c.property), c.value) << c.component << "." << c.property;
}

TEST_F(DesignerTest, ATypeEntryForAClassCoversPropertiesOfItsDescendantClasses) {
    // The TPersistent entry serves the TDsgPen property of sprockets only.
    EXPECT_EQ(ValueOf(Find<TDsgGadget>("Sprocket1"), "Pen"), "editor 7");
    // Without a matching entry, an object property shows its class name in parentheses.
    EXPECT_EQ(ValueOf(Find<TDsgGadget>("Gadget1"), "Pen"), "(TDsgPen)");
}

// ---- base editors ------------------------------------------------------------------------------

TEST_F(DesignerTest, BaseEditorsShowAndTakeValues) {
    auto* g = Find<TDsgGadget>("Gadget2");
    Inspector.Select({g});
    Inspector.SetValue("Size", "2.25");
    EXPECT_EQ(g->Size(), 2.25);
    EXPECT_EQ(Inspector.Value("Size"), "2.25");
    // A text that does not convert raises and leaves the old value in place.
    EXPECT_THROW(Inspector.SetValue("Size", "big"), EConvertError);
    EXPECT_EQ(g->Size(), 2.25);

    EXPECT_EQ(Inspector.Values("Lit"), (std::vector<std::string>{"False", "True"}));
    // Booleans list False and True, and setting accepts lower-case text.
    Inspector.SetValue("Lit", "true");
    EXPECT_TRUE(g->Lit());

    Inspector.SetValue("Pen.Width", "3");
    EXPECT_EQ(g->Pen()->Width(), 3);
    EXPECT_TRUE(Inspector.Attributes("Pen").Contains(paSubProperties));
    EXPECT_EQ(Inspector.SubPropertyNames("Pen"), (std::vector<std::string>{"Width", "Shade"}));
    // An object property accepts no text; its fields are set through dotted paths.
    EXPECT_THROW(Inspector.SetValue("Pen", "x"), EPropertyError);

    EXPECT_EQ(Inspector.Value("Weights"), "(TDsgWeights)");
    EXPECT_THROW(Inspector.SetValue("Weights", "1"), EPropertyError);
    EXPECT_THROW(Inspector.Value("NoSuchProperty"), EPropertyError);
    // Three sets succeeded, for Size, Lit and Pen.Width; the four calls that raised did not raise
    // the count.
    EXPECT_EQ(Designer.ModifiedCount(), 3);
}

TEST_F(DesignerTest, EnumerationsArePickedFromTheirIdentifiers) {
    auto* pen = Find<TDsgGadget>("Gadget1")->Pen();
    Inspector.Select({Find<TDsgGadget>("Gadget1")});
    auto editor = GetPropertyEditor(&Designer, {pen}, penClass->FindProperty("Shade"));
    // The registered editor 6 serves TDsgShade; the base enumeration editor is checked directly.
    TEnumProperty base;
    base.Initialize(&Designer, {pen}, penClass->FindProperty("Shade"));
    std::vector<std::string> values;
    base.GetValues([&](const std::string& s) { values.push_back(s); });
    EXPECT_EQ(values, kShadeNames);
    // The identifier matches with case ignored. An unknown identifier raises and keeps dsDark.
    base.SetValue("DSDARK");
    EXPECT_EQ(pen->Shade(), dsDark);
    EXPECT_EQ(base.GetValue(), "dsDark");
    EXPECT_THROW(base.SetValue("dsPurple"), EPropertyError);
    EXPECT_EQ(pen->Shade(), dsDark);
}

TEST_F(DesignerTest, ComponentReferencesListTheFormsComponentsOfTheirClass) {
    auto* g = Find<TDsgGadget>("Gadget1");
    Inspector.Select({g});
    // Sorted names of every TDsgGadget and descendant; TDsgOther is left out.
    EXPECT_EQ(Inspector.Values("Partner"), (std::vector<std::string>{"Gadget1", "Gadget2", "Sprocket1", "Widget1"}));
    // Names match with case ignored. A component of an unrelated class or an unknown name raises,
    // and an empty text clears the reference.
    Inspector.SetValue("Partner", "widget1");
    EXPECT_EQ(g->Partner(), Find<TDsgGadget>("Widget1"));
    EXPECT_EQ(Inspector.Value("Partner"), "Widget1");
    EXPECT_THROW(Inspector.SetValue("Partner", "Other1"), EPropertyError);
    EXPECT_THROW(Inspector.SetValue("Partner", "Nobody"), EPropertyError);
    EXPECT_EQ(g->Partner(), Find<TDsgGadget>("Widget1"));
    Inspector.SetValue("Partner", "");
    EXPECT_EQ(g->Partner(), nullptr);

    g->SetPartner(Find<TDsgGadget>("Gadget2"));
    EXPECT_FALSE(Inspector.Attributes("Partner").Contains(paSubProperties));
    // Sub-properties of a reference appear only after SetReferenceExpansion(true). Then
    // Partner.Size reads through to Gadget2's default of 1.5.
    Designer.SetReferenceExpansion(true);
    EXPECT_TRUE(Inspector.Attributes("Partner").Contains(paSubProperties));
    EXPECT_EQ(Inspector.Value("Partner.Size"), "1.5");
}

TEST_F(DesignerTest, ASelectionOfSeveralShowsTheirCommonPropertiesAndSetsThemAll) {
    auto* a = Find<TDsgGadget>("Gadget1");
    auto* b = Find<TDsgGadget>("Gadget2");
    Inspector.Select({a, b});
    // SetValue writes the same value to every selected component.
    Inspector.SetValue("Size", "4");
    EXPECT_EQ(a->Size(), 4);
    EXPECT_EQ(b->Size(), 4);
    // Tagged editors allow no multiple selection, so those rows are gone.
    const auto names = Inspector.PropertyNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Label"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Size"), 1);

    Inspector.Select({a, Find<TDsgOther>("Other1")});
    // With unrelated classes, only the properties both share are left, in this order.
    EXPECT_EQ(Inspector.PropertyNames(), (std::vector<std::string>{"Tag", "Size"}));
}

// ---- designer ----------------------------------------------------------------------------------

TEST_F(DesignerTest, TheDesignerFindsComponentsByClassAndName) {
    std::vector<std::string> names;
    // Only components of the given class or its descendants are listed, in creation order.
    Designer.GetComponentNames(widgetClass, [&](const std::string& s) { names.push_back(s); });
    EXPECT_EQ(names, (std::vector<std::string>{"Widget1", "Sprocket1"}));
    // Name lookup ignores case; empty and unknown names give nullptr.
    EXPECT_EQ(Designer.GetComponent("SPROCKET1"), Form.FindComponent("Sprocket1"));
    EXPECT_EQ(Designer.GetComponent("Nobody"), nullptr);
    EXPECT_EQ(Designer.GetComponent(""), nullptr);
    int notices = 0;
    struct Counter {
        int* n;
        void Hit(TObject*) { ++*n; }
    } counter{&notices};
    // The event is bound to a local struct; one Modified call fires it once and raises
    // ModifiedCount to 1.
    Designer.OnModified = TNotifyEvent(&counter, &Counter::Hit);
    Designer.Modified();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Designer.ModifiedCount(), 1);
}

// ---- component editors -------------------------------------------------------------------------

class TwoVerbs : public TComponentEditor {
public:
    // Static, so verbs run by editors that GetComponentEditor creates can be observed from the
    // test.
    static inline std::vector<std::string> Log;
    int GetVerbCount() override { return 2; }
    std::string GetVerb(int Index) override { return Index == 0 ? "&First" : Index == 1 ? "&Second" : ""; }
    void ExecuteVerb(int Index) override { Log.push_back(Component()->Name() + " verb " + std::to_string(Index)); }
};

class OneVerb : public TComponentEditor {
public:
    int GetVerbCount() override { return 1; }
    std::string GetVerb(int Index) override { return Index == 0 ? "&Only" : ""; }
};

TEST_F(DesignerTest, ComponentEditorsComeFromTheNearestRegisteredClass) {
    RegisterComponentEditor<TwoVerbs>(gadgetClass);
    RegisterComponentEditor<OneVerb>(sprocketClass);
    // Widget1's class has no editor of its own, so it gets the one registered for gadgets;
    // sprockets get OneVerb, registered on their nearer class.
    auto widget = GetComponentEditor(Form.FindComponent("Widget1"), &Designer);
    EXPECT_EQ(widget->GetVerbCount(), 2);
    EXPECT_EQ(widget->GetVerb(1), "&Second");
    TwoVerbs::Log.clear();
    // Edit runs verb 0, as the single log entry shows.
    widget->Edit();
    EXPECT_EQ(TwoVerbs::Log, (std::vector<std::string>{"Widget1 verb 0"}));
    EXPECT_EQ(GetComponentEditor(Form.FindComponent("Sprocket1"), &Designer)->GetVerb(0), "&Only");
    // With nothing registered for its class chain, Other1 gets an editor without verbs.
    auto plain = GetComponentEditor(Form.FindComponent("Other1"), &Designer);
    EXPECT_EQ(plain->GetVerbCount(), 0);
    plain->Edit();  // no verbs: nothing happens
}

// ---- palette -----------------------------------------------------------------------------------

TEST(Palette, PagesKeepTheOrderOfRegistration) {
    // Pages keep the order in which classes were first registered, and a class registered again on
    // the same page keeps its first place: other, gadget, then sprocket.
    RegisterComponents("Dsg-One", {otherClass, gadgetClass});
    RegisterComponents("Dsg-Two", {widgetClass});
    RegisterComponents("Dsg-One", {sprocketClass, otherClass});
    EXPECT_EQ(PaletteClasses("Dsg-One"), (std::vector<const TClassInfo*>{otherClass, gadgetClass, sprocketClass}));
    // An unknown page gives an empty list, not an error.
    EXPECT_EQ(PaletteClasses("Dsg-Nothing"), std::vector<const TClassInfo*>{});
    const auto pages = PalettePages();
    EXPECT_LT(std::find(pages.begin(), pages.end(), "Dsg-One"), std::find(pages.begin(), pages.end(), "Dsg-Two"));
    EXPECT_TRUE(IsOnPalette(widgetClass));
    EXPECT_FALSE(IsOnPalette(penClass));
    // A null class in the list raises EComponentError.
    EXPECT_THROW(RegisterComponents("Dsg-One", {nullptr}), EComponentError);
}

TEST(Palette, BitmapResourcesAreFoundByNameInAnyCase) {
    // Registered under an upper-case name but found in any case; the factory makes a 24x24 bitmap.
    RegisterBitmapResource("TDSGGADGET", [] { return std::make_unique<TBitmap>(24, 24); });
    EXPECT_TRUE(HasBitmapResource("TDsgGadget"));
    EXPECT_EQ(LoadBitmapResource("tdsggadget")->Width(), 24);
    // An unknown name raises EResNotFound.
    EXPECT_THROW(LoadBitmapResource("TDSGNONE"), EResNotFound);
}
