#pragma once
// Root classes: TObject (every class of the component model) and TPersistent (objects that can
// copy each other with Assign and be streamed).

#include <string>

class TFiler;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // The class name as written in the source ("TZyAxis"), from the run-time type.
    std::string ClassName() const;
};

class TPersistent : public TObject {
public:
    // Copies Source into this object. The default asks Source to AssignTo this object and raises
    // EConvertError "Cannot assign a <source class> to a <this class>" when neither side knows how.
    virtual void Assign(const TPersistent* Source);
    // Declares data that is streamed besides the published properties (Filer->DefineProperty).
    virtual void DefineProperties(TFiler* /*Filer*/) {}

protected:
    virtual void AssignTo(TPersistent* Dest) const;
};

// Demangled name of a run-time type, without namespaces.
std::string DemangledClassName(const char* mangled);
