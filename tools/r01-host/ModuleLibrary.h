#pragma once

#include "module/r01module.h"

#include <string>

// The report module loaded with dlopen, its exports found by name as the host finds them.
class ModuleLibrary {
public:
    using ReportEntry = decltype(&Ex_F_RMonitoramentoDiarioRastreabilidadeV8);

    // Throws std::runtime_error with dlerror()'s text when the library cannot be loaded or
    // lacks one of the exports every host needs.
    explicit ModuleLibrary(const std::string& path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // dlclose; an empty text when it succeeded, dlerror()'s text otherwise.
    std::string unload();

    // Null when the library has no such export.
    ReportEntry reportEntry(const std::string& name) const;

    decltype(&DBSyncXE) dbSyncXE = nullptr;
    decltype(&SetEmpresa) setEmpresa = nullptr;
    decltype(&LibExit) libExit = nullptr;
    decltype(&R01_LastError) lastError = nullptr;
    decltype(&R01_ClearError) clearError = nullptr;
    decltype(&R01_SetErrorCallback) setErrorCallback = nullptr;
    decltype(&R01_RunMessageLoop) runMessageLoop = nullptr;

    static std::string besideProgram();
    // The library beside the program when there is one (a build's bin/); else the installed
    // library folder beside its bin/ (an installed r01-host); else its bare name, which the
    // loader finds through the program's run path or the system's folders.
    static std::string defaultPath();

private:
    void* handle_ = nullptr;
};
