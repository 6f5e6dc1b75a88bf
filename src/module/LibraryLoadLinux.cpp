#include "module/ModuleRuntime.h"

#include <QLoggingCategory>

// The load-time start-up runs inside the system loader's load of the library, before the
// host's dlopen returns; the release of whatever LibExit left runs inside its unload.
#if defined(__GNUC__)
namespace {

// A process that returns from main without unloading the library still runs the library's
// unload function, but only after the C runtime's exit handlers have destroyed the statics
// of Qt and of this library. Qt's default logging category is one of those statics, and Qt
// documents that the pointer is null while they are being destroyed; made at load (after
// the C runtime's own clean-up was registered), it is gone at exit and alive at dlclose.
bool processIsExiting()
{
    return QLoggingCategory::defaultCategory() == nullptr;
}

__attribute__((constructor)) void onLibraryLoad()
{
    QLoggingCategory::defaultCategory();
    module::ModuleRuntime::create();
    module::ModuleRuntime::instance();
}

__attribute__((destructor)) void onLibraryUnload()
{
    // At exit the windows, the data module and Qt are left to the operating system, which
    // frees the memory and closes the database file; touching them would touch destroyed
    // statics. Every statement has committed by then.
    if (processIsExiting())
        return;
    module::ModuleRuntime::destroy();
}

} // namespace
#else
#error "The R01 module needs a compiler with load-time constructor functions (GCC, Clang)."
#endif
