// The package: one shared library holding every folder of the library.
