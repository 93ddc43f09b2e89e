// The package: one shared library holding every folder of the library. Only the shared library
// holds this file, so that a static link initializes nothing behind the program's back.
#include "package/Package.h"

namespace {

// Initializes the units when the library is loaded. Unloading needs no call: the units' globals
// are destroyed with the library, and a finalization run from a static destructor could find some
// of them destroyed already.
struct LoadedPackage {
    LoadedPackage() { HelvoraInitialize(); }
};

const LoadedPackage loaded;

}  // namespace
