/*
 * Turns the command line of r01-host into the ordered list of calls to make. The parser walks the
 * arguments once, left to right, appending an action for each call and setting fields for the
 * other options, then fills in the default actions. The list it returns is therefore never empty
 * and always ends with Exit. An argument that does not fit ends the parse with an exception, so no
 * partial result gets out.
 */
#include "HostOptions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

// The whole text must be a number: "12.5" gives 12.5, while "12,5" stops at the comma and is
// refused. std::from_chars ignores the locale and accepts neither leading blanks nor a plus sign.
double parseCompany(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // std::from_chars also reads "inf" and "nan", which only the isfinite test turns away.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        throw std::invalid_argument("--company expects a number such as 5 or 12.5, found \"" + text + "\"");
    return value;
}

} // namespace

bool HostOptions::isReportExport(const std::string& name)
{
    return name == "Ex_F_RMonitoramentoDiarioRastreabilidadeV8" || name == "Ex_F_RMonitoramentoDiarioRastreabilidadeV6";
}

const char* HostOptions::usage()
{
    return "Usage: r01-host [--library PATH] [--keep-going] [ACTION...]\n"
           "       r01-host --version\n"
           "Loads the R01 report module as the host application does and calls its exports.\n"
           "Actions, run in the order given:\n"
           "  --connect FILE     DBSyncXE with the connection text in FILE (\"-\": standard input)\n"
           "  FILE               the same as --connect FILE\n"
           "  --company N        SetEmpresa(N)\n"
           "  --report NAME      a report entry point, modal: NAME is\n"
           "                     Ex_F_RMonitoramentoDiarioRastreabilidadeV8 or ...V6\n"
           "  --modeless         after --report NAME: open it modeless; the host then runs\n"
           "                     the module's message loop until its last window closes\n"
           "  --exit             LibExit\n"
           "Without actions: --connect -. LibExit follows the last action unless it is --exit;\n"
           "then the library is unloaded. The library defaults to libr01module.so beside the\n"
           "program, else the one the loader finds (installed: the lib folder beside bin).\n"
           "After a failed call the remaining actions are skipped unless --keep-going is\n"
           "given. Exit status: 0 when every call succeeded, 1 when a call failed, 2 when the\n"
           "arguments or the library are unusable.\n";
}

HostOptions HostOptions::parse(const std::vector<std::string>& arguments)
{
    HostOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves i on to the value, so the loop does not read it again as an option. The value is
        // taken as it stands: "--library --exit" makes "--exit" the path. The message can still
        // name the option because argument refers to the element, not to the index.
        const auto next = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(argument + " expects a value after it");
            return arguments[++i];
        };
        if (argument == "--library") {
            options.libraryPath = next();
        } else if (argument == "--keep-going") {
            options.keepGoing = true;
        } else if (argument == "--connect") {
            options.actions.push_back({HostAction::Kind::Connect, next()});
        } else if (argument == "--company") {
            HostAction action{HostAction::Kind::SetCompany, {}};
            action.company = parseCompany(next());
            options.actions.push_back(action);
        } else if (argument == "--report") {
            const std::string& name = next();
            if (!isReportExport(name)) {
                throw std::invalid_argument("--report expects Ex_F_RMonitoramentoDiarioRastreabilidadeV8 or "
                                            "Ex_F_RMonitoramentoDiarioRastreabilidadeV6, found \""
                                            + name + "\"");
            }
            options.actions.push_back({HostAction::Kind::Report, name});
        } else if (argument == "--modeless") {
            // Looks at the last action, not the last argument: --keep-going may stand between
            // --report and --modeless because it adds no action, but --company may not.
            if (options.actions.empty() || options.actions.back().kind != HostAction::Kind::Report)
                throw std::invalid_argument("--modeless must follow --report NAME");
            options.actions.back().modal = false;
        } else if (argument == "--exit") {
            options.actions.push_back({HostAction::Kind::Exit, {}});
        } else if (argument == "-" || argument.rfind("--", 0) != 0) {
            // A single dash does not make an option, so "-x" is taken as a file name.
            options.actions.push_back({HostAction::Kind::Connect, argument});
        } else {
            throw std::invalid_argument("unknown option \"" + argument + "\"");
        }
    }
    if (options.actions.empty())
        options.actions.push_back({HostAction::Kind::Connect, "-"});
    // Only the last action counts: "--exit --company 5" becomes Exit, SetCompany, Exit. With no
    // arguments the list is Connect "-", Exit. The main loop still runs the last action after a
    // failure, and so relies on it being Exit.
    if (options.actions.back().kind != HostAction::Kind::Exit)
        options.actions.push_back({HostAction::Kind::Exit, {}});
    return options;
}
