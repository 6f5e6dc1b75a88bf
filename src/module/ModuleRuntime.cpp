/*
 * Keeps the module's single state object and takes it through create, start, exit and destroy.
 * start() works in steps that fail separately: a failure is kept as text, and dataModule() or
 * hostWindow() later throws that text to the export that needs the missing part. exit() undoes the
 * start-up and marks the object released, after which both accessors refuse. The object is reached
 * through a plain global with no locking, so calls belong on one thread.
 */
#include "module/ModuleRuntime.h"

#include "dac/DatabaseError.h"
#include "data/DeploymentSettings.h"
#include "data/ShortDateFormat.h"
#include "data/U_Global_Library.h"
#include "hostdb/host/HostDb.h"
#include "module/ErrorChannel.h"
#include "module/LoadTimeWindows.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <clocale>
#include <stdexcept>
#include <string>

namespace module {

namespace {

// A plain pointer, so the C runtime's exit handlers destroy nothing here; the object lives until
// destroy() deletes it.
ModuleRuntime* runtime = nullptr;

// Looks only at whether the variables are set and not empty: QT_QPA_PLATFORM=offscreen with no
// DISPLAY gives true, while an empty DISPLAY alone gives false.
bool displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

} // namespace

void ModuleRuntime::create()
{
    if (runtime == nullptr)
        runtime = new ModuleRuntime;
}

void ModuleRuntime::destroy()
{
    if (runtime == nullptr)
        return;
    try {
        runtime->exit();
    } catch (...) {
        // The host unloads the library without LibExit; there is no one left to tell.
    }
    delete runtime;
    runtime = nullptr;
}

ModuleRuntime& ModuleRuntime::instance()
{
    if (runtime == nullptr)
        throw std::logic_error("The R01 module is not loaded.");
    // exit() leaves started_ true, so a released module is returned as it is and its accessors
    // throw instead of starting it again.
    if (!runtime->started_)
        runtime->start();
    return *runtime;
}

void ModuleRuntime::release()
{
    if (runtime == nullptr)
        throw std::logic_error("The R01 module is not loaded.");
    runtime->exit();
}

ModuleRuntime::~ModuleRuntime() = default;

void ModuleRuntime::start() noexcept
{
    if (started_)
        return;
    // Set before the work, so a failed start is not tried again and a nested instance() call does
    // not start a second time.
    started_ = true;
    try {
        hostdb::registerDriver();
        startToolkit();
    } catch (...) {
        toolkitProblem_ = QStringLiteral("The module could not start: %1").arg(dac::currentExceptionText());
    }
    // Runs even after a toolkit failure, since the data module has its own problem text.
    try {
        Global_Library = new TGlobal_Library(data::DeploymentSettings::locate());
    } catch (...) {
        dataModuleProblem_ =
            QStringLiteral("The module could not create its data module: %1").arg(dac::currentExceptionText());
    }
    try {
        createLoadTimeWindows();
    } catch (...) {
        toolkitProblem_ =
            QStringLiteral("The module could not create its windows: %1").arg(dac::currentExceptionText());
    }
    try {
        data::ShortDateFormat::set(QLatin1String(data::ShortDateFormat::kModuleFormat));
    } catch (...) {
        toolkitProblem_ =
            QStringLiteral("The module could not set its date format: %1").arg(dac::currentExceptionText());
    }

    // One message fits in the last error, so the toolkit's comes first; dataModule() still throws
    // its own text when asked.
    if (!toolkitProblem_.isEmpty())
        ErrorChannel::record(toolkitProblem_);
    else if (!dataModuleProblem_.isEmpty())
        ErrorChannel::record(dataModuleProblem_);
}

void ModuleRuntime::startToolkit()
{
#if defined(Q_OS_WIN)
    // Qt looks for its plugins beside the host's program; the module's own lie beside the
    // module, wherever the host loaded it from.
    QCoreApplication::addLibraryPath(
        QDir(data::DeploymentSettings::libraryFileFolder()).filePath(QStringLiteral("plugins")));
#endif
    QCoreApplication* existing = QCoreApplication::instance();
    // A host's application is borrowed: ownApplication_ stays empty, so exit() never deletes it.
    if (existing != nullptr) {
        if (qobject_cast<QApplication*>(existing) == nullptr) {
            toolkitProblem_ = QStringLiteral(
                "The host's Qt application object is not a QApplication, so the module cannot show windows.");
        }
        return;
    }
    if (!displayAvailable()) {
        // QApplication would abort the host here rather than fail.
        toolkitProblem_ =
            QStringLiteral("The module cannot start Qt: there is no display. Set DISPLAY or WAYLAND_DISPLAY, or "
                           "QT_QPA_PLATFORM=offscreen on a machine without one.");
        return;
    }
    // QApplication keeps references to both for its whole life.
    static int argc = 1;
    static char name[] = "r01module";
    static char* argv[] = {name, nullptr};
    // QCoreApplication switches the C library to the environment's locale; the host's own
    // settings stay as they were.
    const char* current = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale() call may overwrite the string it returned.
    const std::string hostLocale = current != nullptr ? current : "C";
    ownApplication_ = std::make_unique<QApplication>(argc, argv);
    std::setlocale(LC_ALL, hostLocale.c_str());
}

void ModuleRuntime::createLoadTimeWindows()
{
    const std::span<const LoadTimeWindow> windows = loadTimeWindows();
    // Widgets need a QApplication, so nothing is created after a toolkit problem and the
    // references stay as they were.
    if (windows.empty() || !toolkitProblem_.isEmpty())
        return;
    for (const LoadTimeWindow& window : windows)
        *window.reference = window.create();
}

void ModuleRuntime::exit()
{
    for (const LoadTimeWindow& window : loadTimeWindows()) {
        // The reference is cleared first, so code that runs during the deletion finds null rather
        // than a dying window.
        QWidget* instance = *window.reference;
        *window.reference = nullptr;
        delete instance;
    }
    // Report windows still open run their statements on the data module's connection, so they
    // go before it.
    delete hostWindow_.data();
    hostWindow_.clear();
    if (TGlobal_Library* dataModule = Global_Library) {
        Global_Library = nullptr;
        delete dataModule;
    }
    // Comes after the widgets, which must not outlive the application object.
    ownApplication_.reset();
    // Nothing may start the module again once it is released.
    started_ = true;
    released_ = true;
}

TGlobal_Library& ModuleRuntime::dataModule() const
{
    // Tested first: after a normal run Global_Library is null too, but dataModuleProblem_ would
    // hold no text to throw.
    if (released_)
        throw std::logic_error("The R01 module has been released by LibExit; load it again before using it.");
    if (Global_Library == nullptr)
        throw std::runtime_error(dataModuleProblem_.toStdString());
    return *Global_Library;
}

QWidget* ModuleRuntime::existingHostWindow() const
{
    return hostWindow_.data();
}

QWidget& ModuleRuntime::hostWindow()
{
    if (released_)
        throw std::logic_error("The R01 module has been released by LibExit; load it again before using it.");
    if (!toolkitProblem_.isEmpty())
        throw std::runtime_error(toolkitProblem_.toStdString());
    if (hostWindow_.isNull()) {
        hostWindow_ = new QWidget;
        hostWindow_->setObjectName(QStringLiteral("R01HostWindow"));
    }
    return *hostWindow_;
}

} // namespace module
