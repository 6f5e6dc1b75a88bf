/* A host in plain C that uses the report module as a program of the plant's would: it loads
 * the library, finds the exports by name through the pointer types of r01module.h, connects,
 * makes a company current, ends the module with LibExit (unless told not to) and unloads it.
 * It opens no report window, so it needs no display (see r01module.h on QT_QPA_PLATFORM).
 *
 *   r01-example-host [--no-libexit] LIBRARY CONNECTION-FILE [COMPANY]
 *
 * CONNECTION-FILE holds the connection text DBSyncXE takes ("SERVER NAME=...", "USER NAME=...",
 * "PASSWORD=...", "DEFAULT COMPANY=..." lines). Exit status: 0 every call succeeded, 1 a call
 * failed (its message on standard error), 2 wrong arguments or a library that cannot be loaded.
 */
#include "r01module.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct Module {
    void* handle;
    R01_DBSyncXEFunction dbSyncXE;
    R01_SetEmpresaFunction setEmpresa;
    R01_LibExitFunction libExit;
    R01_LastErrorFunction lastError;
    R01_SetErrorCallbackFunction setErrorCallback;
};

/* Called by the module with each error as it is recorded. */
static void R01_CALL printError(const char* message, void* context)
{
    (void)context;
    fprintf(stderr, "r01-example-host: module error: %s\n", message);
}

/* An export by name; a library without it is not the report module. ISO C has no cast from an
 * object pointer to a function pointer, so the address is copied as POSIX allows. */
static int findExport(void* handle, const char* name, void* function, size_t size)
{
    void* address = dlsym(handle, name);
    if (address == NULL) {
        fprintf(stderr, "r01-example-host: the library has no export %s\n", name);
        return 0;
    }
    memcpy(function, &address, size);
    return 1;
}

static int loadModule(struct Module* module, const char* path)
{
    module->handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module->handle == NULL) {
        fprintf(stderr, "r01-example-host: %s\n", dlerror());
        return 0;
    }
    if (findExport(module->handle, "DBSyncXE", &module->dbSyncXE, sizeof module->dbSyncXE)
        && findExport(module->handle, "SetEmpresa", &module->setEmpresa, sizeof module->setEmpresa)
        && findExport(module->handle, "LibExit", &module->libExit, sizeof module->libExit)
        && findExport(module->handle, "R01_LastError", &module->lastError, sizeof module->lastError)
        && findExport(module->handle, "R01_SetErrorCallback", &module->setErrorCallback,
                      sizeof module->setErrorCallback))
        return 1;
    dlclose(module->handle);
    return 0;
}

/* Whether the last call succeeded; prints "NAME: ok" or "NAME: failed". */
static int succeeded(const struct Module* module, const char* call)
{
    const int failed = module->lastError(NULL, 0) != 0;
    printf("%s: %s\n", call, failed ? "failed" : "ok");
    return !failed;
}

/* The whole file as one zero-ended text; null when it cannot be read. */
static char* readFile(const char* path)
{
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return NULL;
    char* text = NULL;
    size_t size = 0;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, file)) > 0) {
        char* grown = realloc(text, size + count + 1);
        if (grown == NULL) {
            free(text);
            fclose(file);
            return NULL;
        }
        text = grown;
        memcpy(text + size, buffer, count);
        size += count;
    }
    const int failed = ferror(file);
    fclose(file);
    if (failed || text == NULL) {
        free(text);
        return failed ? NULL : calloc(1, 1);
    }
    text[size] = '\0';
    return text;
}

int main(int argc, char** argv)
{
    int first = 1;
    int libExit = 1;
    if (argc > 1 && strcmp(argv[1], "--no-libexit") == 0) {
        libExit = 0;
        first = 2;
    }
    if (argc - first < 2 || argc - first > 3) {
        fprintf(stderr, "usage: r01-example-host [--no-libexit] LIBRARY CONNECTION-FILE [COMPANY]\n");
        return 2;
    }
    char* end = NULL;
    const double company = argc - first == 3 ? strtod(argv[first + 2], &end) : 0;
    if (end != NULL && (end == argv[first + 2] || *end != '\0')) {
        fprintf(stderr, "r01-example-host: COMPANY: expected a number, found \"%s\"\n", argv[first + 2]);
        return 2;
    }
    char* connection = readFile(argv[first + 1]);
    if (connection == NULL) {
        fprintf(stderr, "r01-example-host: cannot read %s\n", argv[first + 1]);
        return 2;
    }

    struct Module module;
    if (!loadModule(&module, argv[first])) {
        free(connection);
        return 2;
    }
    module.setErrorCallback(printError, NULL);

    module.dbSyncXE(NULL, NULL, connection);
    free(connection);
    int ok = succeeded(&module, "DBSyncXE");
    if (ok && end != NULL) {
        module.setEmpresa(company);
        ok = succeeded(&module, "SetEmpresa");
    }
    if (libExit) {
        module.libExit();
        ok = succeeded(&module, "LibExit") && ok;
    }
    /* Unloading without LibExit runs the same release from the library's unload function. */
    if (dlclose(module.handle) != 0) {
        fprintf(stderr, "r01-example-host: %s\n", dlerror());
        return 1;
    }
    return ok ? 0 : 1;
}
