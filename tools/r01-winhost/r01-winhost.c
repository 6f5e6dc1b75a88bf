/* r01-winhost: loads the R01 report module the way the plant's Windows host application does
 * (LoadLibraryW, exports found by name, stdcall calls on the user-interface thread, modeless
 * windows served by the host's own message loop), hands it a connection text and calls its
 * exports in the host's order, then unloads it. Its options and output lines are r01-host's. */

#include "host_options.h"
#include "module_library.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The export being called, for the messages of the error callback and the crash report. */
static const char* currentCall = "load";
/* Messages the error callback has written since the current call started. */
static unsigned callbackMessages;
static bool stdoutBroken;

/* Writes UTF-8 text: to a console as UTF-16 (whatever its code page), elsewhere as the bytes
 * themselves, flushed at once so that a reader of redirected output has every line even when
 * a later call crashes. */
static void write_text(FILE* stream, const char* text)
{
    HANDLE handle = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    bool written = false;
    if (handle != NULL && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, NULL, 0);
        wchar_t* wide = length > 0 ? malloc((size_t)length * sizeof *wide) : NULL;
        DWORD done = 0;
        written = wide != NULL && MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, length) == length
            && WriteConsoleW(handle, wide, (DWORD)length - 1, &done, NULL) && done == (DWORD)length - 1;
        free(wide);
    } else {
        written = fputs(text, stream) != EOF && fflush(stream) == 0;
    }
    if (!written && stream == stdout)
        stdoutBroken = true;
}

static void say(FILE* stream, const char* format, ...)
{
    char line[2048];
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (length < 0)
        return;
    if ((size_t)length < sizeof line) {
        write_text(stream, line);
        return;
    }
    char* longLine = malloc((size_t)length + 1);
    if (longLine == NULL) {
        write_text(stream, line);
        return;
    }
    va_start(arguments, format);
    vsnprintf(longLine, (size_t)length + 1, format, arguments);
    va_end(arguments);
    write_text(stream, longLine);
    free(longLine);
}

static void R01_CALL print_error(const char* message, void* context)
{
    (void)context;
    ++callbackMessages;
    say(stderr, "r01-winhost: %s: %s\n", currentCall, message != NULL ? message : "");
}

/* A crash inside the module ends the program with one line naming the call and status 3,
 * never with a system error dialog that would keep a test waiting. */
static LONG WINAPI report_crash(EXCEPTION_POINTERS* exception)
{
    say(stderr, "r01-winhost: %s: crashed with exception 0x%08lX\n", currentCall,
        (unsigned long)exception->ExceptionRecord->ExceptionCode);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

/* ---- connection texts ------------------------------------------------------------------ */

/* Every byte up to the end, zero-terminated; null with the system error code in `failure`. */
static char* read_all(HANDLE handle, DWORD* failure)
{
    size_t size = 0;
    size_t capacity = 4096;
    char* bytes = malloc(capacity + 1);
    while (bytes != NULL) {
        if (size == capacity) {
            char* larger = capacity < ((size_t)1 << 30) ? realloc(bytes, capacity * 2 + 1) : NULL;
            if (larger == NULL)
                break;
            bytes = larger;
            capacity *= 2;
        }
        const size_t room = capacity - size;
        DWORD got = 0;
        if (!ReadFile(handle, bytes + size, room < (1u << 20) ? (DWORD)room : (1u << 20), &got, NULL)) {
            const DWORD code = GetLastError();
            if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) {
                got = 0;
            } else {
                *failure = code;
                free(bytes);
                return NULL;
            }
        }
        if (got == 0) {
            bytes[size] = '\0';
            return bytes;
        }
        size += got;
    }
    free(bytes);
    *failure = ERROR_NOT_ENOUGH_MEMORY;
    return NULL;
}

/* The connection text of FILE or of standard input ("-"), as bytes: the host hands the module
 * text in its 8-bit code page, so nothing is converted. Null with a message in `error`. */
static char* read_connection_text(const wchar_t* file, char* error, size_t errorSize)
{
    DWORD failure = 0;
    char reason[1024];
    if (wcscmp(file, L"-") == 0) {
        HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        if (input == NULL || input == INVALID_HANDLE_VALUE)
            return calloc(1, 1);
        char* text = read_all(input, &failure);
        if (text == NULL) {
            windows_error_text(failure, reason, sizeof reason);
            snprintf(error, errorSize, "cannot read the connection text from standard input: %s", reason);
        }
        return text;
    }
    char* shown = utf8_from_wide(file);
    const DWORD attributes = GetFileAttributesW(file);
    char* text = NULL;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        snprintf(reason, sizeof reason, "it is a folder");
    } else {
        HANDLE handle = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
        if (handle == INVALID_HANDLE_VALUE) {
            failure = GetLastError();
        } else {
            text = read_all(handle, &failure);
            CloseHandle(handle);
        }
        if (text == NULL)
            windows_error_text(failure, reason, sizeof reason);
    }
    if (text == NULL)
        snprintf(error, errorSize, "cannot read the connection text file \"%s\": %s", shown != NULL ? shown : "?",
                 reason);
    free(shown);
    return text;
}

/* Every connection text is read before the library is loaded, so a missing file is an
 * argument error and never a half-made session. A file named twice is read once, and so is
 * standard input. texts[i] belongs to actions[i]; owned[i] says which pointers to free. */
static bool read_connection_texts(const struct HostOptions* options, char** texts, bool* owned, char* error,
                                  size_t errorSize)
{
    for (size_t i = 0; i < options->actionCount; ++i) {
        const struct HostAction* action = &options->actions[i];
        if (action->kind != HOST_CONNECT)
            continue;
        for (size_t earlier = 0; earlier < i && texts[i] == NULL; ++earlier) {
            const struct HostAction* other = &options->actions[earlier];
            if (other->kind == HOST_CONNECT && wcscmp(other->file, action->file) == 0)
                texts[i] = texts[earlier];
        }
        if (texts[i] != NULL)
            continue;
        texts[i] = read_connection_text(action->file, error, errorSize);
        if (texts[i] == NULL)
            return false;
        owned[i] = true;
    }
    return true;
}

/* ---- the host's message loop ------------------------------------------------------------ */

static BOOL CALLBACK find_visible(HWND window, LPARAM found)
{
    if (IsWindowVisible(window) && window != GetConsoleWindow()) {
        *(bool*)found = true;
        return FALSE;
    }
    return TRUE;
}

static bool module_window_open(void)
{
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), find_visible, (LPARAM)&found);
    return found;
}

/* Serves modeless report windows as the host application does: with its own GetMessage,
 * TranslateMessage, DispatchMessage loop on the thread that called the module, not the
 * module's loop. The program itself has no window, and the module creates its windows on the
 * calling thread, so "the module's windows are gone" is "this thread has no visible top-level
 * window left" (EnumThreadWindows). Hidden ones, such as the module's hidden application
 * window and its toolkit's helper windows, stay until LibExit and do not count; a minimised
 * report window does. Closing a window posts nothing to the thread that the loop could wait
 * for, so the loop looks every 100 ms: on a thread timer (SetTimer without a window), and after
 * any message once 100 ms have passed, since WM_TIMER waits while other messages keep coming.
 * The first look comes on the first tick, after the messages already queued have been served,
 * so a window that the module shows from a posted message counts too. */
static void serve_module_windows(void)
{
    enum { CHECK_MS = 100 };
    const UINT_PTR timer = SetTimer(NULL, 0, CHECK_MS, NULL);
    if (timer == 0) {
        char reason[512];
        windows_error_text(GetLastError(), reason, sizeof reason);
        say(stderr, "r01-winhost: message loop: cannot start its timer: %s\n", reason);
        return;
    }
    DWORD lastCheck = GetTickCount();
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, NULL, 0, 0);
        if (got == 0) {
            say(stderr, "r01-winhost: message loop: ended by WM_QUIT (code %d)\n", (int)message.wParam);
            break;
        }
        if (got == -1) {
            char reason[512];
            windows_error_text(GetLastError(), reason, sizeof reason);
            say(stderr, "r01-winhost: message loop: GetMessage failed: %s\n", reason);
            break;
        }
        const bool ours = message.hwnd == NULL && message.message == WM_TIMER && message.wParam == timer;
        if (!ours) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (ours || GetTickCount() - lastCheck >= CHECK_MS) {
            lastCheck = GetTickCount();
            if (!module_window_open())
                break;
        }
    }
    KillTimer(NULL, timer);
}

/* ---- the calls ------------------------------------------------------------------------- */

static void print_last_error(const struct ModuleLibrary* library)
{
    char* message = module_library_last_error(library);
    say(stderr, "r01-winhost: %s: %s\n", currentCall, message != NULL ? message : "(no memory to read the error)");
    free(message);
}

/* Runs one action; true when the library reports no error for it. Each call prints
 * "NAME: ok" or "NAME: failed"; the error's text goes to standard error, from the error
 * callback as it is recorded or, when the callback wrote nothing, from R01_LastError. */
static bool run(const struct ModuleLibrary* library, const struct HostAction* action, const char* text,
                const struct HostOptions* options)
{
    callbackMessages = 0;
    switch (action->kind) {
    case HOST_CONNECT:
        currentCall = "DBSyncXE";
        library->dbSyncXE(NULL, NULL, text);
        break;
    case HOST_SET_COMPANY:
        currentCall = "SetEmpresa";
        library->setEmpresa(action->company);
        break;
    case HOST_REPORT: {
        currentCall = action->report;
        char problem[512];
        const R01_ReportEntryFunction entry = module_library_report(library, action->report, problem, sizeof problem);
        if (entry == NULL) {
            say(stderr, "r01-winhost: %s\n", problem);
            say(stdout, "%s: failed\n", action->report);
            return false;
        }
        entry(NULL, action->modal ? 1 : 0);
        break;
    }
    case HOST_EXIT:
        /* Modeless windows live on after their call; the loop keeps them working until the
         * user has closed the last one. An error recorded meanwhile is shown but fails no
         * call (as in r01-host): the status line is LibExit's. */
        library->clearError(); /* what is left after the loop is then the loop's own */
        callbackMessages = 0;
        if (options->runModuleLoop) {
            currentCall = "R01_RunMessageLoop";
            library->runMessageLoop();
        } else {
            currentCall = "message loop";
            serve_module_windows();
        }
        if (library->lastError(NULL, 0) > 0 && callbackMessages == 0)
            print_last_error(library);
        currentCall = "LibExit";
        callbackMessages = 0;
        library->libExit();
        break;
    }
    const bool ok = library->lastError(NULL, 0) <= 0;
    if (!ok && callbackMessages == 0)
        print_last_error(library);
    say(stdout, "%s: %s\n", currentCall, ok ? "ok" : "failed");
    return ok;
}

static int run_all(const struct HostOptions* options, char** texts)
{
    wchar_t* defaultPath = options->libraryPath == NULL ? module_library_beside_program() : NULL;
    const wchar_t* path = options->libraryPath != NULL ? options->libraryPath : defaultPath;
    if (path == NULL) {
        say(stderr, "r01-winhost: out of memory\n");
        return 2;
    }
    struct ModuleLibrary library;
    char error[4096];
    currentCall = "load";
    const bool loaded = module_library_load(&library, path, error, sizeof error);
    free(defaultPath);
    if (!loaded) {
        say(stderr, "r01-winhost: %s\n", error);
        return 2;
    }

    bool allOk = true;
    if (library.lastError(NULL, 0) > 0) {
        /* The start-up ran before the callback could be set. */
        print_last_error(&library);
        allOk = false;
    }
    if (!options->noErrorCallback)
        library.setErrorCallback(&print_error, NULL);

    bool stopped = false;
    for (size_t i = 0; i < options->actionCount; ++i) {
        const bool last = i + 1 == options->actionCount;
        if (stopped && !last)
            continue;
        if (!run(&library, &options->actions[i], texts[i], options)) {
            allOk = false;
            stopped = !options->keepGoing;
        }
    }

    if (options->noUnload) {
        /* The library's own clean-up now runs in the process's exit, as in a host that ends
         * with it loaded. */
        say(stdout, "not unloaded\n");
        currentCall = "process exit";
    } else {
        currentCall = "FreeLibrary";
        if (!module_library_unload(&library, error, sizeof error)) {
            say(stderr, "r01-winhost: unloading the library failed: %s\n", error);
            return 1;
        }
        say(stdout, "unloaded\n");
    }
    return allOk ? 0 : 1;
}

int wmain(int argc, wchar_t** argv)
{
    /* Lines end in "\n" alone, as r01-host's do, whatever reads them. */
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetUnhandledExceptionFilter(report_crash);

    if (argc == 2 && (wcscmp(argv[1], L"--help") == 0 || wcscmp(argv[1], L"-h") == 0)) {
        say(stdout, "%s", host_options_usage());
        return stdoutBroken ? 1 : 0;
    }
    struct HostOptions options;
    char error[4096];
    char** texts = NULL;
    bool* owned = NULL;
    int status = 2;
    if (!host_options_parse(&options, argc - 1, argv + 1, error, sizeof error)) {
        say(stderr, "r01-winhost: %s (r01-winhost --help lists the actions)\n", error);
    } else if ((texts = calloc(options.actionCount, sizeof *texts)) == NULL
               || (owned = calloc(options.actionCount, sizeof *owned)) == NULL) {
        say(stderr, "r01-winhost: out of memory\n");
    } else if (!read_connection_texts(&options, texts, owned, error, sizeof error)) {
        say(stderr, "r01-winhost: %s (r01-winhost --help lists the actions)\n", error);
    } else {
        status = run_all(&options, texts);
        /* The call results are the program's answer: output that could not be written is a
         * failure. */
        if (stdoutBroken) {
            say(stderr, "r01-winhost: cannot write to standard output\n");
            status = 1;
        }
    }
    for (size_t i = 0; texts != NULL && owned != NULL && i < options.actionCount; ++i) {
        if (owned[i])
            free(texts[i]);
    }
    free(owned);
    free(texts);
    host_options_free(&options);
    return status;
}
