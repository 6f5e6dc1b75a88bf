/*
 * Turns the wide-character command line of r01-winhost into flags and an ordered list of calls.
 * host_options_parse makes one pass over the arguments, appends to an array sized beforehand and
 * completes it so that it ends with LibExit. Paths in the result point into the caller's
 * arguments, which must outlive the options; only the array is allocated, and host_options_free
 * releases it, also after a failed parse. Failures return false with a message in the caller's
 * buffer, where quoted arguments are converted to UTF-8.
 */
#include "host_options.h"

#include <windows.h>

#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Kept as narrow text, the form in which GetProcAddress takes export names. The --report error
   message prints both entries by index. */
static const char* const reportExports[] = {
    "Ex_F_RMonitoramentoDiarioRastreabilidadeV8",
    "Ex_F_RMonitoramentoDiarioRastreabilidadeV6",
};

/* Returns a new zero-ended string that the caller frees, or null when the conversion or the
   allocation fails. */
char* utf8_from_wide(const wchar_t* text)
{
    /* A length of -1 makes the size include the ending zero, so no extra byte is added for it. */
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    char* result = size > 0 ? malloc((size_t)size) : NULL;
    if (result != NULL && WideCharToMultiByte(CP_UTF8, 0, text, -1, result, size, NULL, NULL) != size) {
        free(result);
        result = NULL;
    }
    return result;
}

/* An argument quoted in a message: control characters become \xNN so the message stays one
 * line. */
static void quote(const wchar_t* argument, char* out, size_t outSize)
{
    char* text = utf8_from_wide(argument);
    size_t used = 0;
    /* One turn writes at most four characters, as in \x0A, plus the zero snprintf adds. With 512
       bytes the last turn starts at 506 at the latest and ends at 510, which leaves room for the
       final zero. Longer arguments are cut short, and one that cannot be converted shows as "?". */
    for (const char* c = text != NULL ? text : "?"; *c != '\0' && used + 5 < outSize; ++c) {
        /* As unsigned values the bytes of a multi-byte UTF-8 character are 0x80 or more, so they
           pass the test below and are copied unchanged. */
        const unsigned char byte = (unsigned char)*c;
        if (byte < 0x20 || byte == 0x7f)
            used += (size_t)snprintf(out + used, outSize - used, "\\x%02X", byte);
        else
            out[used++] = *c;
    }
    out[used] = '\0';
    free(text);
}

/* As r01-host reads N: an optional minus sign, digits with an optional fraction and exponent,
 * nothing else around it (no blanks, no plus sign, no hexadecimal) and a finite value. */
static bool parse_company(const wchar_t* argument, double* value)
{
    char* text = utf8_from_wide(argument);
    /* strtod by itself would skip leading blanks and accept a plus sign or hexadecimal, so those
       characters are refused before it runs. */
    bool ok = text != NULL && text[0] != '\0' && strpbrk(text, "xX+ \t\r\n\v\f") == NULL;
    if (ok) {
        char* end = NULL;
        /* strtod sets errno on a range error but does not reset it on success, so an old ERANGE
           would otherwise refuse a good number. */
        errno = 0;
        *value = strtod(text, &end);
        /* Each test stops something different: "5a" leaves text behind, "1e999" sets ERANGE, and
           "inf" or "nan" parse cleanly but are not finite. */
        ok = *end == '\0' && errno != ERANGE && isfinite(*value);
    }
    free(text);
    return ok;
}

/* Returns the table's own string rather than the argument, so the result needs no freeing and
   stays valid for the whole run. Comparing without a conversion works because the names are plain
   ASCII. */
static const char* report_export(const wchar_t* name)
{
    for (size_t i = 0; i < sizeof reportExports / sizeof reportExports[0]; ++i) {
        const char* candidate = reportExports[i];
        size_t j = 0;
        /* A shorter argument stops the loop at its ending zero, which differs from the candidate's
           letter, so name is never read past its end. */
        while (candidate[j] != '\0' && (wchar_t)candidate[j] == name[j])
            ++j;
        /* Both must end together; otherwise an argument that merely begins with an export name
           would match. */
        if (candidate[j] == '\0' && name[j] == L'\0')
            return candidate;
    }
    return NULL;
}

const char* host_options_usage(void)
{
    return "Usage: r01-winhost [--library PATH] [--keep-going] [--run-module-loop] [--no-unload]\n"
           "                   [--no-error-callback] [ACTION...]\n"
           "Loads the R01 report module as the host application does (LoadLibraryW, exports found\n"
           "by name with GetProcAddress) and calls its exports.\n"
           "Actions, run in the order given:\n"
           "  --connect FILE       DBSyncXE with the connection text in FILE (\"-\": standard input),\n"
           "                       passed as the bytes the file holds (the host's code page 1252)\n"
           "  FILE                 the same as --connect FILE\n"
           "  --company N          SetEmpresa(N)\n"
           "  --report NAME        a report entry point, modal: NAME is\n"
           "                       Ex_F_RMonitoramentoDiarioRastreabilidadeV8 or ...V6\n"
           "  --modeless           after --report NAME: open it modeless; before LibExit the\n"
           "                       program's own message loop then serves the module's windows\n"
           "                       until the last one is closed\n"
           "  --exit               LibExit\n"
           "Options:\n"
           "  --library PATH       the library to load, as LoadLibraryW takes it\n"
           "                       (default: r01module.dll beside this program)\n"
           "  --keep-going         run the remaining actions after a failed call\n"
           "  --run-module-loop    serve modeless windows with R01_RunMessageLoop instead\n"
           "  --no-unload          end without FreeLibrary, as a host that exits with the\n"
           "                       library still loaded\n"
           "  --no-error-callback  do not call R01_SetErrorCallback; error texts come from\n"
           "                       R01_LastError after each call\n"
           "Without actions: --connect -. LibExit follows the last action unless it is --exit;\n"
           "then the library is unloaded. After a failed call the remaining actions are\n"
           "skipped unless --keep-going is given. Exit status: 0 when every call succeeded,\n"
           "1 when a call failed, 2 when the arguments or the library are unusable, 3 when\n"
           "the program crashed inside a call.\n";
}

/* After a failure the options may be partly filled, so the caller should not act on them. The
   error buffer is written only on failure. */
bool host_options_parse(struct HostOptions* options, int count, wchar_t** arguments, char* error, size_t errorSize)
{
    char quoted[512];
    /* Clearing comes first so that actions is null if the allocation fails, which
       host_options_free can take. */
    memset(options, 0, sizeof *options);
    /* Every argument is at most one action, plus the default connect and the final LibExit. */
    options->actions = calloc((size_t)count + 2, sizeof *options->actions);
    if (options->actions == NULL) {
        snprintf(error, errorSize, "out of memory");
        return false;
    }
    struct HostAction* actions = options->actions;
    size_t used = 0;
    for (int i = 0; i < count; ++i) {
        const wchar_t* argument = arguments[i];
        /* Deciding this up front lets one check cover a missing value for all four options, and
           the branches below can use value without testing it. */
        const bool takesValue = wcscmp(argument, L"--library") == 0 || wcscmp(argument, L"--connect") == 0
            || wcscmp(argument, L"--company") == 0 || wcscmp(argument, L"--report") == 0;
        if (takesValue && i + 1 >= count) {
            quote(argument, quoted, sizeof quoted);
            snprintf(error, errorSize, "%s expects a value after it", quoted);
            return false;
        }
        /* Steps over the value so it is not read as an argument of its own, even if it begins with
           two dashes. */
        const wchar_t* value = takesValue ? arguments[++i] : NULL;
        if (wcscmp(argument, L"--library") == 0) {
            options->libraryPath = value;
        } else if (wcscmp(argument, L"--keep-going") == 0) {
            options->keepGoing = true;
        } else if (wcscmp(argument, L"--run-module-loop") == 0) {
            options->runModuleLoop = true;
        } else if (wcscmp(argument, L"--no-unload") == 0) {
            options->noUnload = true;
        } else if (wcscmp(argument, L"--no-error-callback") == 0) {
            options->noErrorCallback = true;
        } else if (wcscmp(argument, L"--connect") == 0) {
            /* Fields not named in the initializer become zero, so an action carries nothing over
               from another kind. */
            actions[used++] = (struct HostAction){.kind = HOST_CONNECT, .file = value};
        } else if (wcscmp(argument, L"--company") == 0) {
            double company = 0;
            if (!parse_company(value, &company)) {
                quote(value, quoted, sizeof quoted);
                snprintf(error, errorSize, "--company expects a number such as 5 or 12.5, found \"%s\"", quoted);
                return false;
            }
            actions[used++] = (struct HostAction){.kind = HOST_SET_COMPANY, .company = company};
        } else if (wcscmp(argument, L"--report") == 0) {
            const char* name = report_export(value);
            if (name == NULL) {
                quote(value, quoted, sizeof quoted);
                snprintf(error, errorSize, "--report expects %s or %s, found \"%s\"", reportExports[0],
                         reportExports[1], quoted);
                return false;
            }
            actions[used++] = (struct HostAction){.kind = HOST_REPORT, .report = name, .modal = true};
        } else if (wcscmp(argument, L"--modeless") == 0) {
            /* The test for zero must come first: used is unsigned, and used - 1 would wrap to a
               huge index. */
            if (used == 0 || actions[used - 1].kind != HOST_REPORT) {
                snprintf(error, errorSize, "--modeless must follow --report NAME");
                return false;
            }
            /* Changes the report already in the list instead of adding an action, so this argument
               takes up no slot. */
            actions[used - 1].modal = false;
        } else if (wcscmp(argument, L"--exit") == 0) {
            actions[used++] = (struct HostAction){.kind = HOST_EXIT};
        } else if (wcscmp(argument, L"-") == 0 || wcsncmp(argument, L"--", 2) != 0) {
            actions[used++] = (struct HostAction){.kind = HOST_CONNECT, .file = argument};
        } else {
            quote(argument, quoted, sizeof quoted);
            snprintf(error, errorSize, "unknown option \"%s\"", quoted);
            return false;
        }
    }
    if (used == 0)
        actions[used++] = (struct HostAction){.kind = HOST_CONNECT, .file = L"-"};
    /* With no arguments both defaults are added, filling exactly the two spare slots. With "a.txt"
       alone the list is connect, exit: two of three slots. */
    if (actions[used - 1].kind != HOST_EXIT)
        actions[used++] = (struct HostAction){.kind = HOST_EXIT};
    options->actionCount = used;
    return true;
}

/* The strings the actions point to are not freed, since they belong to the caller or are
   constants. Resetting the pointer makes a second call harmless. */
void host_options_free(struct HostOptions* options)
{
    free(options->actions);
    options->actions = NULL;
    options->actionCount = 0;
}
