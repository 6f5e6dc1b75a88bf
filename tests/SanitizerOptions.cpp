// Sanitizer settings of every test binary and of the programs the tests start (the r01 tool,
// r01-host, window programs under Xvfb). The binaries carry them, so a test run by hand behaves
// as under ctest: the runtime asks these functions at start-up, and the variables are exported
// for child processes unless the caller set them already.

#include <cstdlib>

#define R01_LSAN_OPTIONS "suppressions=" R01_LSAN_SUPPRESSIONS ":print_suppressions=0"
// intercept_tls_get_addr=0: GCC 12's LeakSanitizer guesses where a dynamic TLS block begins
// from the bytes in front of it; when a block lands just past a page boundary it reads a bogus
// range and its tracer crashes at exit after every test passed. Leaks are still checked.
#define R01_ASAN_OPTIONS "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
#define R01_UBSAN_OPTIONS "print_stacktrace=1:halt_on_error=1"

extern "C" const char* __asan_default_options()
{
    return R01_ASAN_OPTIONS;
}

extern "C" const char* __lsan_default_options()
{
    return R01_LSAN_OPTIONS;
}

extern "C" const char* __ubsan_default_options()
{
    return R01_UBSAN_OPTIONS;
}

namespace {

const bool exported = [] {
    setenv("ASAN_OPTIONS", R01_ASAN_OPTIONS, 0);
    setenv("LSAN_OPTIONS", R01_LSAN_OPTIONS, 0);
    setenv("UBSAN_OPTIONS", R01_UBSAN_OPTIONS, 0);
    return true;
}();

} // namespace
