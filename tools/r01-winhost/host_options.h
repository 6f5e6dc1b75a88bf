#ifndef R01_WINHOST_HOST_OPTIONS_H
#define R01_WINHOST_HOST_OPTIONS_H

#include <stdbool.h>
#include <stddef.h>
#include <wchar.h>

/* What r01-winhost is asked to do: which library to load and the calls to make, in order.
 * The option names and their meaning are r01-host's, plus three that only a Windows host has. */

enum HostActionKind { HOST_CONNECT, HOST_SET_COMPANY, HOST_REPORT, HOST_EXIT };

struct HostAction {
    enum HostActionKind kind;
    const wchar_t* file; /* HOST_CONNECT: the connection text file, L"-" for standard input */
    const char* report; /* HOST_REPORT: the entry point's export name */
    double company; /* HOST_SET_COMPANY */
    bool modal; /* HOST_REPORT */
};

struct HostOptions {
    const wchar_t* libraryPath; /* null: r01module.dll beside the program */
    bool keepGoing;
    bool runModuleLoop; /* serve modeless windows with R01_RunMessageLoop, not our own loop */
    bool noUnload; /* end without FreeLibrary, as a host that exits with the module loaded */
    bool noErrorCallback; /* never call R01_SetErrorCallback: error texts only from R01_LastError */
    struct HostAction* actions;
    size_t actionCount;
};

/* Fills `options` from the arguments that follow the program name. False, with a one-line
 * UTF-8 message in `error` naming the argument that does not fit, when they are unusable.
 * The options point into `arguments`; host_options_free releases what parse allocated. */
bool host_options_parse(struct HostOptions* options, int count, wchar_t** arguments, char* error, size_t errorSize);
void host_options_free(struct HostOptions* options);

const char* host_options_usage(void);

/* Arguments, paths and system messages arrive as UTF-16; every text this program writes is
 * UTF-8, as the module's messages are. Null when out of memory; free() the result. */
char* utf8_from_wide(const wchar_t* text);

#endif
