/*
 * Maps the C entry points onto ModuleRuntime, the data module and ErrorChannel; connecting,
 * changing company and releasing run under guard().
 */
#include "module/r01module.h"

#include "data/AnsiCodePage.h"
#include "data/ConnectionText.h"
#include "data/U_Global_Library.h"
#include "module/ErrorChannel.h"
#include "module/ModuleRuntime.h"

using module::ErrorChannel;
using module::ModuleRuntime;

extern "C" {

R01_API void R01_CALL DBSyncXE(void* /*unused1*/, void* /*unused2*/, const char* text)
{
    ErrorChannel::guard([text] {
        ModuleRuntime& runtime = ModuleRuntime::instance();
        TGlobal_Library& dataModule = runtime.dataModule();
        // Called for its effect: a toolkit problem throws here, before any connection is
        // attempted.
        runtime.hostWindow();
        dataModule.Conecta(data::ConnectionText(data::AnsiCodePage::decode(text)));
    });
}

R01_API void R01_CALL SetEmpresa(double code)
{
    ErrorChannel::guard([code] { ModuleRuntime::instance().dataModule().SetEmpresa(code); });
}

R01_API void R01_CALL LibExit(void)
{
    ErrorChannel::guard([] { ModuleRuntime::release(); });
}

R01_API int R01_CALL R01_LastError(char* buffer, int size)
{
    // No guard() here: it clears the last error first and would erase the message being asked for.
    return ErrorChannel::copyLast(buffer, size);
}

R01_API void R01_CALL R01_ClearError(void)
{
    ErrorChannel::clear();
}

R01_API void R01_CALL R01_SetErrorCallback(R01_ErrorCallback callback, void* context)
{
    ErrorChannel::setCallback(callback, context);
}

} // extern "C"
