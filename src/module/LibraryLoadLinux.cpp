#include "module/ModuleRuntime.h"

// The load-time start-up runs inside the system loader's load of the library, before the
// host's dlopen returns, and the release of whatever LibExit left inside its unload.
#if defined(__GNUC__)
namespace {

__attribute__((constructor)) void onLibraryLoad()
{
    r01::ModuleRuntime::create();
    r01::ModuleRuntime::instance().start();
}

__attribute__((destructor)) void onLibraryUnload()
{
    r01::ModuleRuntime::destroy();
}

} // namespace
#else
#error "The R01 module needs a compiler with load-time constructor functions (GCC, Clang, MinGW)."
#endif
