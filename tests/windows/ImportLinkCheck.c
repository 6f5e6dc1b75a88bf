/* Linked against r01module.dll's import library with the header's __stdcall prototypes, as a
 * C or Delphi host built against the DLL would be: it links only if every export is there
 * under the name and argument size the header promises. It is never run. */
#include "module/r01module.h"

#include <stddef.h>

static void R01_CALL onError(const char* message, void* context)
{
    (void)message;
    (void)context;
}

int main(int argc, char** argv)
{
    (void)argv;
    if (argc > 100) {
        DBSyncXE(NULL, NULL, "");
        SetEmpresa(1.0);
        Ex_F_RMonitoramentoDiarioRastreabilidadeV8(NULL, 1);
        Ex_F_RMonitoramentoDiarioRastreabilidadeV6(NULL, 0);
        R01_RunMessageLoop();
        R01_SetErrorCallback(onError, NULL);
        R01_ClearError();
        LibExit();
        return R01_LastError(NULL, 0);
    }
    return 0;
}
