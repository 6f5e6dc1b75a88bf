#ifndef R01_WINHOST_MODULE_LIBRARY_H
#define R01_WINHOST_MODULE_LIBRARY_H

#include "module/r01module.h"

#include <windows.h>

#include <stdbool.h>
#include <stddef.h>

/* The report module loaded with LoadLibraryW, its exports found by their plain names. */
struct ModuleLibrary {
    HMODULE handle;
    R01_DBSyncXEFunction dbSyncXE;
    R01_SetEmpresaFunction setEmpresa;
    R01_LibExitFunction libExit;
    R01_LastErrorFunction lastError;
    R01_ClearErrorFunction clearError;
    R01_SetErrorCallbackFunction setErrorCallback;
    R01_RunMessageLoopFunction runMessageLoop;
    R01_ReportEntryFunction reportV8; /* null when the library does not export it */
    R01_ReportEntryFunction reportV6;
};

/* LoadLibraryW(path), then every export a host needs. False, with a one-line UTF-8 message
 * naming the path and the reason in `error`, when the library cannot be loaded or lacks one of
 * them (it is unloaded again then). */
bool module_library_load(struct ModuleLibrary* library, const wchar_t* path, char* error, size_t errorSize);

/* FreeLibrary; false with the reason in `error` when it fails. */
bool module_library_unload(struct ModuleLibrary* library, char* error, size_t errorSize);

/* A report entry point by its export name; null when the library lacks it, and then a
 * one-line message in `error`. */
R01_ReportEntryFunction module_library_report(const struct ModuleLibrary* library, const char* name, char* error,
                                              size_t errorSize);

/* The library's message when the last call failed (UTF-8 as the module writes it), null when
 * it succeeded; free() the result. */
char* module_library_last_error(const struct ModuleLibrary* library);

/* r01module.dll in the folder of this program's own file; null when out of memory. */
wchar_t* module_library_beside_program(void);

/* The system's text for a GetLastError code, on one line, followed by the code. */
void windows_error_text(DWORD code, char* out, size_t outSize);

#endif
