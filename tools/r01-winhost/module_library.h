#ifndef R01_WINHOST_MODULE_LIBRARY_H
#define R01_WINHOST_MODULE_LIBRARY_H

#include "module/r01module.h"

#include <windows.h>

#include <stdbool.h>
#include <stddef.h>

/* The exports as the host finds them: pointers of these types from GetProcAddress. They are
 * the declarations of r01module.h, calling convention included (module_library.c checks that
 * at compile time). */
typedef void(R01_CALL* DBSyncXEFunction)(void* unused1, void* unused2, const char* text);
typedef void(R01_CALL* SetEmpresaFunction)(double code);
typedef void(R01_CALL* LibExitFunction)(void);
typedef void(R01_CALL* ReportEntryFunction)(void* unused, unsigned char modal);
typedef int(R01_CALL* LastErrorFunction)(char* buffer, int size);
typedef void(R01_CALL* ClearErrorFunction)(void);
typedef void(R01_CALL* SetErrorCallbackFunction)(R01_ErrorCallback callback, void* context);
typedef void(R01_CALL* RunMessageLoopFunction)(void);

/* The report module loaded with LoadLibraryW, its exports found by their plain names. */
struct ModuleLibrary {
    HMODULE handle;
    DBSyncXEFunction dbSyncXE;
    SetEmpresaFunction setEmpresa;
    LibExitFunction libExit;
    LastErrorFunction lastError;
    ClearErrorFunction clearError;
    SetErrorCallbackFunction setErrorCallback;
    RunMessageLoopFunction runMessageLoop;
    ReportEntryFunction reportV8; /* null when the library does not export it */
    ReportEntryFunction reportV6;
};

/* LoadLibraryW(path), then every export a host needs. False, with a one-line UTF-8 message
 * naming the path and the reason in `error`, when the library cannot be loaded or lacks one of
 * them (it is unloaded again then). */
bool module_library_load(struct ModuleLibrary* library, const wchar_t* path, char* error, size_t errorSize);

/* FreeLibrary; false with the reason in `error` when it fails. */
bool module_library_unload(struct ModuleLibrary* library, char* error, size_t errorSize);

/* A report entry point by its export name; null when the library lacks it, and then a
 * one-line message in `error`. */
ReportEntryFunction module_library_report(const struct ModuleLibrary* library, const char* name, char* error,
                                          size_t errorSize);

/* The library's message when the last call failed (UTF-8 as the module writes it), null when
 * it succeeded; free() the result. */
char* module_library_last_error(const struct ModuleLibrary* library);

/* r01module.dll in the folder of this program's own file; null when out of memory. */
wchar_t* module_library_beside_program(void);

/* The system's text for a GetLastError code, on one line, followed by the code. */
void windows_error_text(DWORD code, char* out, size_t outSize);

#endif
