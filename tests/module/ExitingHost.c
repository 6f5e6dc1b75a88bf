/* A host in C that loads the module, makes the calls named by its arguments and returns from
 * main without unloading the library, as many real hosts do. Its standard output is buffered
 * (a file or a pipe), so a crash in the library's unload would lose every line.
 *
 * exiting_host LIBRARY [connect TEXTFILE | libexit]...
 */
#include "module/r01module.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char* readText(const char* path)
{
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return NULL;
    static char text[4096];
    size_t size = fread(text, 1, sizeof text - 1, file);
    text[size] = '\0';
    fclose(file);
    return text;
}

static void* find(void* library, const char* name)
{
    void* function = dlsym(library, name);
    if (function == NULL) {
        fprintf(stderr, "exiting_host: no export %s\n", name);
        exit(2);
    }
    return function;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: exiting_host LIBRARY [connect TEXTFILE | libexit]...\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "exiting_host: %s\n", dlerror());
        return 2;
    }
    printf("loaded\n");

    void (*dbSyncXE)(void*, void*, const char*) = (void (*)(void*, void*, const char*))find(library, "DBSyncXE");
    void (*libExit)(void) = (void (*)(void))find(library, "LibExit");
    int (*lastError)(char*, int) = (int (*)(char*, int))find(library, "R01_LastError");

    for (int i = 2; i < argc; ++i) {
        if (strcmp(argv[i], "connect") == 0 && i + 1 < argc) {
            const char* text = readText(argv[++i]);
            if (text == NULL) {
                fprintf(stderr, "exiting_host: cannot read %s\n", argv[i]);
                return 2;
            }
            dbSyncXE(NULL, NULL, text);
            printf("DBSyncXE: %s\n", lastError(NULL, 0) == 0 ? "ok" : "failed");
        } else if (strcmp(argv[i], "libexit") == 0) {
            libExit();
            printf("LibExit: %s\n", lastError(NULL, 0) == 0 ? "ok" : "failed");
        } else {
            fprintf(stderr, "exiting_host: unknown call %s\n", argv[i]);
            return 2;
        }
    }
    printf("returning from main without unloading\n");
    return 0;
}
