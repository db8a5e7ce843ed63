// Linked into test programs that open an OpenGL context: Mesa's driver is unloaded before
// LeakSanitizer looks at the heap, so its allocations cannot be told from ours. The other
// AddressSanitizer checks stay on; options given in ASAN_OPTIONS still take precedence.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
