// Defaults for every program of the sanitizer build, children of the tests included.
// LeakSanitizer of clang 14 crashes at exit while it walks the dynamic TLS of a process whose
// image plugins' threads have come and gone (glibc 2.36): it then reports a fatal error and the
// exit status 1 of a run that was sound. Not intercepting __tls_get_addr avoids that walk.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
