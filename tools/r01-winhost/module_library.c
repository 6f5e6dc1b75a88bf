/*
 * Loads the report module at run time and turns its exports into a table of typed function
 * pointers that the host calls through. Compile-time checks tie those pointer types to the
 * module's header, since a lookup by name carries no type. A successful load has to come first:
 * the report lookup and the error reader use the handle and pointers it stored, and unloading
 * clears them. Failures come back as one-line UTF-8 texts, with Windows codes put into words by a
 * shared formatter.
 */
#include "module_library.h"

#include "host_options.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A pointer type of r01module.h that differs from its export's declaration (a lost R01_CALL
 * above all, which on 32-bit Windows leaves the stack unbalanced after every call) stops the
 * build here. */
#define SAME_AS_DECLARED(function, type)                                                                               \
    _Static_assert(_Generic(&function, type : 1, default : 0), #function " is called as r01module.h declares it")
/* _Generic does not evaluate its operand, so these checks cost nothing at run time; the calls
   themselves go through pointers found by name. */
SAME_AS_DECLARED(DBSyncXE, R01_DBSyncXEFunction);
SAME_AS_DECLARED(SetEmpresa, R01_SetEmpresaFunction);
SAME_AS_DECLARED(LibExit, R01_LibExitFunction);
SAME_AS_DECLARED(Ex_F_RMonitoramentoDiarioRastreabilidadeV8, R01_ReportEntryFunction);
SAME_AS_DECLARED(Ex_F_RMonitoramentoDiarioRastreabilidadeV6, R01_ReportEntryFunction);
SAME_AS_DECLARED(R01_LastError, R01_LastErrorFunction);
SAME_AS_DECLARED(R01_ClearError, R01_ClearErrorFunction);
SAME_AS_DECLARED(R01_SetErrorCallback, R01_SetErrorCallbackFunction);
SAME_AS_DECLARED(R01_RunMessageLoop, R01_RunMessageLoopFunction);

/* Being an array and not a pointer, its sizeof counts the terminating zero, so the copies below
   bring the terminator along. */
static const wchar_t moduleFileName[] = L"r01module.dll";

void windows_error_text(DWORD code, char* out, size_t outSize)
{
    wchar_t* text = NULL;
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    char* message = NULL;
    if (FormatMessageW(flags, NULL, code, 0, (LPWSTR)&text, 0, NULL) != 0)
        message = utf8_from_wide(text);
    /* The system allocated this buffer because of FORMAT_MESSAGE_ALLOCATE_BUFFER, so LocalFree
       releases it and not free(). If formatting failed the pointer is still null, which LocalFree
       accepts. */
    LocalFree(text);
    size_t used = 0;
    /* One line; an insert the system text expects ("%1 is not a valid Win32 application")
     * names the file the message stands beside. */
    for (const char* c = message != NULL ? message : ""; *c != '\0' && used + 9 < outSize; ++c) {
        if (c[0] == '%' && c[1] == '1') {
            used += (size_t)snprintf(out + used, outSize - used, "the file");
            ++c;
        } else {
            out[used++] = (*c == '\r' || *c == '\n' || *c == '\t') ? ' ' : *c;
        }
    }
    /* System texts usually end in a full stop and a line break, which became spaces above.
       Trimming lets the code follow directly: "Access is denied." and its line break give "Access
       is denied (error 5)". */
    while (used > 0 && (out[used - 1] == ' ' || out[used - 1] == '.'))
        --used;
    /* The loop above writes no terminator; either snprintf adds it. Nothing usable in the text
       leaves just the number. */
    if (used == 0)
        snprintf(out, outSize, "error %lu", (unsigned long)code);
    else
        snprintf(out + used, outSize - used, " (error %lu)", (unsigned long)code);
    free(message);
}

/* GetProcAddress by the plain name, as the host calls it. A 32-bit library that exports only
 * the stdcall-decorated names (NAME@BYTES, _NAME@BYTES) is named as such in the message. */
static FARPROC find_export(HMODULE handle, const char* name, int argumentBytes, const char* owner, char* error,
                           size_t errorSize)
{
    FARPROC symbol = GetProcAddress(handle, name);
    if (symbol != NULL)
        return symbol;
#if defined(_M_IX86) || defined(__i386__)
    /* The number after @ is the size of the stack arguments, so DBSyncXE with 12 is tried as
       DBSyncXE@12, then _DBSyncXE@12. A match only improves the message; the lookup still fails. */
    for (int underscore = 0; underscore < 2; ++underscore) {
        char decorated[128];
        snprintf(decorated, sizeof decorated, "%s%s@%d", underscore != 0 ? "_" : "", name, argumentBytes);
        if (GetProcAddress(handle, decorated) != NULL) {
            snprintf(error, errorSize,
                     "%s does not export %s, only the stdcall-decorated %s (the host finds exports by their "
                     "plain names)",
                     owner, name, decorated);
            return NULL;
        }
    }
#else
    (void)argumentBytes;
#endif
    snprintf(error, errorSize, "%s does not export %s", owner, name);
    return NULL;
}

/* From GetProcAddress's general pointer type to the export's own; void (*)(void) is the
 * neutral step GCC accepts between function pointer types. */
#define AS(type, symbol) ((type)(void (*)(void))(symbol))

bool module_library_load(struct ModuleLibrary* library, const wchar_t* path, char* error, size_t errorSize)
{
    /* Cleared first, so a failed load leaves no stale handle or pointer behind. */
    memset(library, 0, sizeof *library);
    char* shownPath = utf8_from_wide(path);
    const char* owner = shownPath != NULL ? shownPath : "the library";
    library->handle = LoadLibraryW(path);
    if (library->handle == NULL) {
        /* Read before any other system call can overwrite the thread's last error. */
        const DWORD code = GetLastError();
        char reason[1024];
        windows_error_text(code, reason, sizeof reason);
        snprintf(error, errorSize, "cannot load %s: %s%s", owner, reason,
                 code == ERROR_BAD_EXE_FORMAT ? "; a 32-bit program loads only a 32-bit library, a 64-bit one "
                                                "only a 64-bit library"
                                              : "");
        free(shownPath);
        return false;
    }
    HMODULE handle = library->handle;
    FARPROC symbols[7];
    /* The order here fixes the indices used for symbols[] below; a new entry needs both array
       sizes, the loop bound and its own assignment changed. */
    const struct {
        const char* name;
        int argumentBytes; /* on 32-bit Windows, for the decorated name */
    } required[7] = {
        {"DBSyncXE", 12},          {"SetEmpresa", 8},     {"LibExit", 0},
        {"R01_LastError", 8},      {"R01_ClearError", 0}, {"R01_SetErrorCallback", 8},
        {"R01_RunMessageLoop", 0},
    };
    for (size_t i = 0; i < 7; ++i) {
        symbols[i] = find_export(handle, required[i].name, required[i].argumentBytes, owner, error, errorSize);
        if (symbols[i] == NULL) {
            /* One missing export rejects the whole library, so after a successful load the seven
               required pointers are never null. */
            FreeLibrary(handle);
            memset(library, 0, sizeof *library);
            free(shownPath);
            return false;
        }
    }
    library->dbSyncXE = AS(R01_DBSyncXEFunction, symbols[0]);
    library->setEmpresa = AS(R01_SetEmpresaFunction, symbols[1]);
    library->libExit = AS(R01_LibExitFunction, symbols[2]);
    library->lastError = AS(R01_LastErrorFunction, symbols[3]);
    library->clearError = AS(R01_ClearErrorFunction, symbols[4]);
    library->setErrorCallback = AS(R01_SetErrorCallbackFunction, symbols[5]);
    library->runMessageLoop = AS(R01_RunMessageLoopFunction, symbols[6]);
    /* The report entry points are optional: a missing one stays null and does not fail the load. */
    library->reportV8 =
        AS(R01_ReportEntryFunction, GetProcAddress(handle, "Ex_F_RMonitoramentoDiarioRastreabilidadeV8"));
    library->reportV6 =
        AS(R01_ReportEntryFunction, GetProcAddress(handle, "Ex_F_RMonitoramentoDiarioRastreabilidadeV6"));
    free(shownPath);
    return true;
}

R01_ReportEntryFunction module_library_report(const struct ModuleLibrary* library, const char* name, char* error,
                                              size_t errorSize)
{
    /* A null pointer here means the library lacks that report, and the call falls through to the
       lookup that words the message. */
    if (strcmp(name, "Ex_F_RMonitoramentoDiarioRastreabilidadeV8") == 0 && library->reportV8 != NULL)
        return library->reportV8;
    if (strcmp(name, "Ex_F_RMonitoramentoDiarioRastreabilidadeV6") == 0 && library->reportV6 != NULL)
        return library->reportV6;
    find_export(library->handle, name, 8, "the library", error, errorSize);
    return NULL;
}

bool module_library_unload(struct ModuleLibrary* library, char* error, size_t errorSize)
{
    HMODULE handle = library->handle;
    /* The pointers lead into the library's code, so they are dropped before it can leave memory. A
       second call then finds a null handle and returns true without doing anything. */
    memset(library, 0, sizeof *library);
    if (handle != NULL && !FreeLibrary(handle)) {
        windows_error_text(GetLastError(), error, errorSize);
        return false;
    }
    return true;
}

char* module_library_last_error(const struct ModuleLibrary* library)
{
    /* A null buffer asks only for the length, which does not count the terminator: a length of 20
       needs 21 bytes. Null is also returned when memory runs out, so a caller that must tell the
       cases apart checks the length itself. */
    const int length = library->lastError(NULL, 0);
    if (length <= 0)
        return NULL;
    char* message = malloc((size_t)length + 1);
    if (message == NULL)
        return NULL;
    library->lastError(message, length + 1);
    message[length] = '\0';
    return message;
}

wchar_t* module_library_beside_program(void)
{
    const size_t nameLength = sizeof moduleFileName / sizeof moduleFileName[0];
    /* The size doubles from 260 up to 16640, as the next step, 33280, passes the limit. */
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        /* The extra room for the module's name means it fits even after the longest folder. */
        wchar_t* path = malloc(((size_t)size + nameLength) * sizeof *path);
        if (path == NULL)
            return NULL;
        const DWORD length = GetModuleFileNameW(NULL, path, size);
        /* A truncated path is reported as a length equal to the buffer size, so only a smaller one
           is complete. */
        if (length > 0 && length < size) {
            size_t folderEnd = length;
            /* Stops just after the last separator: for C:\tools\host.exe folderEnd is 9, and the
               module's name overwrites host.exe. */
            while (folderEnd > 0 && path[folderEnd - 1] != L'\\' && path[folderEnd - 1] != L'/')
                --folderEnd;
            memcpy(path + folderEnd, moduleFileName, sizeof moduleFileName);
            return path;
        }
        free(path);
        /* Zero is a failure that a larger buffer would not cure. */
        if (length == 0)
            break;
    }
    /* No file name for the program: the plain name, found through the DLL search order. */
    wchar_t* path = malloc(sizeof moduleFileName);
    if (path != NULL)
        memcpy(path, moduleFileName, sizeof moduleFileName);
    return path;
}
