#pragma once
// Initialization and finalization of the library's units. Loading the shared library runs the
// initialization and unloading it the finalization; programs that link the units statically call
// the pair themselves. Calls nest: the first initialization and the last finalization do the work.

void HelvoraInitialize();
void HelvoraFinalize();
