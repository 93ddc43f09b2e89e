// The sanitizers' options for every test program, built into the program itself: ctest's
// ENVIRONMENT property splits a list at ";", which silently dropped all but the first variable.

extern "C" {
// Called by the sanitizer runtimes before main; unused when the tests are built without them.
const char* __asan_default_options() { return "detect_leaks=1"; }
const char* __ubsan_default_options() { return "print_stacktrace=1"; }
}
