// Initialization and finalization of the library's units, for the shared library's load and for
// programs that link the units statically.
#include "package/Package.h"

#include "core/ZyConsts.h"

namespace {

int initializations = 0;

}  // namespace

void HelvoraInitialize() {
    if (initializations++ > 0) return;
    InitProgramPaths();
}

void HelvoraFinalize() {
    if (initializations == 0 || --initializations > 0) return;
    ClearProgramPaths();
}
