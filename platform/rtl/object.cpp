/*
 * Gives every object its class name from the run-time type and supplies the default assignment
 * protocol. Assign hands the copy to the source's AssignTo, and the base AssignTo raises, so a
 * copy succeeds only when one of the two classes overrides its side.
 */
#include "platform/rtl/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/rtl/exceptions.h"

std::string DemangledClassName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, which std::free releases. On failure the status is
    // nonzero and the mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && text ? text.get() : mangled;
    // Keeps only the last scope: "ns::TFoo" gives "TFoo".
    const auto scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string TObject::ClassName() const { return DemangledClassName(typeid(*this).name()); }

void TPersistent::Assign(const TPersistent* Source) {
    if (Source != nullptr) {
        Source->AssignTo(this);
        return;
    }
    // A null source reports its class as "nil".
    throw EConvertError(Format("Cannot assign a %s to a %s", {std::string("nil"), ClassName()}));
}

void TPersistent::AssignTo(TPersistent* Dest) const {
    throw EConvertError(Format("Cannot assign a %s to a %s", {ClassName(), Dest->ClassName()}));
}
