/*
 * Streams a component tree to and from the form text. Writing walks the root's published
 * properties, dotting into object-valued ones, then its DefineProperties, then each component the
 * root owns, flat at one level. Reading checks the header class against the root and reads
 * properties through their setters. It finds or creates each nested object as a component owned by
 * the root, and records component references as fixups that are resolved once the text is done. It
 * then calls Loaded. A ReadTracker shared by these steps lists the components read and created and
 * blanks any that get freed, so cleanup after a fault frees only what this read made.
 */
#include "platform/classes/streaming.h"

#include <algorithm>

#include "platform/classes/application.h"
#include "platform/classes/filer.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"

namespace {

// Deeper nesting is refused on reading (no stack exhaustion from a hostile text) and cut off on
// writing (no endless recursion through an object that publishes itself).
constexpr int kMaxObjectDepth = 64;

// Splits on every dot. "Form1.XVector" gives {"Form1", "XVector"}, a name without dots gives one
// part, and an empty path gives one empty part.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

[[noreturn]] void ErrorAt(int line, const std::string& what) { throw EReadError(Format("Line %d: %s", {line, what})); }

[[noreturn]] void PropertyError(const std::string& path) {
    throw EReadError(Format("Property %s does not exist", {path}));
}

// The owner path of Target as the reader resolves it: "Form1.XVector" from the Application or
// from a named Root, "XVector" inside a nameless root; empty when Target cannot be named.
std::string ReferencePath(const TComponent* Target, const TComponent* Root) {
    std::string path;
    // Builds the path from the target upward. For XVector owned by Form1, which the Application
    // owns, it yields "XVector" and then "Form1.XVector", returning at the root. A component of
    // another form stops at the Application with that form's name first.
    for (const TComponent* c = Target; c != nullptr; c = c->Owner()) {
        if (c == Application()) return path;
        // A nameless component ends the path. When it is the root, the names gathered so far are
        // relative to the root, which the reader searches first. When it is anything else, or the
        // target itself, the target cannot be named.
        if (c->Name().empty()) return c == Root && c != Target ? path : std::string();
        if (!path.empty()) path.insert(0, 1, '.');
        path.insert(0, c->Name());
        if (c == Root) return path;
    }
    return std::string();  // an unowned tree that the reader could not find
}

}  // namespace

// Sets and clears component state and calls Loaded on behalf of the filers.
class StreamingAccess {
public:
    static void Include(TComponent* c, TComponentStateItem item) { c->IncludeState(item); }
    static void Exclude(TComponent* c, TComponentStateItem item) { c->ExcludeState(item); }
    static void Loaded(TComponent* c) { c->Loaded(); }
};

// Watches the components of one read: a handler or a Loaded that frees one of them must not
// leave the reader with a dangling pointer.
class ReadTracker : public TComponent {
public:
    // A standalone component with no owner. The reader holds it through FTracker and discards it
    // after each read.
    ReadTracker() : TComponent(nullptr) {}
    ~ReadTracker() override {
        for (TComponent* c : FWatched) RemoveFreeNotification(c);
    }

    // Each component is registered at most once, since FWatched also serves as the list of live
    // components.
    void Watch(TComponent* c) {
        if (IsAlive(c)) return;
        FWatched.push_back(c);
        FreeNotification(c);
    }
    bool IsAlive(const TComponent* c) const { return std::find(FWatched.begin(), FWatched.end(), c) != FWatched.end(); }

    std::vector<TComponent*> Loaded;   // every component read, in reading order
    std::vector<TComponent*> Created;  // those this read created

protected:
    // On removal the entry leaves FWatched and is set to nullptr in Loaded and Created rather than
    // erased. This keeps the index loop in CallLoaded aligned while Loaded handlers free
    // components.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation != opRemove) return;
        std::erase(FWatched, AComponent);
        std::replace(Loaded.begin(), Loaded.end(), AComponent, static_cast<TComponent*>(nullptr));
        std::replace(Created.begin(), Created.end(), AComponent, static_cast<TComponent*>(nullptr));
    }

private:
    std::vector<TComponent*> FWatched;
};

// ---- writing -----------------------------------------------------------------------------------

namespace {

class WritingState {
public:
    // Sets csWriting for the lifetime of this object, so the state is cleared even when writing
    // throws.
    explicit WritingState(TComponent* c) : FComponent(c) { StreamingAccess::Include(c, csWriting); }
    ~WritingState() { StreamingAccess::Exclude(FComponent, csWriting); }
    WritingState(const WritingState&) = delete;
    WritingState& operator=(const WritingState&) = delete;

private:
    TComponent* FComponent;
};

}  // namespace

void TWriter::WriteRootComponent(TComponent* Root) {
    FRoot = Root;
    WriteComponent(Root);
}

void TWriter::WriteComponent(TComponent* Instance) {
    WritingState writing(Instance);
    const TClassInfo* info = ClassInfoOf(Instance);
    Indent(FLevel);
    FText += "object ";
    if (!Instance->Name().empty()) FText += Instance->Name() + ": ";
    FText += info != nullptr ? info->Name() : Instance->ClassName();
    FText += '\n';
    ++FLevel;
    WriteProperties(Instance, std::string(), 0);
    // Only the root writes its owned components, each one level deeper. ReadChild in turn makes
    // every object in the text owned by the root.
    if (Instance == FRoot)
        for (int i = 0; i < Instance->ComponentCount(); ++i) WriteComponent(Instance->Components(i));
    --FLevel;
    Indent(FLevel);
    FText += "end\n";
}

void TWriter::WriteProperties(TPersistent* Instance, const std::string& Prefix, int Depth) {
    if (const TClassInfo* info = ClassInfoOf(Instance)) {
        for (const TPropInfo* prop : info->Properties()) {
            if (prop->Kind == PropKind::Object) {
                // Object properties are not written as values. A stored, non-null sub-object has
                // its own properties written under a dotted prefix such as "Range.", down to
                // kMaxObjectDepth levels.
                if (Depth >= kMaxObjectDepth || (prop->Stored && !prop->Stored(*Instance))) continue;
                if (TPersistent* sub = std::get<TPersistent*>(prop->Get(*Instance)))
                    WriteProperties(sub, Prefix + prop->Name + ".", Depth + 1);
            } else if (prop->Set && prop->IsWritten(*Instance)) {
                WriteProperty(Instance, *prop, Prefix);
            }
        }
    }
    // Set after the loop because the nested calls above overwrite FPropPrefix for their
    // sub-objects. DefineProperty then puts this prefix before each defined name.
    FPropPrefix = Prefix;
    Instance->DefineProperties(this);
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo& Prop, const std::string& Prefix) {
    const PropValue value = Prop.Get(*Instance);
    const std::string name = Prefix + Prop.Name;
    switch (Prop.Kind) {
        case PropKind::Integer:
            BeginProperty(name);
            WriteInteger(std::get<std::int64_t>(value));
            break;
        case PropKind::Boolean:
            BeginProperty(name);
            WriteBoolean(std::get<std::int64_t>(value) != 0);
            break;
        case PropKind::Double:
            BeginProperty(name);
            WriteFloat(std::get<double>(value));
            break;
        case PropKind::String:
            BeginProperty(name);
            WriteString(std::get<std::string>(value));
            break;
        case PropKind::Enum: {
            const auto ordinal = std::get<std::int64_t>(value);
            // An ordinal with no name is skipped rather than written as text the reader could not
            // parse.
            if (ordinal < 0 || ordinal >= static_cast<std::int64_t>(Prop.Names.size())) return;
            BeginProperty(name);
            WriteIdent(Prop.Names[static_cast<std::size_t>(ordinal)]);
            break;
        }
        case PropKind::Set:
            BeginProperty(name);
            WriteSetValue(Prop, static_cast<unsigned long long>(std::get<std::int64_t>(value)));
            break;
        case PropKind::Component: {
            const auto* target = dynamic_cast<const TComponent*>(std::get<TPersistent*>(value));
            // A reference that ReferencePath cannot name is left out, so reading does not set that
            // property at all.
            const std::string path = target != nullptr ? ReferencePath(target, FRoot) : std::string();
            if (path.empty()) return;
            BeginProperty(name);
            WriteIdent(path);
            break;
        }
        case PropKind::Event: {
            const std::any& handler = std::get<std::any>(value);
            const TClassInfo* rootClass = ClassInfoOf(FRoot);
            // An event is written as the name of the root's published method it is bound to; a
            // handler that matches no such method is left out.
            if (!Prop.EventAssigned(handler) || rootClass == nullptr) return;
            const TMethodInfo* method = rootClass->FindMethodOf(Prop, handler, *FRoot);
            if (method == nullptr) return;
            BeginProperty(name);
            WriteIdent(method->Name);
            break;
        }
        // Object kinds are handled in WriteProperties, and RealArray is not written as a published
        // value. Returning here skips EndProperty, because no line was begun.
        case PropKind::Object:
        case PropKind::RealArray: return;
    }
    EndProperty();
}

void TWriter::WriteSetValue(const TPropInfo& Prop, unsigned long long Bits) {
    FText += '[';
    bool first = true;
    // Bit i stands for Names[i]. With names fsBold, fsItalic and fsUnderline, Bits 5 (bits 0 and
    // 2) writes "[fsBold, fsUnderline]".
    for (std::size_t i = 0; i < Prop.Names.size() && i < 64; ++i) {
        if ((Bits & (1ULL << i)) == 0) continue;
        if (!first) FText += ", ";
        FText += Prop.Names[i];
        first = false;
    }
    FText += ']';
}

// ---- reading -----------------------------------------------------------------------------------

TReader::TReader(std::string_view Text) : FLexer(Text) {}

TReader::~TReader() = default;

void TReader::ReadRootComponent(TComponent* Root) {
    FRoot = Root;
    // Each call gets a new tracker, so components from an earlier read on this reader are not
    // cleaned up again.
    FTracker.reset(new ReadTracker);
    FFixups.clear();
    try {
        const Header header = ReadHeader();
        const TClassInfo* cls = GetClass(header.ClassName);
        if (cls == nullptr) ErrorAt(header.Line, Format("Class %s not found", {header.ClassName}));
        if (!cls->IsInstance(Root))
            ErrorAt(header.Line, Format("A %s cannot be read as a %s", {Root->ClassName(), cls->Name()}));
        // The header name renames Root only when it differs; a nameless header leaves the name
        // unchanged.
        if (!header.Name.empty() && header.Name != Root->Name()) Root->SetName(header.Name);
        BeginLoading(Root);
        ReadBody(Root, 1);
        // Nothing may follow the root's 'end'.
        if (FLexer.Peek().Kind != FormTokenKind::End) FLexer.Error("End of text expected after 'end'");
        ResolveFixups();
    } catch (const EReadError&) {
        AbandonRead();
        throw;
    } catch (const Exception& e) {
        AbandonRead();
        throw EReadError(Format("Line %d: %s", {FLexer.Line(), e.Message()}));
    } catch (...) {
        AbandonRead();
        throw;
    }
    // This runs outside the try, so a fault in Loaded is not rewrapped and no created component is
    // freed.
    CallLoaded();
}

TReader::Header TReader::ReadHeader() {
    if (!FLexer.AtIdent("object")) FLexer.Error("'object' expected");
    Header header;
    header.Line = FLexer.Line();
    FLexer.Next();
    const std::string first = FLexer.ExpectIdent();
    // With a colon the first identifier is the name and the second the class; without one the
    // object is nameless.
    if (FLexer.AtSymbol(':')) {
        FLexer.Next();
        header.Name = first;
        header.ClassName = FLexer.ExpectIdent();
    } else {
        header.ClassName = first;
    }
    return header;
}

// Loops until 'end', which is consumed. Reaching end of text first is an error, so an unclosed
// object cannot loop forever. Depth is 1 at the root and grows by one for each nested object.
void TReader::ReadBody(TComponent* Instance, int Depth) {
    while (true) {
        if (FLexer.AtIdent("end")) {
            FLexer.Next();
            return;
        }
        if (FLexer.AtIdent("object")) {
            ReadChild(Depth + 1);
        } else if (FLexer.Peek().Kind == FormTokenKind::End) {
            FLexer.Error("'end' expected");
        } else {
            ReadProperty(Instance);
        }
    }
}

// Every object inside the root, at any depth, is a component owned by the root.
void TReader::ReadChild(int Depth) {
    if (Depth > kMaxObjectDepth) FLexer.Error("Objects nested too deeply");
    const Header header = ReadHeader();
    ReadBody(FindOrCreate(header), Depth);
}

TComponent* TReader::FindOrCreate(const Header& header) {
    const TClassInfo* cls = GetClass(header.ClassName);
    if (cls == nullptr) ErrorAt(header.Line, Format("Class %s not found", {header.ClassName}));
    // Objects are matched by name against the components the root owns, and a found one must be an
    // instance of the named class.
    TComponent* c = FRoot->FindComponent(header.Name);
    if (c != nullptr) {
        if (!cls->IsInstance(c)) ErrorAt(header.Line, Format("%s is not a %s", {c->Name(), cls->Name()}));
    } else {
        if (!cls->CanCreate()) ErrorAt(header.Line, Format("Cannot create a %s", {cls->Name()}));
        c = cls->Create(FRoot);
        // The component is watched and listed as created before SetName, so one whose name SetName
        // rejects is still freed by AbandonRead.
        FTracker->Watch(c);
        FTracker->Created.push_back(c);
        c->SetName(header.Name);
    }
    BeginLoading(c);
    return c;
}

void TReader::BeginLoading(TComponent* Instance) {
    StreamingAccess::Include(Instance, csLoading);
    StreamingAccess::Include(Instance, csReading);
    // States are set on every call, but each component enters Loaded only once, so an object that
    // appears twice in the text gets a single Loaded.
    if (std::find(FTracker->Loaded.begin(), FTracker->Loaded.end(), Instance) != FTracker->Loaded.end()) return;
    FTracker->Watch(Instance);
    FTracker->Loaded.push_back(Instance);
}

std::string TReader::ReadDottedName() {
    std::string name = FLexer.ExpectIdent();
    while (FLexer.AtSymbol('.')) {
        FLexer.Next();
        name += '.';
        name += FLexer.ExpectIdent();
    }
    return name;
}

void TReader::ReadProperty(TComponent* Instance) {
    const std::string path = ReadDottedName();
    FLexer.ExpectSymbol('=');
    // For "Range.Start" the walk takes Range as an object property of Instance and then looks up
    // Start on that sub-object. Every part but the last must be a non-null Object property.
    const std::vector<std::string> parts = SplitPath(path);
    TPersistent* target = Instance;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const TClassInfo* info = ClassInfoOf(target);
        const TPropInfo* prop = info != nullptr ? info->FindProperty(parts[i]) : nullptr;
        if (prop == nullptr || prop->Kind != PropKind::Object) PropertyError(path);
        target = std::get<TPersistent*>(prop->Get(*target));
        if (target == nullptr) PropertyError(path);
    }
    const TClassInfo* info = ClassInfoOf(target);
    const TPropInfo* prop = info != nullptr ? info->FindProperty(parts.back()) : nullptr;
    // A name the class does not publish is offered to the target's DefineProperties.
    if (prop != nullptr) ReadPublished(Instance, target, *prop, path);
    else ReadDefined(target, parts.back(), path);
}

void TReader::ReadPublished(TComponent* Holder, TPersistent* Target, const TPropInfo& Prop, const std::string& Path) {
    // The line is taken before the value is read, so a setter fault is reported at the line where
    // the value starts.
    const int line = FLexer.Line();
    // Neither kind takes a value after '='; object properties are reached only through dotted
    // names.
    if (Prop.Kind == PropKind::Object || Prop.Kind == PropKind::RealArray) FLexer.Error("Invalid property value");
    if (!Prop.Set) FLexer.Error(Format("Property %s is read-only", {Path}));
    PropValue value;
    switch (Prop.Kind) {
        case PropKind::Integer: value = std::int64_t{ReadInteger()}; break;
        case PropKind::Double: value = ReadFloat(); break;
        case PropKind::Boolean: value = std::int64_t{ReadBoolean() ? 1 : 0}; break;
        case PropKind::String: value = ReadString(); break;
        case PropKind::Enum: value = ReadOrdinal(Prop); break;
        case PropKind::Set: value = ReadSetBits(Prop); break;
        // References and events set their own values, so they return before Apply.
        case PropKind::Component: ReadReference(Holder, Target, Prop, Path); return;
        case PropKind::Event: ReadEvent(Target, Prop); return;
        case PropKind::Object:
        case PropKind::RealArray: return;
    }
    Apply(Target, Prop, value, Path, line);
}

void TReader::Apply(TPersistent* Target, const TPropInfo& Prop, const PropValue& Value, const std::string& Path,
                    int Line) {
    // An EReadError from the setter passes as it is; any other Exception becomes "Line n: Error
    // reading Path: message".
    try {
        Prop.Set(*Target, Value);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& e) {
        ErrorAt(Line, Format("Error reading %s: %s", {Path, e.Message()}));
    }
}

void TReader::ReadDefined(TPersistent* Target, const std::string& Name, const std::string& Path) {
    const int line = FLexer.Line();
    // FPropName and FPropHandled steer TReader::DefineProperty so that only the handler for this
    // name reads.
    FPropName = Name;
    FPropHandled = false;
    try {
        Target->DefineProperties(this);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& e) {
        ErrorAt(line, Format("Error reading %s: %s", {Path, e.Message()}));
    }
    // No matching handler read the value, so the name is reported as unknown.
    if (!FPropHandled) PropertyError(Path);
    FPropName.clear();
}

std::int64_t TReader::ReadOrdinal(const TPropInfo& Prop) {
    const int line = FLexer.Line();
    const std::string ident = FLexer.ExpectIdent();
    // Returns the index of the first name that matches, which is also the bit position ReadSetBits
    // uses.
    for (std::size_t i = 0; i < Prop.Names.size(); ++i)
        if (SameName(Prop.Names[i], ident)) return static_cast<std::int64_t>(i);
    ErrorAt(line, Format("Invalid property value %s", {ident}));
}

std::int64_t TReader::ReadSetBits(const TPropInfo& Prop) {
    FLexer.ExpectSymbol('[');
    std::uint64_t bits = 0;
    // Accepts "[]", "[a]" and "[a, b]", and also accepts a comma just before ']'. A missing comma
    // ends the loop, and the ']' check then fails at the next name.
    while (!FLexer.AtSymbol(']')) {
        const auto ordinal = static_cast<std::size_t>(ReadOrdinal(Prop));
        // Ordinals past 63 cannot be held in the 64-bit mask.
        if (ordinal >= 64) FLexer.Error("Invalid property value");
        bits |= std::uint64_t{1} << ordinal;
        if (!FLexer.AtSymbol(',')) break;
        FLexer.Next();
    }
    FLexer.ExpectSymbol(']');
    return static_cast<std::int64_t>(bits);
}

void TReader::ReadReference(TComponent* Holder, TPersistent* Target, const TPropInfo& Prop, const std::string& Path) {
    const int line = FLexer.Line();
    // nil clears the reference at once and needs no fixup.
    if (FLexer.AtIdent("nil")) {
        FLexer.Next();
        Apply(Target, Prop, PropValue(static_cast<TPersistent*>(nullptr)), Path, line);
        return;
    }
    // Resolved once the whole text is read: the component may come later in it.
    FFixups.push_back(Fixup{Target, Holder, &Prop, ReadDottedName(), line});
}

void TReader::ReadEvent(TPersistent* Target, const TPropInfo& Prop) {
    const int line = FLexer.Line();
    if (FLexer.AtIdent("nil")) {
        FLexer.Next();
        Apply(Target, Prop, PropValue(std::any()), Prop.Name, line);
        return;
    }
    const std::string name = FLexer.ExpectIdent();
    const TClassInfo* rootClass = ClassInfoOf(FRoot);
    const TMethodInfo* method = rootClass != nullptr ? rootClass->FindMethod(name) : nullptr;
    // The method must be a published method of the root with the event's signature, and it is
    // bound to the root.
    if (method == nullptr || method->Signature != Prop.RefType) ErrorAt(line, Format("Method %s not found", {name}));
    Apply(Target, Prop, PropValue(method->Bind(*FRoot)), Prop.Name, line);
}

// A path that starts inside this root must resolve; one naming another form may stay open (that
// form is not loaded), and its property is left as it is.
void TReader::ResolveFixups() {
    for (const Fixup& fixup : FFixups) {
        // A fixup whose holder was freed during reading is dropped.
        if (!FTracker->IsAlive(fixup.Holder)) continue;
        TComponent* target = ResolvePath(fixup.Path);
        if (target == nullptr) {
            const std::string first = SplitPath(fixup.Path).front();
            // Example with root Form1 owning XVector: an unresolved "Other", "Form1.Gone" or
            // "XVector.Sub" is an error. "Form2.Edit", with Form2 unknown here, is left open.
            const bool local = fixup.Path.find('.') == std::string::npos || SameName(first, FRoot->Name()) ||
                               FRoot->FindComponent(first) != nullptr;
            if (local) ErrorAt(fixup.Line, Format("Unresolved reference %s", {fixup.Path}));
            continue;
        }
        const TClassInfo* expected = fixup.Prop->RefClass();
        // RefClass may be null, and then any component is accepted.
        if (expected != nullptr && !expected->IsInstance(target))
            ErrorAt(fixup.Line, Format("%s is not a %s", {fixup.Path, expected->Name()}));
        Apply(fixup.Target, *fixup.Prop, PropValue(static_cast<TPersistent*>(target)), fixup.Path, fixup.Line);
    }
    FFixups.clear();
}

TComponent* TReader::ResolvePath(const std::string& Path) const {
    const std::vector<std::string> parts = SplitPath(Path);
    TComponent* base = Application();
    std::size_t next = 0;
    // A first part that names the root starts the search at the root and is skipped. One that
    // names a component of the root also starts at the root but is kept. Otherwise the search
    // starts at the Application: "Form2.Edit" looks up Form2 and then Edit. A missing part yields
    // nullptr.
    if (!FRoot->Name().empty() && SameName(parts.front(), FRoot->Name())) {
        base = FRoot;
        next = 1;
    } else if (FRoot->FindComponent(parts.front()) != nullptr) {
        base = FRoot;
    }
    for (; next < parts.size() && base != nullptr; ++next) base = base->FindComponent(parts[next]);
    return base;
}

void TReader::CallLoaded() {
    std::vector<TComponent*>& loaded = FTracker->Loaded;
    // csReading is cleared on every component before any Loaded runs, so each Loaded finds no
    // component still in the reading state.
    for (TComponent* c : loaded)
        if (c != nullptr) StreamingAccess::Exclude(c, csReading);
    std::size_t i = 0;
    try {
        for (; i < loaded.size(); ++i) {
            if (loaded[i] == nullptr) continue;
            StreamingAccess::Loaded(loaded[i]);
            // Checked again because Loaded may have freed this component, and the tracker then
            // sets its entry to nullptr.
            if (loaded[i] != nullptr) StreamingAccess::Exclude(loaded[i], csLoading);
        }
    } catch (...) {
        // On a throw, the component whose Loaded failed and every one after it still lose
        // csLoading; the earlier ones already have.
        for (; i < loaded.size(); ++i)
            if (loaded[i] != nullptr) StreamingAccess::Exclude(loaded[i], csLoading);
        FTracker.reset();
        throw;
    }
    FTracker.reset();
}

void TReader::AbandonRead() {
    std::vector<TComponent*>& created = FTracker->Created;
    // Created components are freed newest first. Freeing one nulls its entries in both lists, so
    // the state loop below skips it.
    for (auto c = created.rbegin(); c != created.rend(); ++c)
        if (*c != nullptr) (*c)->Free();
    for (TComponent* c : FTracker->Loaded) {
        if (c == nullptr) continue;
        StreamingAccess::Exclude(c, csLoading);
        StreamingAccess::Exclude(c, csReading);
    }
    FTracker.reset();
    FFixups.clear();
}

// ---- entry points ------------------------------------------------------------------------------

std::string ObjectToText(TComponent* Root) {
    TWriter writer;
    writer.WriteRootComponent(Root);
    return writer.Text();
}

void TextToObject(std::string_view Text, TComponent* Root) {
    TReader reader(Text);
    reader.ReadRootComponent(Root);
}

TComponent* ReadComponent(std::string_view Text, TComponent* Instance, TComponent* Owner) {
    // With an Instance, the text is read into it. Otherwise the header is scanned only for the
    // class name. That class is created with Owner and read by a second, full pass.
    if (Instance != nullptr) {
        TextToObject(Text, Instance);
        return Instance;
    }
    FormLexer lexer(Text);
    if (!lexer.AtIdent("object")) lexer.Error("'object' expected");
    lexer.Next();
    std::string className = lexer.ExpectIdent();
    if (lexer.AtSymbol(':')) {
        lexer.Next();
        className = lexer.ExpectIdent();
    }
    const TClassInfo* cls = GetClass(className);
    if (cls == nullptr || !cls->CanCreate()) lexer.Error(Format("Class %s not found", {className}));
    // ComponentPtr frees the new component if reading throws; release hands it to the caller only
    // after success.
    ComponentPtr<TComponent> created(cls->Create(Owner));
    TextToObject(Text, created.get());
    return created.release();
}
