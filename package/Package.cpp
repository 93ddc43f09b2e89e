// The package: one shared library holding every folder of the library.
#include "package/Package.h"

#include "core/ZyConsts.h"

namespace {

int initializations = 0;

// Initializes the units when the library is loaded. Unloading needs no call: the units' globals
// are destroyed with the library, and a finalization run from a static destructor could find some
// of them destroyed already.
struct LoadedPackage {
    LoadedPackage() { HelvoraInitialize(); }
};

const LoadedPackage loaded;

}  // namespace

void HelvoraInitialize() {
    if (initializations++ > 0) return;
    InitProgramPaths();
}

void HelvoraFinalize() {
    if (initializations == 0 || --initializations > 0) return;
    ClearProgramPaths();
}
