/*
 * Loads the report module with dlopen and owns the handle until unload or the destructor closes
 * it. The constructor either fills all the function pointers or throws, while a report entry point
 * is looked up only when asked for. Pointers taken from the library must not be called once it is
 * unloaded. The two path functions only work out a file name and load nothing.
 */
#include "ModuleLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace {

constexpr const char* kFileName = "libr01module.so";

std::string lastDlError()
{
    // dlerror clears the message it returns, so a second call for the same failure would find
    // null.
    const char* text = dlerror();
    return text != nullptr ? text : "unknown reason";
}

template <typename Function>
void bind(void* handle, const char* name, const std::string& path, Function& target)
{
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr)
        throw std::runtime_error(path + " does not export " + name);
    target = reinterpret_cast<Function>(symbol);
}

} // namespace

ModuleLibrary::ModuleLibrary(const std::string& path)
{
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // instead of a later call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr)
        throw std::runtime_error("cannot load " + path + ": " + lastDlError());
    try {
        bind(handle_, "DBSyncXE", path, dbSyncXE);
        bind(handle_, "SetEmpresa", path, setEmpresa);
        bind(handle_, "LibExit", path, libExit);
        bind(handle_, "R01_LastError", path, lastError);
        bind(handle_, "R01_ClearError", path, clearError);
        bind(handle_, "R01_SetErrorCallback", path, setErrorCallback);
        bind(handle_, "R01_RunMessageLoop", path, runMessageLoop);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle has to be closed
        // here.
        dlclose(handle_);
        throw;
    }
}

ModuleLibrary::~ModuleLibrary()
{
    if (handle_ != nullptr)
        dlclose(handle_);
}

std::string ModuleLibrary::unload()
{
    // The member is cleared before dlclose, so the destructor never closes the handle again, even
    // after a failed unload.
    void* handle = handle_;
    handle_ = nullptr;
    if (handle != nullptr && dlclose(handle) != 0)
        return lastDlError();
    return {};
}

ModuleLibrary::ReportEntry ModuleLibrary::reportEntry(const std::string& name) const
{
    return reinterpret_cast<ReportEntry>(dlsym(handle_, name.c_str()));
}

std::string ModuleLibrary::besideProgram()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::current_path() : program.parent_path();
    return (folder / kFileName).string();
}

std::string ModuleLibrary::defaultPath()
{
    const std::filesystem::path beside = besideProgram();
    std::error_code error;
    if (std::filesystem::exists(beside, error))
        return beside.string();
#ifdef R01_HOST_LIBRARY_DIR
    // Named in full rather than left to the run path: a loader that wraps dlopen (the sanitizers'
    // runtime) searches its own run path, not the program's.
    const std::filesystem::path installed = beside.parent_path() / R01_HOST_LIBRARY_DIR / kFileName;
    if (std::filesystem::exists(installed, error))
        return installed.lexically_normal().string();
#endif
    // Without a slash in the name, dlopen searches the loader's folders.
    return kFileName;
}
