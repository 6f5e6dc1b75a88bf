// r01-host: loads the R01 report module the way the host application does, hands it a
// connection text and calls its exports in the host's order, then unloads it.

#include "HostOptions.h"
#include "ModuleLibrary.h"

#include "r01/PrivateRuntimeFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

const char* currentCall = "load";

void R01_CALL printError(const char* message, void* /*context*/)
{
    std::cerr << "r01-host: " << currentCall << ": " << message << '\n';
}

std::string readAll(std::istream& stream)
{
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// A folder opens and then fails on the first read, where the stream library throws.
std::string readFile(const std::string& path)
{
    const std::string what = "cannot read the connection text file \"" + path + "\": ";
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw std::invalid_argument(what + "it is a folder");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::invalid_argument(what + std::strerror(errno));
    try {
        std::string text = readAll(file);
        if (!file.bad())
            return text;
    } catch (const std::ios_base::failure&) {
    }
    throw std::invalid_argument(what + "a read failed");
}

// Every connection text is read before the library is loaded, so a missing file is an
// argument error and never a half-made session.
std::map<std::string, std::string> readConnectionTexts(const HostOptions& options)
{
    std::map<std::string, std::string> texts;
    for (const HostAction& action : options.actions) {
        if (action.kind != HostAction::Kind::Connect || texts.count(action.argument) != 0)
            continue;
        if (action.argument == "-") {
            texts[action.argument] = readAll(std::cin);
            continue;
        }
        texts[action.argument] = readFile(action.argument);
    }
    return texts;
}

bool failed(const ModuleLibrary& library)
{
    return library.lastError(nullptr, 0) > 0;
}

// Runs one call; true when the library reports no error for it.
bool run(ModuleLibrary& library, const HostAction& action, const std::map<std::string, std::string>& texts)
{
    switch (action.kind) {
    case HostAction::Kind::Connect:
        currentCall = "DBSyncXE";
        library.dbSyncXE(nullptr, nullptr, texts.at(action.argument).c_str());
        break;
    case HostAction::Kind::SetCompany:
        currentCall = "SetEmpresa";
        library.setEmpresa(action.company);
        break;
    case HostAction::Kind::Report: {
        currentCall = action.argument.c_str();
        const ModuleLibrary::ReportEntry entry = library.reportEntry(action.argument);
        if (entry == nullptr) {
            std::cerr << "r01-host: the library does not export " << action.argument << '\n';
            std::cout << action.argument << ": failed\n";
            return false;
        }
        entry(nullptr, action.modal ? 1 : 0);
        break;
    }
    case HostAction::Kind::Exit:
        // Modeless windows live on after their call; like a host's own message loop, this
        // keeps them working until the user has closed the last one.
        currentCall = "R01_RunMessageLoop";
        library.runMessageLoop();
        currentCall = "LibExit";
        library.libExit();
        break;
    }
    const bool ok = !failed(library);
    // Flushed at once: a modeless report leaves the host running, and its log is read meanwhile.
    std::cout << currentCall << (ok ? ": ok\n" : ": failed\n") << std::flush;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // As with most programs, --version answers alone, whatever else is asked.
    if (std::find(arguments.begin(), arguments.end(), "--version") != arguments.end()) {
        std::cout << "r01-host " R01_VERSION "\n" << std::flush;
        if (std::cout)
            return 0;
        std::cerr << "r01-host: cannot write to standard output\n";
        return 1;
    }
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << HostOptions::usage() << std::flush;
        return std::cout ? 0 : 1;
    }
    HostOptions options;
    std::map<std::string, std::string> texts;
    try {
        options = HostOptions::parse(arguments);
        texts = readConnectionTexts(options);
    } catch (const std::invalid_argument& error) {
        std::cerr << "r01-host: " << error.what() << " (r01-host --help lists the actions)\n";
        return 2;
    }

    r01tool::usePrivateRuntimeFolder();
    const std::string path = options.libraryPath.empty() ? ModuleLibrary::defaultPath() : options.libraryPath;
    std::optional<ModuleLibrary> library;
    try {
        library.emplace(path);
    } catch (const std::runtime_error& error) {
        std::cerr << "r01-host: " << error.what() << '\n';
        return 2;
    }

    bool allOk = true;
    if (failed(*library)) {
        // The start-up ran before the callback could be set.
        std::string message(static_cast<std::size_t>(library->lastError(nullptr, 0)) + 1, '\0');
        library->lastError(message.data(), static_cast<int>(message.size()));
        message.pop_back();
        std::cerr << "r01-host: load: " << message << '\n';
        allOk = false;
    }
    library->setErrorCallback(&printError, nullptr);

    bool stopped = false;
    for (std::size_t i = 0; i < options.actions.size(); ++i) {
        const bool last = i + 1 == options.actions.size();
        if (stopped && !last)
            continue;
        if (!run(*library, options.actions[i], texts)) {
            allOk = false;
            stopped = !options.keepGoing;
        }
    }

    if (const std::string problem = library->unload(); !problem.empty()) {
        std::cerr << "r01-host: unloading the library failed: " << problem << '\n';
        return 1;
    }
    std::cout << "unloaded\n";
    // The call results are the program's answer: output that could not be written is a failure.
    if (!std::cout.flush()) {
        std::cerr << "r01-host: cannot write to standard output\n";
        return 1;
    }
    return allOk ? 0 : 1;
}
