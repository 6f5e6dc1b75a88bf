#ifndef R01MODULE_H
#define R01MODULE_H

/*
 * The R01 report module's exports. A host loads the library (dlopen / LoadLibrary), finds
 * these functions by name and calls them on its user-interface thread in this order:
 *
 *   DBSyncXE; any number of SetEmpresa and report entry calls; LibExit; unload.
 *
 * No export returns a value and none lets an error escape. An export that fails keeps the
 * error's message as the module's last error and hands it to the error callback, if one is
 * set. Every export clears the last error when it starts, so after a call R01_LastError()
 * returning 0 means that call succeeded. Messages are UTF-8 and never contain a password.
 *
 * A host that finds the exports by name (dlsym, GetProcAddress) casts each to the pointer type
 * of the same name at the end of this header (R01_DBSyncXEFunction for DBSyncXE, ...); the
 * calling convention R01_CALL is part of each type, which matters on 32-bit Windows (__stdcall).
 *
 * What the library needs at run time:
 *
 *   Deployment settings (driver, default database, user, password, role password), from the
 *   first of: the file the environment variable R01_SETTINGS names (when it is set no other
 *   file is tried, and a missing one is an error); r01.ini beside the library file; on Linux
 *   r01/r01.ini in the user's configuration folder ($XDG_CONFIG_HOME, by default ~/.config).
 *   The file is read when the library loads; without one the library still loads, and DBSyncXE
 *   fails saying what was looked for. Keep the file readable by the host's users only.
 *
 *   A display for its windows. On Linux without DISPLAY or WAYLAND_DISPLAY, set
 *   QT_QPA_PLATFORM=offscreen before loading the library (the windows then exist but are not
 *   seen): otherwise no Qt application is made and the exports that need one fail. A host with
 *   its own QApplication lends it to the library. Without XDG_RUNTIME_DIR Qt warns on standard
 *   error once; set it to a folder only the user may use (r01-host does).
 *
 *   Qt 6 (Core, Gui, Widgets, Sql, PrintSupport) and its platform and SQL driver plug-ins
 *   where Qt looks for them: the system's on Linux, the deploy folder's on Windows.
 */

#if defined(_WIN32)
#define R01_CALL __stdcall
#if defined(R01_MODULE_BUILD)
#define R01_API /* the module's .def file is its export list */
#else
#define R01_API __declspec(dllimport)
#endif
#else
#define R01_CALL
#define R01_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Connects: `text` is the connection parameter text in the host's 8-bit code page
 * (Windows-1252), NAME=VALUE lines ended by CR LF, CR or LF, with the keys "SERVER NAME",
 * "USER NAME", "PASSWORD" and "DEFAULT COMPANY". The first two arguments are not read.
 * A second call closes the session and connects again with the new values. */
R01_API void R01_CALL DBSyncXE(void* unused1, void* unused2, const char* text);

/* Makes `code` the current company of the live session (until the next connect). */
R01_API void R01_CALL SetEmpresa(double code);

/* Releases the library's windows, its data module (ending the database session) and, when
 * the library started it, its own Qt application object. A second call does nothing. */
R01_API void R01_CALL LibExit(void);

/* Report R01, version 8 ("Monitoramento de Recebimento de Animais - Etapa Curral") and
 * version 6 ("Monitoramento Diário de Animais - Ocorrências Etapa Curral"). Each call opens a
 * new report window. `modal` non-zero: the window is shown with its own message loop and the
 * call returns when the user closes it; refused with a warning when the database server's
 * clock is more than three hours away from the local clock. `modal` zero: the window is shown
 * and the call returns at once; the window is destroyed when the user closes it. The first
 * argument is not read. */
R01_API void R01_CALL Ex_F_RMonitoramentoDiarioRastreabilidadeV8(void* unused, unsigned char modal);
R01_API void R01_CALL Ex_F_RMonitoramentoDiarioRastreabilidadeV6(void* unused, unsigned char modal);

/* For a host without a Qt event loop of its own: runs the module's message loop until no
 * window of the module is open (returns at once when none is). Modeless report windows only
 * respond while a loop runs. */
R01_API void R01_CALL R01_RunMessageLoop(void);

/* The last error: copies at most `size` - 1 bytes of the message and a terminating zero into
 * `buffer` (which may be null when `size` is 0) and returns the message's full length in
 * bytes; 0 when there is no error. */
R01_API int R01_CALL R01_LastError(char* buffer, int size);

/* Forgets the last error. */
R01_API void R01_CALL R01_ClearError(void);

/* Called with each error as it is recorded, on the thread of the failing export; `message`
 * is valid only during the call. Null removes the callback. Whatever the callback throws is
 * caught and dropped inside the module (the export still returns normally); the error stays
 * readable through R01_LastError. */
typedef void(R01_CALL* R01_ErrorCallback)(const char* message, void* context);
R01_API void R01_CALL R01_SetErrorCallback(R01_ErrorCallback callback, void* context);

/* The exports' pointer types, for a host that finds them by name. */
typedef void(R01_CALL* R01_DBSyncXEFunction)(void* unused1, void* unused2, const char* text);
typedef void(R01_CALL* R01_SetEmpresaFunction)(double code);
typedef void(R01_CALL* R01_LibExitFunction)(void);
/* Both report entry points. */
typedef void(R01_CALL* R01_ReportEntryFunction)(void* unused, unsigned char modal);
typedef void(R01_CALL* R01_RunMessageLoopFunction)(void);
typedef int(R01_CALL* R01_LastErrorFunction)(char* buffer, int size);
typedef void(R01_CALL* R01_ClearErrorFunction)(void);
typedef void(R01_CALL* R01_SetErrorCallbackFunction)(R01_ErrorCallback callback, void* context);

#ifdef __cplusplus
}
#endif

#endif
