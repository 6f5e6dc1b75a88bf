#pragma once

#include <optional>
#include <string>
#include <vector>

// What r01-host is asked to do: which library to load and the calls to make, in order.
struct HostAction {
    enum class Kind { Connect, SetCompany, Report, Exit };
    Kind kind;
    std::string argument; // Connect: file ("-" is standard input); Report: export name
    double company = 0; // SetCompany
    bool modal = true; // Report
};

struct HostOptions {
    std::string libraryPath; // empty: the library beside the program
    bool keepGoing = false;
    std::vector<HostAction> actions;

    // Throws std::invalid_argument naming the argument that does not fit.
    static HostOptions parse(const std::vector<std::string>& arguments);
    // The report entry points a host may call with (pointer, modal flag).
    static bool isReportExport(const std::string& name);
    static const char* usage();
};
