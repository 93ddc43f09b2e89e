/*
 * Keeps the process-wide class registry, which owns each class's metadata under its upper-cased
 * name, indexes it by type_index and caches ClassInfoOf answers per dynamic type. Lookups go
 * through TheRegistry, which first declares TPersistent and TComponent once. AddClassInfo uses
 * Storage directly, so it can run while those roots are being declared. Ancestors are found by
 * parent type at each call, so Properties and the Find methods work whatever order classes were
 * registered in.
 */
#include "platform/classes/typeinfo.h"

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/rtl/asciitext.h"

namespace {

void DeclareRootClasses();

struct Registry {
    std::map<std::string, std::unique_ptr<TClassInfo>> byName;  // upper-case name
    std::unordered_map<std::type_index, TClassInfo*> byType;
    std::unordered_map<std::type_index, const TClassInfo*> instanceCache;
};

Registry& Storage() {
    static Registry registry;
    return registry;
}

// The registry with TPersistent and TComponent in it, whichever unit registers first.
Registry& TheRegistry() {
    // The comma expression runs DeclareRootClasses only on the first call. The registrations
    // inside it reach Storage through AddClassInfo, so this static's initialisation does not
    // re-enter itself.
    static const bool rootsDeclared = (DeclareRootClasses(), true);
    (void)rootsDeclared;
    return Storage();
}

// Compares bit patterns, so a NaN default matches a NaN value. A value of -0.0 differs from a
// default of 0.0 and is written.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool SameValue(const PropValue& a, const PropValue& b) {
    // Different variant alternatives never match, so such a property counts as differing from its
    // default.
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<double>(&a)) return SameBits(*x, std::get<double>(b));
    if (const auto* x = std::get_if<std::int64_t>(&a)) return *x == std::get<std::int64_t>(b);
    if (const auto* x = std::get_if<std::string>(&a)) return *x == std::get<std::string>(b);
    if (const auto* x = std::get_if<TPersistent*>(&a)) return *x == std::get<TPersistent*>(b);
    if (const auto* x = std::get_if<std::vector<double>>(&a)) return *x == std::get<std::vector<double>>(b);
    return false;  // events have no default
}

// Counts the class itself and each ancestor, so TPersistent gives 1 and TComponent gives 2.
int Depth(const TClassInfo* info) {
    int depth = 0;
    for (; info != nullptr; info = info->Parent()) ++depth;
    return depth;
}

void DeclareRootClasses() {
    RegisterClass<TPersistent, void>();
    RegisterClass<TComponent, TPersistent>(
        [](auto& c) { c.Property("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0); });
}

}  // namespace

const TClassInfo* TPropInfo::RefClass() const { return ClassInfoOfType(RefType); }

bool TPropInfo::IsWritten(const TPersistent& Instance) const {
    if (Stored && !Stored(Instance)) return false;
    // Without a default, every stored property is written. For example, Tag with default 0 is
    // written only when it is nonzero.
    return !Default || !SameValue(Get(Instance), *Default);
}

TClassInfo::TClassInfo(std::string name, std::type_index type, std::type_index parent,
                       std::function<bool(const TPersistent*)> isInstance,
                       std::function<TComponent*(TComponent*)> factory)
    : FName(std::move(name)),
      FType(type),
      FParentType(parent),
      FIsInstance(std::move(isInstance)),
      FFactory(std::move(factory)) {}

const TClassInfo* TClassInfo::Parent() const { return ClassInfoOfType(FParentType); }

bool TClassInfo::InheritsFrom(const TClassInfo* Ancestor) const {
    for (const TClassInfo* c = this; c != nullptr; c = c->Parent())
        if (c == Ancestor) return true;
    return false;
}

TComponent* TClassInfo::Create(TComponent* Owner) const {
    // RegisterClass gives no factory to non-components, abstract classes or classes without an
    // owner constructor.
    if (!FFactory) throw EClassNotFound(Format("Class %s not found", {FName}));
    return FFactory(Owner);
}

std::vector<const TPropInfo*> TClassInfo::Properties() const {
    std::vector<const TPropInfo*> props;
    // Rebuilt recursively on every call. An own property whose name matches an inherited one,
    // ignoring case, takes that slot. For example, parent [Tag, Name] and own [Name, Width] give
    // [Tag, own Name, Width].
    if (const TClassInfo* parent = Parent()) props = parent->Properties();
    for (const TPropInfo& own : FProperties) {
        bool replaced = false;
        for (const TPropInfo*& inherited : props)
            if (SameName(inherited->Name, own.Name)) {
                inherited = &own;
                replaced = true;
            }
        if (!replaced) props.push_back(&own);
    }
    return props;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view PropName) const {
    // Searches from this class upward, so a descendant's redeclaration wins over the ancestor's.
    for (const TClassInfo* c = this; c != nullptr; c = c->Parent())
        for (const TPropInfo& prop : c->FProperties)
            if (SameName(prop.Name, PropName)) return &prop;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view MethodName) const {
    for (const TClassInfo* c = this; c != nullptr; c = c->Parent())
        for (const TMethodInfo& method : c->FMethods)
            if (SameName(method.Name, MethodName)) return &method;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethodOf(const TPropInfo& Event, const std::any& Delegate, TObject& Target) const {
    for (const TClassInfo* c = this; c != nullptr; c = c->Parent())
        for (const TMethodInfo& method : c->FMethods)
            if (method.Signature == Event.RefType && Event.SameEvent(method.Bind(Target), Delegate)) return &method;
    return nullptr;
}

TPropInfo& TClassInfo::AddProperty(TPropInfo Prop) { return FProperties.emplace_back(std::move(Prop)); }

void TClassInfo::AddMethod(TMethodInfo Method) { FMethods.push_back(std::move(Method)); }

TClassInfo* AddClassInfo(std::unique_ptr<TClassInfo> Info, bool& Added) {
    Registry& registry = Storage();
    const std::string key = UpperCaseAscii(Info->Name());
    auto found = registry.byName.find(key);
    // A name already present in any letter case returns the existing entry with Added false, and
    // RegisterClass then skips Declare.
    Added = found == registry.byName.end();
    if (!Added) return found->second.get();
    TClassInfo* info = Info.get();
    registry.byType[info->Type()] = info;
    registry.byName.emplace(key, std::move(Info));
    // Cached answers, including nullptr ones, may be wrong once a nearer ancestor is registered.
    registry.instanceCache.clear();
    return info;
}

const TClassInfo* GetClass(std::string_view ClassName) {
    Registry& registry = TheRegistry();
    const auto found = registry.byName.find(UpperCaseAscii(ClassName));
    return found == registry.byName.end() ? nullptr : found->second.get();
}

const TClassInfo* FindClass(std::string_view ClassName) {
    const TClassInfo* info = GetClass(ClassName);
    if (info == nullptr) throw EClassNotFound(Format("Class %s not found", {std::string(ClassName)}));
    return info;
}

const TClassInfo* ClassInfoOfType(std::type_index Type) {
    Registry& registry = TheRegistry();
    const auto found = registry.byType.find(Type);
    return found == registry.byType.end() ? nullptr : found->second;
}

const TClassInfo* ClassInfoOf(const TPersistent* Object) {
    if (Object == nullptr) return nullptr;
    Registry& registry = TheRegistry();
    // Keyed by dynamic type, so each concrete type scans the registry once until AddClassInfo
    // clears the cache.
    const std::type_index type = typeid(*Object);
    if (const auto cached = registry.instanceCache.find(type); cached != registry.instanceCache.end())
        return cached->second;
    // A class that was not registered itself streams as its nearest registered ancestor.
    const TClassInfo* best = nullptr;
    int bestDepth = 0;
    // Tests every class's dynamic_cast predicate and keeps the deepest match. When depths are
    // equal, the first class in upper-case name order wins.
    for (const auto& [name, info] : registry.byName) {
        if (!info->IsInstance(Object)) continue;
        const int depth = Depth(info.get());
        if (depth > bestDepth) {
            best = info.get();
            bestDepth = depth;
        }
    }
    // A nullptr result is cached as well.
    registry.instanceCache[type] = best;
    return best;
}
