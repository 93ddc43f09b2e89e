#pragma once
// Published-property metadata: for every registered class its name, its parent, a factory for
// components (so a form file can create them by class name) and its published properties with
// getter, setter, default and stored predicate; for root classes also the published methods that
// event properties may name.
//
// A class declares itself once, in its .cpp:
//
//   const TClassInfo* const rangeClass = RegisterClass<TRange, TPersistent>([](auto& c) {
//       c.Property("Start", &TRange::Start, &TRange::SetStart);
//       c.Property("Stop", &TRange::Stop, &TRange::SetStop).Default(0.0);
//   });
//
// The property kind follows from the getter's type (int, double, bool, std::string, a component
// pointer); enumerations, sets, nested objects and events have their own declarations.

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/classes/component.h"
#include "platform/rtl/delegate.h"
#include "platform/rtl/enumset.h"
#include "platform/rtl/exceptions.h"

enum class PropKind { Integer, Double, Boolean, String, Enum, Set, Object, Component, Event, RealArray };

// A property value: int64 for Integer, Boolean (0/1), Enum (ordinal) and Set (bits); double;
// string; the object for Object and Component; the delegate (in a std::any) for Event; the values
// for RealArray (never written to form files: the class streams such data itself).
using PropValue = std::variant<std::int64_t, double, std::string, TPersistent*, std::any, std::vector<double>>;

class TClassInfo;

struct TPropInfo {
    std::string Name;
    PropKind Kind = PropKind::Integer;
    // The declared type: "Integer", "Double", "Boolean", "string", the enumeration's or class's
    // name, or the name a declaration gave (a string or array type of its own, such as a caption).
    // Design-time editors are chosen by it.
    std::string TypeName;
    std::vector<std::string> Names;          // Enum and Set: the identifier of each ordinal
    std::type_index RefType = typeid(void);  // Object and Component: the class; Event: the delegate
    std::function<PropValue(const TPersistent&)> Get;
    std::function<void(TPersistent&, const PropValue&)> Set;  // empty: read-only
    std::optional<PropValue> Default;                         // empty: always written
    std::function<bool(const TPersistent&)> Stored;           // empty: stored
    std::function<bool(const std::any&)> EventAssigned;       // Event only
    std::function<bool(const std::any&, const std::any&)> SameEvent;

    // The registered class of an Object or Component property.
    const TClassInfo* RefClass() const;
    // Stored and different from its default: written to a form file.
    bool IsWritten(const TPersistent& Instance) const;
};

struct TMethodInfo {
    std::string Name;
    std::type_index Signature = typeid(void);       // the delegate type it binds to
    std::function<std::any(TObject& Target)> Bind;  // the delegate for Target
};

class TClassInfo {
public:
    TClassInfo(std::string name, std::type_index type, std::type_index parent,
               std::function<bool(const TPersistent*)> isInstance, std::function<TComponent*(TComponent*)> factory);

    const std::string& Name() const { return FName; }
    std::type_index Type() const { return FType; }
    const TClassInfo* Parent() const;
    bool InheritsFrom(const TClassInfo* Ancestor) const;
    bool IsInstance(const TPersistent* Object) const { return Object != nullptr && FIsInstance(Object); }

    bool CanCreate() const { return static_cast<bool>(FFactory); }
    // A new component of this class owned by Owner; EClassNotFound when it cannot be created.
    TComponent* Create(TComponent* Owner) const;

    // Published properties, the ancestors' first; a redeclared property keeps its inherited place.
    std::vector<const TPropInfo*> Properties() const;
    // Case-insensitive lookup through the ancestors.
    const TPropInfo* FindProperty(std::string_view PropName) const;
    const TMethodInfo* FindMethod(std::string_view MethodName) const;
    // The published method that Delegate calls on Target, or nullptr.
    const TMethodInfo* FindMethodOf(const TPropInfo& Event, const std::any& Delegate, TObject& Target) const;

    TPropInfo& AddProperty(TPropInfo Prop);
    void AddMethod(TMethodInfo Method);

private:
    std::string FName;
    std::type_index FType;
    std::type_index FParentType;
    std::function<bool(const TPersistent*)> FIsInstance;
    std::function<TComponent*(TComponent*)> FFactory;
    std::deque<TPropInfo> FProperties;  // deque: addresses stay valid
    std::deque<TMethodInfo> FMethods;
};

// The registered class of that name (ASCII case-insensitive): FindClass raises EClassNotFound
// "Class %s not found", GetClass gives nullptr.
const TClassInfo* FindClass(std::string_view ClassName);
const TClassInfo* GetClass(std::string_view ClassName);
// The registered class of exactly this type, or nullptr.
const TClassInfo* ClassInfoOfType(std::type_index Type);
// The most derived registered class that Object is an instance of.
const TClassInfo* ClassInfoOf(const TPersistent* Object);

// Adds a class to the registry; a class registered twice keeps its first declaration.
TClassInfo* AddClassInfo(std::unique_ptr<TClassInfo> Info, bool& Added);

// ---- declaring a class -------------------------------------------------------------------------

template <class T>
class PropertyDeclaration {
public:
    explicit PropertyDeclaration(TPropInfo& prop) : FProp(prop) {}

    // The value that is not written to form files.
    template <class V>
    PropertyDeclaration& Default(V value) {
        // The branches are chosen by type at compile time; alike bodies in one instance are no clones.
        // NOLINTBEGIN(bugprone-branch-clone)
        if constexpr (std::is_same_v<V, std::string> || std::is_convertible_v<V, const char*>) {
            FProp.Default = PropValue(std::string(value));
        } else if constexpr (std::is_floating_point_v<V>) {
            FProp.Default = PropValue(static_cast<double>(value));
        } else if constexpr (requires { value.Bits(); }) {
            FProp.Default = PropValue(static_cast<std::int64_t>(value.Bits()));
        } else if constexpr (std::is_enum_v<V>) {
            FProp.Default = PropValue(static_cast<std::int64_t>(value));
        } else if (FProp.Kind == PropKind::Double) {
            FProp.Default = PropValue(static_cast<double>(value));
        } else {
            FProp.Default = PropValue(static_cast<std::int64_t>(value));
        }
        // NOLINTEND(bugprone-branch-clone)
        return *this;
    }

    // The declared type's own name, for a property whose C++ type is a plain string or array.
    PropertyDeclaration& TypeName(std::string Name) {
        FProp.TypeName = std::move(Name);
        return *this;
    }

    // Whether the property is written at all: a constant, a const member function or a callable
    // taking const T&.
    template <class P>
    PropertyDeclaration& Stored(P predicate) {
        if constexpr (std::is_same_v<P, bool>) {
            FProp.Stored = [predicate](const TPersistent&) { return predicate; };
        } else {
            FProp.Stored = [predicate](const TPersistent& o) {
                return static_cast<bool>(std::invoke(predicate, static_cast<const T&>(o)));
            };
        }
        return *this;
    }

private:
    TPropInfo& FProp;
};

template <class T>
class ClassDeclaration {
public:
    explicit ClassDeclaration(TClassInfo& info) : FInfo(info) {}

    // An Integer, Double, Boolean, String or component-reference property. Setter may be nullptr
    // for a read-only property.
    template <class Getter, class Setter>
    PropertyDeclaration<T> Property(std::string Name, Getter get, Setter set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        TPropInfo prop = Plain(std::move(Name));
        if constexpr (std::is_same_v<V, bool>) {
            prop.Kind = PropKind::Boolean;
            prop.TypeName = "Boolean";
            prop.Get = [get](const TPersistent& o) { return PropValue(std::int64_t{Read(get, o) ? 1 : 0}); };
            if constexpr (!IsNull<Setter>)
                prop.Set = [set](TPersistent& o, const PropValue& v) { Write(set, o, std::get<std::int64_t>(v) != 0); };
        } else if constexpr (std::is_integral_v<V>) {
            prop.Kind = PropKind::Integer;
            prop.TypeName = "Integer";
            prop.Get = [get](const TPersistent& o) { return PropValue(static_cast<std::int64_t>(Read(get, o))); };
            if constexpr (!IsNull<Setter>)
                prop.Set = [set](TPersistent& o, const PropValue& v) {
                    Write(set, o, static_cast<V>(std::get<std::int64_t>(v)));
                };
        } else if constexpr (std::is_floating_point_v<V>) {
            prop.Kind = PropKind::Double;
            prop.TypeName = "Double";
            prop.Get = [get](const TPersistent& o) { return PropValue(static_cast<double>(Read(get, o))); };
            if constexpr (!IsNull<Setter>)
                prop.Set = [set](TPersistent& o, const PropValue& v) {
                    Write(set, o, static_cast<V>(std::get<double>(v)));
                };
        } else if constexpr (std::is_same_v<V, std::string>) {
            prop.Kind = PropKind::String;
            prop.TypeName = "string";
            prop.Get = [get](const TPersistent& o) { return PropValue(std::string(Read(get, o))); };
            if constexpr (!IsNull<Setter>)
                prop.Set = [set](TPersistent& o, const PropValue& v) { Write(set, o, std::get<std::string>(v)); };
        } else if constexpr (std::is_pointer_v<V> && std::is_base_of_v<TComponent, std::remove_pointer_t<V>>) {
            using C = std::remove_cv_t<std::remove_pointer_t<V>>;
            prop.Kind = PropKind::Component;
            prop.RefType = typeid(C);
            prop.TypeName = DemangledClassName(typeid(C).name());
            prop.Get = [get](const TPersistent& o) {
                return PropValue(static_cast<TPersistent*>(const_cast<C*>(Read(get, o))));
            };
            if constexpr (!IsNull<Setter>)
                prop.Set = [set](TPersistent& o, const PropValue& v) { Write(set, o, CastReference<C>(v)); };
        } else if constexpr (std::is_same_v<V, std::vector<double>>) {
            prop.Kind = PropKind::RealArray;
            prop.TypeName = "array";
            prop.Get = [get](const TPersistent& o) { return PropValue(std::vector<double>(Read(get, o))); };
            if constexpr (!IsNull<Setter>)
                prop.Set = [set](TPersistent& o, const PropValue& v) {
                    Write(set, o, std::get<std::vector<double>>(v));
                };
        } else {
            static_assert(sizeof(V) == 0, "use Enum, Set, Object or Event for this property");
        }
        return PropertyDeclaration<T>(FInfo.AddProperty(std::move(prop)));
    }

    // An enumeration written by name; Names[i] is the identifier of ordinal i.
    template <class Getter, class Setter>
    PropertyDeclaration<T> Enum(std::string Name, Getter get, Setter set, std::vector<std::string> Names) {
        using E = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        static_assert(std::is_enum_v<E>);
        TPropInfo prop = Plain(std::move(Name));
        prop.Kind = PropKind::Enum;
        prop.TypeName = DemangledClassName(typeid(E).name());
        prop.Names = std::move(Names);
        prop.Get = [get](const TPersistent& o) { return PropValue(static_cast<std::int64_t>(Read(get, o))); };
        prop.Set = [set](TPersistent& o, const PropValue& v) {
            Write(set, o, static_cast<E>(std::get<std::int64_t>(v)));
        };
        return PropertyDeclaration<T>(FInfo.AddProperty(std::move(prop)));
    }

    // A set of an enumeration (EnumSet<E>), written as [name, name].
    template <class Getter, class Setter>
    PropertyDeclaration<T> Set(std::string Name, Getter get, Setter set, std::vector<std::string> Names) {
        using S = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        TPropInfo prop = Plain(std::move(Name));
        prop.Kind = PropKind::Set;
        prop.TypeName = DemangledClassName(typeid(S).name());
        prop.Names = std::move(Names);
        prop.Get = [get](const TPersistent& o) { return PropValue(static_cast<std::int64_t>(Read(get, o).Bits())); };
        prop.Set = [set](TPersistent& o, const PropValue& v) {
            Write(set, o, S::FromBits(static_cast<std::uint64_t>(std::get<std::int64_t>(v))));
        };
        return PropertyDeclaration<T>(FInfo.AddProperty(std::move(prop)));
    }

    // A nested persistent object that T owns; its properties are streamed as Name.Sub.
    template <class Getter>
    PropertyDeclaration<T> Object(std::string Name, Getter get) {
        using P = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>>>;
        static_assert(std::is_base_of_v<TPersistent, P>);
        TPropInfo prop = Plain(std::move(Name));
        prop.Kind = PropKind::Object;
        prop.RefType = typeid(P);
        prop.TypeName = DemangledClassName(typeid(P).name());
        prop.Get = [get](const TPersistent& o) {
            return PropValue(static_cast<TPersistent*>(const_cast<P*>(Read(get, o))));
        };
        return PropertyDeclaration<T>(FInfo.AddProperty(std::move(prop)));
    }

    // An event: a delegate member of T, written as the name of a published method of the root.
    template <class Signature>
    PropertyDeclaration<T> Event(std::string Name, TDelegate<Signature> T::*field) {
        using D = TDelegate<Signature>;
        TPropInfo prop = Plain(std::move(Name));
        prop.Kind = PropKind::Event;
        prop.RefType = typeid(D);
        prop.TypeName = "event";
        prop.Get = [field](const TPersistent& o) { return PropValue(std::any(static_cast<const T&>(o).*field)); };
        prop.Set = [field](TPersistent& o, const PropValue& v) {
            const D* d = std::any_cast<D>(&std::get<std::any>(v));
            static_cast<T&>(o).*field = d != nullptr ? *d : D();
        };
        prop.EventAssigned = [](const std::any& a) {
            const D* d = std::any_cast<D>(&a);
            return d != nullptr && static_cast<bool>(*d);
        };
        prop.SameEvent = [](const std::any& a, const std::any& b) {
            const D* x = std::any_cast<D>(&a);
            const D* y = std::any_cast<D>(&b);
            return x != nullptr && y != nullptr && *x == *y;
        };
        return PropertyDeclaration<T>(FInfo.AddProperty(std::move(prop)));
    }

    // A published method that event properties of the form's components may name.
    template <class R, class... Args>
    void Method(std::string Name, R (T::*method)(Args...)) {
        using D = TDelegate<R(Args...)>;
        FInfo.AddMethod(TMethodInfo{std::move(Name), typeid(D), [method](TObject& target) {
                                        T* object = dynamic_cast<T*>(&target);
                                        return object != nullptr ? std::any(D(object, method)) : std::any();
                                    }});
    }

private:
    template <class S>
    static constexpr bool IsNull = std::is_null_pointer_v<S>;

    static TPropInfo Plain(std::string name) {
        TPropInfo prop;
        prop.Name = std::move(name);
        return prop;
    }
    template <class Getter>
    static decltype(auto) Read(const Getter& get, const TPersistent& o) {
        return std::invoke(get, static_cast<const T&>(o));
    }
    template <class Setter, class V>
    static void Write(const Setter& set, TPersistent& o, V&& value) {
        std::invoke(set, static_cast<T&>(o), std::forward<V>(value));
    }
    template <class C>
    static C* CastReference(const PropValue& v) {
        TPersistent* p = std::get<TPersistent*>(v);
        C* c = dynamic_cast<C*>(p);
        if (p != nullptr && c == nullptr) throw EConvertError("Invalid property value");
        return c;
    }

    TClassInfo& FInfo;
};

// Registers T (derived from Parent; Parent = void for a root class) under its C++ class name and
// lets Declare add its published properties and methods. Components with a constructor taking the
// owner get a factory.
template <class T, class Parent, class Declare>
const TClassInfo* RegisterClass(Declare declare) {
    std::function<TComponent*(TComponent*)> factory;
    if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>)
        factory = [](TComponent* owner) -> TComponent* { return new T(owner); };
    auto info = std::make_unique<TClassInfo>(
        DemangledClassName(typeid(T).name()), typeid(T), typeid(Parent),
        [](const TPersistent* o) { return dynamic_cast<const T*>(o) != nullptr; }, std::move(factory));
    bool added = false;
    TClassInfo* registered = AddClassInfo(std::move(info), added);
    if (added) {
        ClassDeclaration<T> declaration(*registered);
        declare(declaration);
    }
    return registered;
}

template <class T, class Parent>
const TClassInfo* RegisterClass() {
    return RegisterClass<T, Parent>([](ClassDeclaration<T>&) {});
}

// The registered class of T; EClassNotFound when T's unit did not register it. For a component
// class with an owner constructor the call refers to that constructor, so a static link pulls in
// the unit that defines it (and registers the class) even when nothing else names it.
template <class T>
const TClassInfo* RegisteredClass() {
    if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> &&
                  !std::is_abstract_v<T>) {
        static TComponent* (*volatile construct)(TComponent*) = [](TComponent* owner) -> TComponent* {
            return new T(owner);
        };
        (void)construct;
    }
    const TClassInfo* info = ClassInfoOfType(typeid(T));
    if (info == nullptr) throw EClassNotFound(Format("Class %s not found", {DemangledClassName(typeid(T).name())}));
    return info;
}
