#include "module/ModuleRuntime.h"

#include <windows.h>

// Windows runs DllMain under the loader lock: creating the application object, windows or
// threads, loading plugins or opening the database there can deadlock or fail. So the load
// only allocates the module's state and the load-time start-up runs at the first export call
// (ModuleRuntime::instance).
extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, LPVOID reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        try {
            module::ModuleRuntime::create();
        } catch (...) {
            return FALSE;
        }
        return TRUE;
    case DLL_PROCESS_DETACH:
        // A non-null `reserved` means the process is ending: its other threads are gone and
        // the DLLs we use may be finalised already, so everything is left to Windows.
        // FreeLibrary without LibExit releases what the module made, as LibExit does.
        if (reserved == nullptr)
            module::ModuleRuntime::destroy();
        return TRUE;
    default:
        return TRUE;
    }
}
